#include "engine/platform/ImageDecoder.h"
#include "engine/platform/PngImageData.h"

#include <atomic>

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::DecodeControl;
using engine::ImageDecoder;
using engine::PngImageData;
using engine::TexturePtr;
using engine::ImageLimits;
using engine::Rgba8;

namespace {

// JPEG is lossy: a channel may come back a few steps off.
bool near(Rgba8 a, Rgba8 b, int tolerance = 6) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a == b.a;
}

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

TEST(ImageDecoder, JpegsDecodeToTheirPixelsInColourGreyAndProgressive) {
    const auto pixels = platformtest::pattern(5, 4);
    struct Case {
        bool grey;
        bool progressive;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "grey " << c.grey << ", progressive " << c.progressive);
        std::string error;
        auto texture = ImageDecoder().decode(platformtest::makeJpeg(5, 4, pixels, c.grey, c.progressive), &error);
        ASSERT_NE(texture, nullptr) << error;
        ASSERT_EQ(texture->width(), 5);
        ASSERT_EQ(texture->height(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const Rgba8 p = pixels[static_cast<std::size_t>(y * 5 + x)];
                const Rgba8 expected = c.grey ? Rgba8{p.r, p.r, p.r, 255} : Rgba8{p.r, p.g, p.b, 255};
                const Rgba8 got = texture->pixel(x, y);
                EXPECT_TRUE(near(got, expected)) << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " "
                                                 << int(got.b) << " " << int(got.a);
            }
    }
}

