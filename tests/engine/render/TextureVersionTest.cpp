// A texture's address and version name one picture: the renderer keeps its last picture while every
// texture it drew keeps both, so a new texture where a freed one lived must not repeat its version.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>

#include "engine/render/Texture.h"

using engine::Rgba8;
using engine::Texture;

namespace {

TEST(TextureVersionTest, ANewTextureWhereAFreedOneLivedNeverRepeatsItsVersion) {
    alignas(Texture) unsigned char place[sizeof(Texture)];
    std::set<std::uint64_t> seen;
    // Made the same way each time, at the same address: only the version can tell them apart.
    for (int i = 0; i < 3; ++i) {
        auto* texture = new (place) Texture(2, 2, Rgba8{static_cast<std::uint8_t>(i * 100), 0, 0, 255});
        EXPECT_TRUE(seen.insert(texture->version()).second) << "texture " << i;
        texture->setPixel(0, 0, Rgba8{});
        EXPECT_TRUE(seen.insert(texture->version()).second) << "texture " << i << " after a change";
        texture->~Texture();
    }
    auto* empty = new (place) Texture();
    EXPECT_TRUE(seen.insert(empty->version()).second) << "an empty texture too";
    empty->~Texture();
}

} // namespace
