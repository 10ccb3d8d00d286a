/*
 * Checks how settings given in a web address query are decoded, type-checked and laid over an
 * existing Settings. The tests either go through fromQuery, which applies a query to a copy of a
 * base, or call SettingsQuery::pairs for the decoding alone. Log is shared state, so the fixture
 * empties it first and the tests then read refusals back from it.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SettingsQuery.h"

#include <gtest/gtest.h>

#include <string>

using engine::Log;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::Settings;
using engine::SettingsQuery;

namespace {

class SettingsQueryTest : public testing::Test {
protected:
    SettingsQueryTest() {
        Log::setEcho(false);
        Log::clear();
    }
    // base is taken by value and changed in place, so the caller's Settings stays as it was.
    // Without a base the query lands on the defaults.
    static Settings fromQuery(std::string_view query, Settings base = {}) {
        SettingsQuery::apply(base, query, "page address");
        return base;
    }
};

TEST_F(SettingsQueryTest, EachKeyTakesItsOwnTypeAndTextsNeedNoQuotes) {
    const Settings settings = fromQuery(
        "?scene=Car&setting.promotionFeedUrl=https%3A%2F%2Ffeeds.example%2Ffeed.json%3Fa%3D1"
        "&setting.maxBodyBytes=65536&setting.bannerAdUnit=123&setting.rewardedAdUnit=%22quoted%22"
        "&setting.interstitialAdUnits=[%22a%22,%22b%22]&setting.forcedReachability=offline"
        "&setting.packageName=com.example+game&autopilot");
    EXPECT_EQ(settings.promotionFeedUrl, "https://feeds.example/feed.json?a=1");
    EXPECT_EQ(settings.web.maxBodyBytes, 65536);
    EXPECT_EQ(settings.bannerAdUnit, "123") << "a number where a text is taken is the text";
    // The value decodes to a text in double quotes, which are read as JSON string quotes and do
    // not become part of the setting.
    EXPECT_EQ(settings.rewardedAdUnit, "quoted");
    EXPECT_EQ(settings.interstitialAdUnits, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.forcedReachability, NetworkReachability::NotReachable);
    EXPECT_EQ(settings.packageName, "com.example game");
    EXPECT_TRUE(Log::entries().empty()) << "the game's own parameters are no settings and no mistake";
}

TEST_F(SettingsQueryTest, TheQueryOverridesTheFileKeyByKey) {
    Settings base = engine::SettingsFile::parse(R"({"storeWebHost": "https://s.example/?id=", "maxRedirects": 2})",
                                                "settings.json");
    const Settings settings = fromQuery("setting.maxRedirects=4", base);
    EXPECT_EQ(settings.web.maxRedirects, 4);
    EXPECT_EQ(settings.storeWebHost, "https://s.example/?id=");
}

// The same checks as the settings file: a limit out of range would switch a guard off.
TEST_F(SettingsQueryTest, BadValuesAndUnknownKeysAreLoggedAndChangeNothing) {
    struct Case {
        const char* query;
        const char* logged;
        LogLevel level;
    };
    // A known key with a bad value is an Error, an unknown key a Warning. The last case nests
    // deeply under a key that is no setting, and still has to end as the unknown-key warning.
    for (const Case& c : {Case{"setting.maxBodyBytes=0", "maxBodyBytes", LogLevel::Error},
                          Case{"setting.connectTimeoutSeconds=nan", "connectTimeoutSeconds", LogLevel::Error},
                          Case{"setting.maxRedirects=many", "maxRedirects", LogLevel::Error},
                          Case{"setting.interstitialAdUnits=[1,2]", "interstitialAdUnits", LogLevel::Error},
                          Case{"setting.forcedReachability=wifi", "forcedReachability", LogLevel::Error},
                          Case{"setting.promotionFeedUrl=%zz", "broken %-escape", LogLevel::Error},
                          Case{"setting.promotionFeedUr=https://x.example", "promotionFeedUr", LogLevel::Warning},
                          Case{"setting.maxDepth=[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]",
                               "maxDepth", LogLevel::Warning}}) {
        // An entry left by an earlier case could otherwise satisfy the contains check below.
        Log::clear();
        const Settings settings = fromQuery(c.query);
        const Settings defaults;
        EXPECT_EQ(settings.web.maxBodyBytes, defaults.web.maxBodyBytes) << c.query;
        EXPECT_EQ(settings.web.connectTimeoutSeconds, defaults.web.connectTimeoutSeconds) << c.query;
        EXPECT_EQ(settings.web.maxRedirects, defaults.web.maxRedirects) << c.query;
        EXPECT_EQ(settings.interstitialAdUnits, defaults.interstitialAdUnits) << c.query;
        EXPECT_EQ(settings.forcedReachability, std::nullopt) << c.query;
        EXPECT_EQ(settings.promotionFeedUrl, defaults.promotionFeedUrl) << c.query;
        EXPECT_TRUE(Log::contains(c.level, c.logged)) << c.query;
    }
    Log::clear();
    // The value alone fills maxQueryBytes, so the 20 bytes of "setting.packageName=" push the
    // query over the limit.
    fromQuery("setting.packageName=" + std::string(SettingsQuery::maxQueryBytes, 'x'));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "longer than"));
}

TEST_F(SettingsQueryTest, PairsAreDecodedInOrderAndBrokenEscapesAreLeftOut) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::string> broken;
    // The leading "?" and the empty piece in "&&" yield no pair. "%41%2b+c" becomes "A+ c": a
    // literal plus is a space, but one decoded from %2b must stay a plus. "e=x=y" splits at its
    // first equals sign only.
    EXPECT_EQ(SettingsQuery::pairs("?a=1&&b=%41%2b+c&flag&d=%4&e=x=y", &broken),
              (Pairs{{"a", "1"}, {"b", "A+ c"}, {"flag", ""}, {"e", "x=y"}}));
    // The refused pair is handed back undecoded, so a message can quote what was typed.
    EXPECT_EQ(broken, std::vector<std::string>{"d=%4"});
    EXPECT_EQ(SettingsQuery::pairs(""), Pairs{});
}

} // namespace
