#include "engine/platform/JpegDecoder.h"

#include "engine/platform/ImageRefusal.h"

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <new>

namespace engine {
namespace {

// Everything libjpeg's callbacks touch lives here, outside the function that calls setjmp, so nothing it
// holds is left indeterminate by a longjmp and no C++ destructor is ever jumped over.
struct JpegRead {
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    const ImageLimits* limits = nullptr;
    const DecodeControl* control = nullptr;
    TexturePtr texture;
    std::string error;
};

JpegRead& readOf(j_common_ptr info) {
    return *static_cast<JpegRead*>(info->client_data);
}

// Keeps the first reason. Called as a statement of its own before jumpOut, so that the reason's temporaries
// are gone when the jump skips the frames above.
void setReason(j_common_ptr info, std::string reason) {
    JpegRead& read = readOf(info);
    if (read.error.empty()) read.error = std::move(reason);
}

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(readOf(info).jump, 1);
}

std::string libraryMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    return text;
}

// The library's default here is to print and exit(); a picture from the web must never end the game.
[[noreturn]] void onErrorExit(j_common_ptr info) {
    setReason(info, image_refusal::damaged("libjpeg", libraryMessage(info)));
    jumpOut(info);
}

// Level -1 is a warning about damaged data; the other levels are trace messages.
void onMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    setReason(info, image_refusal::damaged("libjpeg", libraryMessage(info)));
    jumpOut(info);
}

void onProgress(j_common_ptr info) {
    // libjpeg calls this between passes and every few rows, so a cancel is seen soon.
    if (const DecodeControl* control = readOf(info).control; control && control->isCancelled()) {
        setReason(info, "cancelled");
        jumpOut(info);
    }
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    const int limit = readOf(info).limits->maxJpegScans;
    if (decompress->input_scan_number <= limit) return;
    setReason(info, "the image has more than " + std::to_string(limit) + " progressive scans; refused");
    jumpOut(info);
}

// Out of line, so that no string and no shared pointer is ever a local of the function that calls setjmp
// (a longjmp could leave one half-built, and the compiler rightly warns of it).
[[gnu::noinline]] void refuse(JpegRead& read, const char* detail) {
    read.error = image_refusal::damaged("libjpeg", detail);
}

[[gnu::noinline]] void refuseSize(JpegRead& read, std::uint64_t width, std::uint64_t height) {
    read.error = image_refusal::tooManyPixels(width, height, read.limits->maxPixels);
}


// Only trivially destructible locals from here on: a longjmp may leave at any libjpeg call.
bool readInto(jpeg_decompress_struct& info, JpegRead& read, std::string_view bytes) {
    if (setjmp(read.jump)) return false;

    jpeg_create_decompress(&info);
    info.client_data = &read;
    // Working memory beyond what the pixel cap implies (a progressive image keeps every coefficient, about
    // six bytes a pixel) is refused rather than taken.
    info.mem->max_memory_to_use = static_cast<long>(read.limits->maxPixels * 8 + 16 * 1024 * 1024);
    info.progress = &read.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        refuse(read, "no image");
        return false;
    }
    if (!image_refusal::withinPixels(info.image_width, info.image_height, read.limits->maxPixels)) {
        refuseSize(read, info.image_width, info.image_height);
        return false;
    }

    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 || info.output_width != info.image_width ||
        info.output_height != info.image_height) {
        refuse(read, "unexpected output layout");
        return false;
    }

    const auto width = static_cast<int>(info.output_width);
    const auto height = static_cast<int>(info.output_height);
    if (!image_refusal::makeTexture(read, width, height)) return false;
    auto* pixels = reinterpret_cast<JSAMPLE*>(read.texture->mutablePixels().data());
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(info.output_scanline) * width * 4;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            refuse(read, "the rows end early");
            return false;
        }
    }
    // What follows the last row is not needed, so it is not read.
    return true;
}

} // namespace

static_assert(sizeof(Rgba8) == 4, "decoded RGBA rows are written straight into the texture");

bool JpegDecoder::recognises(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

TexturePtr JpegDecoder::decode(std::string_view bytes, const ImageLimits& limits, std::string& error,
                               DecodeControl* control) {
    JpegRead read;
    read.limits = &limits;
    read.control = control;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = onErrorExit;
    read.errors.emit_message = onMessage;
    read.progress.progress_monitor = onProgress;
    // Set before creation too: an error inside jpeg_create_decompress already needs to find us.
    info.client_data = &read;
    const bool decoded = readInto(info, read, bytes);
    // Safe on a struct whose creation failed part-way: it frees only what was taken.
    jpeg_destroy_decompress(&info);
    if (decoded) return std::move(read.texture);
    error = read.error.empty() ? image_refusal::damaged("libjpeg", "unknown error") : std::move(read.error);
    return nullptr;
}

} // namespace engine
