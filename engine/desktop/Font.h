// The game's typeface through FreeType: a round, friendly face (Comic Neue Bold) with DejaVu Sans
// Bold for the characters it lacks, rasterised on demand into glyph atlas pages (white with the
// glyph's coverage in alpha, so a text's colour tints it). Sizes are kept in steps of about 6 %
// and drawn scaled to the exact size, so a size that animates does not fill the atlas.
// One shared instance per process; it draws no GL itself (the texture cache uploads its pages).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    // In pixels of the glyph's raster size, y up from the baseline.
    Vec2 offset{0, 0};
    Vec2 size{0, 0};
    float advance = 0;
    // Atlas page and its texture coordinates (v up from the bottom row).
    int page = -1;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
};

// A glyph scaled to the size asked for.
struct PlacedGlyph {
    const Glyph* glyph;
    float scale;
};

class Font {
public:
    static constexpr int pageSize = 1024;

    // The game's font, loaded on first use. Check `loaded()`: without any font file it draws nothing.
    static Font& shared();
    // Faces tried in order; the first that opens is the main face, the second (if any) the fallback.
    explicit Font(const std::vector<std::string>& faceFiles);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return !faces_.empty(); }
    // The file the main face came from (empty when none).
    const std::string& mainFaceFile() const { return mainFile_; }

    // The glyph for a code point at a pixel size (the em): the main face's, the fallback's, or
    // '?' when neither has it.
    PlacedGlyph glyph(char32_t codePoint, float pixelSize);
    bool hasGlyph(char32_t codePoint) const;
    // Baseline to baseline, and the height of a capital, in pixels for that size.
    float lineHeight(float pixelSize) const { return lineEm_ * pixelSize; }
    float capHeight(float pixelSize) const { return capEm_ * pixelSize; }
    float ascender(float pixelSize) const { return ascenderEm_ * pixelSize; }
    float kerning(char32_t left, char32_t right, float pixelSize);

    const std::vector<TexturePtr>& pages() const { return pages_; }

private:
    struct Face;
    int rasterSize(float pixelSize) const;
    Glyph rasterise(char32_t codePoint, int size);
    bool place(int width, int height, int& x, int& y);

    void* library_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    std::string mainFile_;
    float lineEm_ = 1.2f, capEm_ = 0.7f, ascenderEm_ = 0.9f;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<TexturePtr> pages_;
    // Shelf packing on the last page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

} // namespace engine
