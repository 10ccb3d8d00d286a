// The request builder and the sizes a banner can take.
#include "kits/ads/AdRequest.h"
#include "kits/ads/AdSize.h"

#include <gtest/gtest.h>

using kits::ads::AdRequest;
using kits::ads::AdSize;

namespace {

// Checks two small value types with no ad network running. A request is put together through
// chained builder calls, and the tests read back the keywords, the extras and the personalisation
// answer that follows from the "npa" extra. The size tests ask for pixels on a given screen, so a
// full-width banner and a fixed one can be compared with the same calls.
TEST(AdRequestTest, TheBuilderKeepsKeywordsOnceAndTheLastValueOfEachExtra) {
    const AdRequest request = AdRequest::Builder()
                                  .addKeyword("game")
                                  .addKeyword("kids")
                                  .addKeyword("game")
                                  .addExtra("npa", "0")
                                  .addExtra("npa", "1")
                                  .addExtra("max_ad_content_rating", "G")
                                  .build();
    EXPECT_EQ(request.keywords(), (std::vector<std::string>{"game", "kids"}));
    EXPECT_EQ(request.extras(),
              (std::map<std::string, std::string>{{"max_ad_content_rating", "G"}, {"npa", "1"}}));
    EXPECT_EQ(request.extra("npa"), "1");
    EXPECT_EQ(request.extra("absent"), std::nullopt);
}

TEST(AdRequestTest, OnlyNpaOneAsksForNonPersonalisedAds) {
    // The extra is compared as exact text: "true" and an empty value count as no, just like
    // leaving the extra out.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}};
    for (const auto& [value, nonPersonalized] : cases)
        EXPECT_EQ(AdRequest::Builder().addExtra("npa", value).build().asksNonPersonalized(), nonPersonalized)
            << value;
    EXPECT_FALSE(AdRequest::Builder().addKeyword("game").build().asksNonPersonalized());
}

TEST(AdSizeTest, TheSmartBannerSpansTheScreenWidthAndTakesItsHeightFromTheScreen) {
    const AdSize smart = AdSize::smartBanner();
    EXPECT_TRUE(smart.isFullWidth());
    EXPECT_EQ(smart.widthOn(1280), 1280);
    // The pairs sit on both sides of each step: 400 still gives 32 and 401 gives 50, 720 still
    // gives 50 and 721 gives 90.
    const std::pair<int, int> heights[] = {{320, 32}, {400, 32}, {401, 50}, {720, 50}, {721, 90}, {2160, 90}};
    for (const auto& [screen, height] : heights)
        EXPECT_EQ(smart.heightOn(screen), height) << screen;

    EXPECT_FALSE(AdSize::banner().isFullWidth());
    EXPECT_EQ(AdSize::banner().widthOn(1280), 320);
    EXPECT_EQ(AdSize::banner().heightOn(2160), 50);
}

} // namespace
