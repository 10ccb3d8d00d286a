#include "engine/platform/ImageDecoder.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using engine::ImageDecoder;
using engine::Rgba8;

namespace {

TEST(ImageDecoder, GreyAndRgbImagesAreWidenedToOpaqueRgba) {
    const auto pixels = platformtest::pattern(4, 3);
    const ImageDecoder decoder;
    for (int channels : {1, 3, 4}) {
        std::string error;
        auto texture = decoder.decode(platformtest::makePng(4, 3, pixels, channels), &error);
        ASSERT_NE(texture, nullptr) << channels << ": " << error;
        ASSERT_EQ(texture->width(), 4);
        ASSERT_EQ(texture->height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const Rgba8 p = pixels[static_cast<std::size_t>(y * 4 + x)];
                const Rgba8 expected = channels == 1   ? Rgba8{p.r, p.r, p.r, 255}
                                       : channels == 3 ? Rgba8{p.r, p.g, p.b, 255}
                                                       : p;
                EXPECT_EQ(texture->pixel(x, y), expected) << channels << " channels at " << x << "," << y;
            }
    }
}

TEST(ImageDecoder, ThePixelCapIsInclusiveAndJudgedFromTheHeader) {
    const std::string png = platformtest::makePng(10, 10, platformtest::pattern(10, 10));
    EXPECT_NE(ImageDecoder(100).decode(png), nullptr);
    std::string error;
    EXPECT_EQ(ImageDecoder(99).decode(png, &error), nullptr);
    EXPECT_NE(error.find("refused before decoding"), std::string::npos) << error;
}

TEST(ImageDecoder, BrokenInputGivesAReasonAndNoTexture) {
    const std::string png = platformtest::makePng(8, 8, platformtest::pattern(8, 8));
    const ImageDecoder decoder;
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a........"), png.substr(0, 8), png.substr(0, 40),
          png.substr(0, png.size() / 2), std::string(1000, '\0')}) {
        std::string error;
        EXPECT_EQ(decoder.decode(bytes, &error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

} // namespace
