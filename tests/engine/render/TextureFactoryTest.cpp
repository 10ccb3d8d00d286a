// Procedural textures: exact patterns for checker and gradient, deterministic tiling noise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"

using namespace engine;

namespace {

// Checks generated textures by their pixels. Solid fills, checkers and gradients are compared with
// exact 8-bit colours, while noise is tested by its properties: one seed repeats the picture,
// green stays between the two colours, and the right edge runs on into the left. The helper sums
// the red, green and blue differences, leaving alpha out, and serves both the search for the
// largest inner step and the seam check.
int channelDistance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(TextureFactoryTest, SolidCheckerAndGradientPixels) {
    auto solid = TextureFactory::solid(3, 2, {1, 0.5f, 0, 1});
    EXPECT_EQ(solid->pixels().size(), 6u);
    // 0.5 x 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(solid->pixel(2, 1), (Rgba8{255, 128, 0, 255}));

    // Cells are 2 pixels wide: x/2 + y/2 in whole numbers gives black when even and white when
    // odd, so (3, 3) is 1 + 1 and black, (2, 0) is 1 + 0 and white.
    auto checker = TextureFactory::checker(8, 4, 2, Color::black(), Color::white());
    const Rgba8 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(checker->pixel(0, 0), black);
    EXPECT_EQ(checker->pixel(1, 1), black);
    EXPECT_EQ(checker->pixel(2, 0), white);
    EXPECT_EQ(checker->pixel(0, 2), white);
    EXPECT_EQ(checker->pixel(3, 3), black);

    auto down = TextureFactory::gradient(2, 5, Color::red(), Color::blue());
    EXPECT_EQ(down->pixel(0, 0), (Rgba8{255, 0, 0, 255})) << "start at the top row";
    EXPECT_EQ(down->pixel(1, 4), (Rgba8{0, 0, 255, 255}));
    // Row 2 of 5 lies 2/4 of the way down, so red and blue both come to 127.5 and round to 128.
    EXPECT_EQ(down->pixel(0, 2), (Rgba8{128, 0, 128, 255}));
    auto across =
        TextureFactory::gradient(5, 1, Color::black(), Color::white(), GradientDirection::LeftToRight);
    EXPECT_EQ(across->pixel(4, 0), white);
    EXPECT_LT(across->pixel(1, 0).r, across->pixel(2, 0).r);

    auto sprite = Sprite::create(checker);
    EXPECT_EQ(sprite->rect, Vec4(0, 0, 8, 4));
}

TEST(TextureFactoryTest, NoiseIsDeterministicWithinItsColoursAndTiles) {
    const Color low{0.1f, 0.2f, 0.0f, 1}, high{0.3f, 0.9f, 0.2f, 1};
    auto a = TextureFactory::noise(64, 32, 42, low, high, 8);
    auto b = TextureFactory::noise(64, 32, 42, low, high, 8);
    auto c = TextureFactory::noise(64, 32, 43, low, high, 8);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());

    // Starting from the opposite ends lets the first pixel replace both limits.
    int lowest = 255, highest = 0, worstStep = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            lowest = std::min<int>(lowest, a->pixel(x, y).g);
            highest = std::max<int>(highest, a->pixel(x, y).g);
            if (x > 0) worstStep = std::max(worstStep, channelDistance(a->pixel(x, y), a->pixel(x - 1, y)));
        }
    // Green runs from 0.2 x 255 = 51 to 0.9 x 255 = 229.5, rounded up to 230.
    EXPECT_GE(lowest, 51);
    EXPECT_LE(highest, 230);
    EXPECT_GT(highest - lowest, 40) << "noise, not a flat fill";
    // Wrapping from the right edge to the left is no bigger a step than any inside the picture.
    for (int y = 0; y < a->height(); ++y)
        EXPECT_LE(channelDistance(a->pixel(a->width() - 1, y), a->pixel(0, y)), worstStep + 3) << y;
}

} // namespace
