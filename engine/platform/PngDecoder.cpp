#include "engine/platform/PngDecoder.h"

#include "engine/platform/ImageRefusal.h"
#include "engine/platform/PngImageData.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

namespace engine {
namespace {

// Everything libpng's callbacks touch lives here, outside the function that calls setjmp, so nothing it
// holds is left indeterminate by a longjmp and no C++ destructor is ever jumped over.
struct PngRead {
    std::string_view bytes;
    std::size_t offset = 0;
    const ImageLimits* limits = nullptr;
    const DecodeControl* control = nullptr;
    TexturePtr texture;
    std::string error;
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    if (read->error.empty()) read->error = image_refusal::damaged("libpng", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are about things libpng repaired or skipped (a bad text chunk, a wrong checksum on an ancillary
// chunk); the picture is still sound, and nothing here may log from a decoding thread.
void onWarning(png_structp, png_const_charp) {}

[[gnu::noinline]] void noteCancelled(PngRead& read) {
    if (read.error.empty()) read.error = "cancelled";
}

void onRead(png_structp png, png_bytep out, png_size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    // Every chunk and every piece of image data comes through here, so a cancel is seen within one.
    if (read->control && read->control->isCancelled()) {
        noteCancelled(*read);
        png_error(png, "cancelled");
    }
    if (length > read->bytes.size() - read->offset) png_error(png, "the file ends early");
    std::memcpy(out, read->bytes.data() + read->offset, length);
    read->offset += length;
}

constexpr png_byte unusedChunks[] = {
    'b', 'K', 'G', 'D', '\0', 'c', 'H', 'R', 'M', '\0', 'e', 'X', 'I', 'f', '\0', 'g', 'A', 'M', 'A', '\0',
    'h', 'I', 'S', 'T', '\0', 'i', 'C', 'C', 'P', '\0', 'i', 'T', 'X', 't', '\0', 'o', 'F', 'F', 's', '\0',
    'p', 'C', 'A', 'L', '\0', 'p', 'H', 'Y', 's', '\0', 's', 'B', 'I', 'T', '\0', 's', 'C', 'A', 'L', '\0',
    's', 'P', 'L', 'T', '\0', 's', 'R', 'G', 'B', '\0', 't', 'E', 'X', 't', '\0', 't', 'I', 'M', 'E', '\0',
    'z', 'T', 'X', 't', '\0',
};
constexpr int unusedChunkCount = sizeof unusedChunks / 5;

// Out of line, so that no string and no shared pointer is ever a local of the function that calls setjmp
// (a longjmp could leave one half-built, and the compiler rightly warns of it).
[[gnu::noinline]] void refuse(PngRead& read, const char* detail) {
    read.error = image_refusal::damaged("libpng", detail);
}

[[gnu::noinline]] void refuseSize(PngRead& read, std::uint64_t width, std::uint64_t height) {
    read.error = image_refusal::tooManyPixels(width, height, read.limits->maxPixels);
}


// Only trivially destructible locals from here on: a longjmp may leave at any libpng call.
bool readInto(png_structp png, png_infop info, PngRead& read) {
    if (setjmp(png_jmpbuf(png))) return false;

    const ImageLimits& limits = *read.limits;
    png_set_read_fn(png, &read, onRead);
    // The 16-bit cap also keeps each row's byte count far from overflowing.
    png_set_user_limits(png, 0x7fff, 0x7fff);
    png_set_chunk_malloc_max(png, limits.maxChunkBytes);
    png_set_chunk_cache_max(png, limits.maxCachedChunks);
    // libpng reports a chunk longer than the cap, like other damage it can step over, as a "benign" error,
    // which reading only warns about; every one of them refuses the picture here.
    png_set_benign_errors(png, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // The ancillary chunks a texture has no use for are stepped over unread, so none of them takes memory
    // of the size its header claims. Only the transparency chunk changes pixels.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unusedChunks, unusedChunkCount);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!image_refusal::withinPixels(width, height, limits.maxPixels)) {
        refuseSize(read, width, height);
        return false;
    }

    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        refuse(read, "unexpected row layout");
        return false;
    }

    if (!image_refusal::makeTexture(read, static_cast<int>(width), static_cast<int>(height))) return false;
    auto* pixels = reinterpret_cast<png_bytep>(read.texture->mutablePixels().data());
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + static_cast<std::size_t>(y) * width * 4, nullptr);
    // The chunks after the pixels (texts, the end marker) are not needed, so they are not read.
    return true;
}

} // namespace

static_assert(sizeof(Rgba8) == 4, "decoded RGBA rows are written straight into the texture");

bool PngDecoder::recognises(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

TexturePtr PngDecoder::decode(std::string_view bytes, const ImageLimits& limits, std::string& error,
                              DecodeControl* control) {
    if (!PngImageData::check(bytes, limits, control, error)) return nullptr;
    PngRead read;
    read.bytes = bytes;
    read.limits = &limits;
    read.control = control;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onError, onWarning);
    if (png == nullptr) {
        error = "the image decoder could not start (out of memory)";
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    const bool decoded = info != nullptr && readInto(png, info, read);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (decoded) return std::move(read.texture);
    error = read.error.empty() ? image_refusal::damaged("libpng", "unknown error") : std::move(read.error);
    return nullptr;
}

} // namespace engine
