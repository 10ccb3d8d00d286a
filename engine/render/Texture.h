// An RGBA8 picture in memory: what images decode into and what sprites and materials show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba8&) const = default;
};

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top row, as images are stored.
    Rgba8 pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, Rgba8 c) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
        version_ = freshVersion();
    }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& mutablePixels() {
        version_ = freshVersion();
        return pixels_;
    }
    // Changes on every change so a renderer knows when to upload again. Versions are drawn from one
    // count for the whole process: a new texture never repeats one another texture had, so a texture's
    // address and version name one picture even when it lives where a freed one did. A copy keeps its
    // original's version, as it keeps its pixels.
    std::uint64_t version() const { return version_; }

    std::string name;

private:
    int width_ = 0;
    int height_ = 0;
    static std::uint64_t freshVersion();

    std::vector<Rgba8> pixels_;
    std::uint64_t version_ = freshVersion();
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