// The seed corpus covers the PNG layouts the widening must handle; a wrong transform shows in one pixel.
TEST(ImageDecoder, EveryPngLayoutIsWidenedToTheSameRgba) {
    struct Case {
        const char* file;
        int width, height, x, y;
        Rgba8 expected;
    };
    for (const Case& c : {
             Case{"rgb.png", 6, 6, 2, 3, {80, 120, 99, 255}},
             Case{"grey-1bit.png", 8, 4, 1, 0, {255, 255, 255, 255}},
             Case{"grey-1bit.png", 8, 4, 0, 0, {0, 0, 0, 255}},
             Case{"palette-trns.png", 4, 4, 1, 0, {0, 255, 0, 128}},
             Case{"palette-trns.png", 4, 4, 2, 0, {0, 0, 255, 0}},
             Case{"rgba-interlaced.png", 6, 6, 5, 4, {200, 160, 7, 200}},
             // Grey 0x0200 and alpha 0x01ff keep their high bytes.
             Case{"grey-alpha-16bit.png", 3, 3, 2, 1, {2, 2, 2, 1}},
         }) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto texture = ImageDecoder().decode(platformtest::fuzzFile(std::string("corpus/image_decoder/") + c.file),
                                             &error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        const Rgba8 got = texture->pixel(c.x, c.y);
        EXPECT_EQ(got, c.expected) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

// Deflated zeros reach about 1000 to 1: a few megabytes on the wire inflate to gigabytes. libpng inflated
// all that lies past the last row before refusing it; the data is now refused at the first byte past
// what the header's pixels need, so a bomb costs no more inflating than a real picture of its size.
TEST(ImageDecoder, APngWhoseDataInflatesPastWhatItsPixelsNeedIsRefusedAtOnce) {
    struct Case {
        int width, height;
        std::uint64_t inflates;
        bool refused;
    };
    const Case cases[] = {
        {8, 8, 16ull << 20, true},        // 16 MiB behind 264 bytes of rows
        {8, 8, 8 * (1 + 8 * 4) + 1, true}, // one byte too many
        {8, 8, 8 * (1 + 8 * 4), false},    // exactly the rows
        {300, 200, 8ull << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.inflates));
        const std::string png = platformtest::pngInflatingTo(c.width, c.height, c.inflates);
        const std::uint64_t needed = static_cast<std::uint64_t>(c.height) * (1 + 4 * static_cast<std::uint64_t>(c.width));
        DecodeControl control;
        std::string error;
        const TexturePtr texture = ImageDecoder().decode(png, &error, &control);
        EXPECT_LE(control.bytesInflated, needed + 1) << "inflating stopped at the first byte too many";
        if (!c.refused) {
            ASSERT_NE(texture, nullptr) << error;
            EXPECT_EQ(texture->pixel(7, 7), (Rgba8{0, 0, 0, 0}));
            continue;
        }
        EXPECT_EQ(texture, nullptr);
        EXPECT_NE(error.find("inflates to more than the " + std::to_string(needed) + " bytes its " +
                             std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels need"),
                  std::string::npos)
            << error;
    }
    EXPECT_EQ(PngImageData::neededBytes(8, 8, 8, 6, false), 264u);
    EXPECT_EQ(PngImageData::neededBytes(8, 8, 1, 0, false), 16u) << "eight 1-bit pixels share a byte";
    // Adam7 passes of an 8 x 8 RGB image: 1, 1, 2, 2x2, 4x2, 4x4, 8x4 pixels, a filter byte a row.
    EXPECT_EQ(PngImageData::neededBytes(8, 8, 8, 2, true), 1 * 4u + 1 * 4 + 1 * 7 + 2 * 7 + 2 * 13 + 4 * 13 + 4 * 25);
}

TEST(ImageDecoder, ACancelledDecodeStopsWithoutDecoding) {
    std::atomic<bool> cancelled = true;
    for (const std::string& image : {platformtest::makePng(64, 64, platformtest::pattern(64, 64)),
                                     platformtest::makeJpeg(64, 64, platformtest::pattern(64, 64))}) {
        DecodeControl control{.cancelled = &cancelled};
        std::string error;
        EXPECT_EQ(ImageDecoder().decode(image, &error, &control), nullptr);
        EXPECT_EQ(error, "cancelled");
        EXPECT_EQ(control.bytesInflated, 0u);
    }
}

TEST(ImageDecoder, ThePixelCapIsInclusiveAndJudgedFromTheHeaderInBothFormats) {
    for (const std::string& image : {platformtest::makePng(10, 10, platformtest::pattern(10, 10)),
                                     platformtest::makeJpeg(10, 10, platformtest::pattern(10, 10))}) {
        EXPECT_NE(ImageDecoder(100).decode(image), nullptr);
        std::string error;
        EXPECT_EQ(ImageDecoder(99).decode(image, &error), nullptr);
        EXPECT_NE(error.find("10 x 10 pixels, above the limit of 99"), std::string::npos) << error;
        EXPECT_NE(error.find("refused before decoding"), std::string::npos) << error;
    }
}

TEST(ImageDecoder, AProgressiveJpegWithMoreScansThanTheLimitIsRefused) {
    const std::string progressive = platformtest::makeJpeg(8, 8, platformtest::pattern(8, 8), false, true);
    ImageLimits limits;
    limits.maxJpegScans = 3;
    std::string error;
    EXPECT_EQ(ImageDecoder(limits).decode(progressive, &error), nullptr);
    EXPECT_NE(error.find("more than 3 progressive scans"), std::string::npos) << error;
    // A baseline picture is one scan, and the default limit leaves room for a real progressive one.
    EXPECT_NE(ImageDecoder(limits).decode(platformtest::makeJpeg(8, 8, platformtest::pattern(8, 8))), nullptr);
    EXPECT_NE(ImageDecoder().decode(progressive), nullptr);
}

// The shapes that crashed the earlier decoder, kept in the tree: each is a refusal with a reason, and the
// decoder (and the game around it) carries on with the next picture.
TEST(ImageDecoder, HostileFilesAreRefusedWithAReasonAndDecodingGoesOn) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {
             // Huffman symbol counts adding up to 600 where a table holds 256.
             Case{"dht-counts-over-256.jpg", "libjpeg: Bogus Huffman table definition"},
             // Image data chunks that claim 2 GiB - 1 and 2 GiB.
             Case{"chunk-length-2gib.png", "libpng"},
             Case{"chunk-length-over-2gib.png", "libpng"},
             // A text chunk whose header claims 1.2 GB: refused on the claim, before any memory is taken.
             Case{"text-chunk-claiming-1gib.png", "chunk data is too large"},
         }) {
        const std::string bytes = platformtest::fuzzFile(std::string("crashes/image_decoder/") + c.file);
        ASSERT_GT(bytes.size(), 100u) << c.file << " is missing from the tree";
        std::string error;
        EXPECT_EQ(ImageDecoder().decode(bytes, &error), nullptr) << c.file;
        EXPECT_NE(error.find("the image is damaged"), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(ImageDecoder().decode(platformtest::makeJpeg(4, 4, platformtest::pattern(4, 4))), nullptr);
    }
}

// libpng only warns about a chunk over its cap unless told otherwise; a sound file whose extra chunk is
// too long must be refused, while chunks of an ordinary size, used or not, leave the pixels as they are.
TEST(ImageDecoder, APngChunkOverTheCapIsRefusedAndOrdinaryChunksAreSteppedOver) {
    const std::string png = platformtest::makePng(4, 4, platformtest::pattern(4, 4));
    ImageLimits limits;
    limits.maxChunkBytes = 64 * 1024;
    struct Case {
        const char* type;
        std::size_t size;
        bool decodes;
    };
    for (const Case& c : {Case{"tEXt", 100, true}, Case{"iCCP", 100, true}, Case{"gAMA", 4, true},
                          Case{"prIv", 100, true}, Case{"tEXt", 64 * 1024 + 1, false},
                          Case{"zTXt", 200 * 1024, false}, Case{"prIv", 200 * 1024, false}}) {
        SCOPED_TRACE(testing::Message() << c.type << " of " << c.size << " bytes");
        std::string data(c.size, 'k');
        data[7] = '\0'; // a keyword ends where a text chunk's body starts
        std::string error;
        const auto texture = ImageDecoder(limits).decode(platformtest::withChunk(png, c.type, data), &error);
        if (c.decodes) {
            ASSERT_NE(texture, nullptr) << error;
            EXPECT_EQ(texture->pixel(3, 2), platformtest::patternPixel(3, 2));
        } else {
            EXPECT_EQ(texture, nullptr);
            EXPECT_NE(error.find("libpng: " + std::string(c.type) + ": chunk data is too large"), std::string::npos) << error;
        }
    }
}

TEST(ImageDecoder, BrokenInputGivesAReasonAndNoTexture) {
    const std::string png = platformtest::makePng(8, 8, platformtest::pattern(8, 8));
    const std::string jpeg = platformtest::makeJpeg(8, 8, platformtest::pattern(8, 8));
    const ImageDecoder decoder;
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a........"), png.substr(0, 8), png.substr(0, 40),
          png.substr(0, png.size() / 2), std::string(1000, '\0'), jpeg.substr(0, 3), jpeg.substr(0, 200),
          jpeg.substr(0, jpeg.size() - 40), std::string("\xff\xd8\xff") + std::string(500, '\xff')}) {
        std::string error;
        EXPECT_EQ(decoder.decode(bytes, &error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

} // namespace
