/*
 * Turns a character and a pixel size into a bitmap in an atlas page, plus the numbers needed to
 * position and sample it. glyph() rounds the size to a raster size, looks in the glyphs_ cache
 * and, on a miss, has rasterise() render through FreeType and copy the coverage to the spot that
 * place() reserves. Glyphs and kerning are measured at the raster size and scaled back to the size
 * asked for. Both set the pixel size on the shared FT_Face before reading from it, because that
 * size is state left by the previous call.
 */
#include "engine/desktop/Font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::vector<std::string> gameFaces = {
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Space around each glyph in the atlas, so linear filtering never bleeds a neighbour in.
constexpr int padding = 2;
constexpr int smallestRaster = 6;
constexpr int largestRaster = 200;

// The size takes the low 16 bits, which is enough because rasterSize() stays between 6 and 200.
// 'A' (65) at 32 gives 65 * 65536 + 32 = 4259872.
std::uint64_t keyOf(char32_t cp, int size) {
    return (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(size);
}

} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font& Font::shared() {
    static Font font(gameFaces);
    return font;
}

Font::Font(const std::vector<std::string>& faceFiles) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::error("Font: FreeType could not start; texts are not drawn");
        return;
    }
    library_ = library;
    for (const std::string& file : faceFiles) {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(library, file.c_str(), 0, &face->face) != 0) {
            // Keeps ~Face from calling FT_Done_Face on a face that never opened.
            face->face = nullptr;
            continue;
        }
        if (faces_.empty()) mainFile_ = file;
        faces_.push_back(std::move(face));
        if (faces_.size() == 2) break;
    }
    if (faces_.empty()) {
        Log::error("Font: none of the game's fonts is installed (fonts-comic-neue or fonts-dejavu-core); texts "
                   "are not drawn");
        return;
    }
    // Face metrics are in font units, so dividing by units_per_EM gives a factor per pixel of em:
    // a height of 1200 in an em of 1000 becomes 1.2.
    const FT_Face main = faces_.front()->face;
    const float em = static_cast<float>(main->units_per_EM);
    lineEm_ = static_cast<float>(main->height) / em;
    ascenderEm_ = static_cast<float>(main->ascender) / em;
    // The capital H's height, measured: the face's own figure is often missing.
    if (FT_Set_Pixel_Sizes(main, 0, 100) == 0 && FT_Load_Char(main, 'H', FT_LOAD_DEFAULT) == 0)
        capEm_ = static_cast<float>(main->glyph->metrics.height) / 64.0f / 100.0f;
}

Font::~Font() {
    // Faces go first: FT_Done_FreeType also destroys faces still open, and ~Face would then
    // release them a second time.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Example: 100 has log2 6.644, which rounds to 106/16 = 6.625, and 2^6.625 is about 98.7, so the
// raster is 99 and glyph() scales by 100/99. A size of 400 is clamped to 200 and drawn at scale 2;
// zero and negative sizes use 6.
int Font::rasterSize(float pixelSize) const {
    if (pixelSize <= smallestRaster) return smallestRaster;
    // Steps of 1/16 of a doubling (about 4.4 %) above 16 pixels; whole pixels below.
    if (pixelSize <= 16) return static_cast<int>(std::lround(pixelSize));
    const float step = std::round(std::log2(pixelSize) * 16.0f) / 16.0f;
    return std::clamp(static_cast<int>(std::lround(std::exp2(step))), 16, largestRaster);
}

bool Font::hasGlyph(char32_t cp) const {
    for (const auto& f : faces_)
        if (FT_Get_Char_Index(f->face, cp) != 0) return true;
    return false;
}

// Fills the last page in rows, each as tall as its tallest glyph; earlier pages are not revisited.
// On a new page a 20x30 glyph lands at (2, 2), moves shelfX_ to 22 and makes the shelf 32 high, so
// its neighbour starts at x = 24 with two clear texels between them. False means the glyph is too
// big for even an empty page.
bool Font::place(int width, int height, int& x, int& y) {
    if (width + padding > pageSize || height + padding > pageSize) return false;
    if (pages_.empty() || shelfX_ + width + padding > pageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + padding > pageSize) {
        pages_.push_back(std::make_shared<Texture>(pageSize, pageSize, Rgba8{255, 255, 255, 0}));
        pages_.back()->name = "Font atlas " + std::to_string(pages_.size());
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_ + padding;
    y = shelfY_ + padding;
    shelfX_ += width + padding;
    shelfHeight_ = std::max(shelfHeight_, height + padding);
    return true;
}

// On failure the result keeps page -1. The advance survives when there is no ink or no room, so
// the pen can still move on.
Glyph Font::rasterise(char32_t cp, int size) {
    Glyph out;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    for (const auto& f : faces_)
        if ((index = FT_Get_Char_Index(f->face, cp)) != 0) {
            face = f->face;
            break;
        }
    if (!face) return out;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return out;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return out;
    const FT_GlyphSlot slot = face->glyph;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) return out; // a space: an advance and no ink
    int x = 0, y = 0;
    if (!place(w, h, x, y)) return out;
    // Taken after place(), which may have just added the page.
    Texture& page = *pages_.back();
    std::vector<Rgba8>& pixels = page.mutablePixels();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // pitch is the distance in bytes between rows and may exceed w.
            const unsigned char coverage = bitmap.buffer[row * bitmap.pitch + col];
            pixels[static_cast<std::size_t>(y + row) * pageSize + static_cast<std::size_t>(x + col)] =
                Rgba8{255, 255, 255, coverage};
        }
    out.page = static_cast<int>(pages_.size()) - 1;
    // bitmap_top measures from the baseline up to the top row, so subtracting h gives the bottom
    // edge: top 20 and height 25 give -5, a descender.
    out.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    const float s = 1.0f / pageSize;
    // Texture rows run top down; v runs up from the bottom row.
    out.uvMin = {static_cast<float>(x) * s, 1.0f - static_cast<float>(y + h) * s};
    out.uvMax = {static_cast<float>(x + w) * s, 1.0f - static_cast<float>(y) * s};
    return out;
}

PlacedGlyph Font::glyph(char32_t cp, float pixelSize) {
    const int size = rasterSize(pixelSize);
    const float scale = pixelSize / static_cast<float>(size);
    // Swapped before the key is built, so unknown characters share one cached '?' per raster size.
    if (!hasGlyph(cp)) cp = U'?';
    const std::uint64_t key = keyOf(cp, size);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, rasterise(cp, size)).first;
    // The pointer stays valid as the cache grows, since unordered_map does not move its elements
    // on a rehash.
    return {&it->second, scale};
}

// Uses the main face alone, so a pair with a character that face lacks gets 0. FreeType answers in
// 1/64 pixel at the raster size: -64 at raster 99 for a size of 100 gives -1 * 100 / 99, about
// -1.01.
float Font::kerning(char32_t left, char32_t right, float pixelSize) {
    if (faces_.empty()) return 0;
    const FT_Face face = faces_.front()->face;
    if (!FT_HAS_KERNING(face)) return 0;
    const FT_UInt a = FT_Get_Char_Index(face, left), b = FT_Get_Char_Index(face, right);
    if (!a || !b) return 0;
    FT_Vector k{};
    const int size = rasterSize(pixelSize);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return 0;
    if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return static_cast<float>(k.x) / 64.0f * pixelSize / static_cast<float>(size);
}

} // namespace engine
