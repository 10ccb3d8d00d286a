// PNG files made in the test, so image decoding is checked against pixels we chose.
#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platformtest {

// A PNG of the given RGBA pixels (row 0 on top), `channels` 1 (grey from r), 3 (RGB) or 4 (RGBA).
std::string makePng(int width, int height, const std::vector<engine::Rgba8>& pixels, int channels = 4);
// Pixel (x, y) of a recognisable test pattern.
engine::Rgba8 patternPixel(int x, int y);
std::vector<engine::Rgba8> pattern(int width, int height);
// A JPEG of the pattern's colours (grey from r when `grey`), at top quality with no chroma subsampling, so
// decoded pixels come within a few steps of the originals.
std::string makeJpeg(int width, int height, const std::vector<engine::Rgba8>& pixels, bool grey = false,
                     bool progressive = false);
// A file kept in the tree's fuzz folder, e.g. fuzzFile("crashes/image_decoder/x.jpg").
std::string fuzzFile(const std::string& relative);
// A small valid grey PNG whose header then claims width x height pixels.
std::string pngClaimingSize(int width, int height);
// An 8-bit RGBA PNG of width x height whose one image data chunk inflates to `inflatedBytes` zeros: far
// more than the pixels need when `inflatedBytes` is large (a decompression bomb), every chunk checksummed.
std::string pngInflatingTo(int width, int height, std::uint64_t inflatedBytes);
// `png` with one more chunk, sound and checksummed, right after its header chunk.
std::string withChunk(const std::string& png, const std::string& type, const std::string& data);

} // namespace platformtest
