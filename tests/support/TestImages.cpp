/*
 * Makes image files in memory for tests of image decoding, each returned as a std::string of raw
 * bytes. Ordinary pictures go through stb_image_write or libjpeg, usually from the pixels of
 * pattern(), whose values a test can work out again with patternPixel(). The unusual PNGs are put
 * together or patched byte by byte, with zlib supplying the compressed data and the checksums.
 * Those checksums are always recomputed, so a decoder has to judge the content and cannot simply
 * reject a damaged chunk.
 */
#include "tests/support/TestImages.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jpeglib.h>
#include <sstream>
#include <zlib.h>

namespace platformtest {
namespace {
// The write callback for stb_image_write, with the target string as its context. It appends, so
// output that arrives in several pieces still joins up.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
// Writes big-endian, as PNG stores its numbers: 258 becomes 00 00 01 02. It overwrites in place,
// so the string must already hold four bytes from `at`.
void putUint32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}
} // namespace

std::string makePng(int width, int height, const std::vector<engine::Rgba8>& pixels, int channels) {
    std::vector<std::uint8_t> raw;
    for (const auto& p : pixels) {
        // The first `channels` values are kept, so 1 takes red as the grey level, 3 drops alpha
        // and 4 keeps everything. More than 4 would read past this array.
        const std::uint8_t all[4] = {p.r, p.g, p.b, p.a};
        raw.insert(raw.end(), all, all + channels);
    }
    std::string png;
    stbi_write_png_to_func(append, &png, width, height, channels, raw.data(), width * channels);
    return png;
}

// Each channel follows the position differently, so swapped channels, rows or columns show up.
// Pixel (1, 2) is 47, 123, 22, 225. The casts wrap at 256: red at x = 7 is 287, stored as 31.
engine::Rgba8 patternPixel(int x, int y) {
    return {static_cast<std::uint8_t>(40 * x + 7), static_cast<std::uint8_t>(60 * y + 3),
            static_cast<std::uint8_t>(x * y * 11), static_cast<std::uint8_t>(255 - 30 * x)};
}

std::vector<engine::Rgba8> pattern(int width, int height) {
    std::vector<engine::Rgba8> pixels;
    // Row by row from the top, so pixel (x, y) is at y * width + x, the order makePng() and
    // makeJpeg() expect.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(patternPixel(x, y));
    return pixels;
}

std::string makeJpeg(int width, int height, const std::vector<engine::Rgba8>& pixels, bool grey,
                     bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created. The standard one ends
    // the process on a fatal error, so no failure is returned to the caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. It belongs
    // to this function, and destroying the compressor does not free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and they would
    // overwrite the quality, sampling and progressive settings if called later.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Colour is otherwise stored at half resolution by default, which would blend neighbouring
    // pixels. Full sampling keeps each decoded pixel close to its source.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
    // jpeg_write_scanlines() advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const engine::Rgba8 p = pixels[static_cast<std::size_t>(info.next_scanline) * width + x];
            if (grey) {
                row[static_cast<std::size_t>(x)] = p.r;
            } else {
                row[static_cast<std::size_t>(x) * 3] = p.r;
                row[static_cast<std::size_t>(x) * 3 + 1] = p.g;
                row[static_cast<std::size_t>(x) * 3 + 2] = p.b;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the buffer is freed.
    std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return jpeg;
}

// A file that cannot be opened gives an empty string.
std::string fuzzFile(const std::string& relative) {
    std::ifstream in(std::string(PP_FUZZ_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Only the header changes: the pixel data is still that of a 2 by 2 picture, whatever size is
// claimed.
std::string pngClaimingSize(int width, int height) {
    // Grey, so stb_image's own bytes-per-image guard stays out of the way and only our pixel cap can refuse.
    std::string png = makePng(2, 2, pattern(2, 2), 1);
    // IHDR's width and height sit right after the 8-byte signature, the chunk length and its type.
    auto putBigEndian = [&](std::size_t at, std::uint32_t value) { putUint32(png, at, value); };
    putBigEndian(16, static_cast<std::uint32_t>(width));
    putBigEndian(20, static_cast<std::uint32_t>(height));
    // The chunk's checksum covers its type and data, so the claim reads as an honest header.
    const auto* ihdr = reinterpret_cast<const Bytef*>(png.data() + 12);
    // The checksum follows the 13 data bytes that start at 16, hence 29. It covers 17 bytes from
    // offset 12: the type (4) and the data (13).
    putBigEndian(29, static_cast<std::uint32_t>(crc32(0L, ihdr, 17)));
    return png;
}

namespace {
// The length counts the data alone, while the checksum covers type and data. With empty data, as
// for IEND, the chunk is 12 bytes long.
std::string chunkOf(const std::string& type, const std::string& data) {
    std::string chunk(4, '\0');
    putUint32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    std::string crc(4, '\0');
    const auto* covered = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    putUint32(crc, 0, static_cast<std::uint32_t>(crc32(0L, covered, static_cast<uInt>(chunk.size() - 4))));
    return chunk + crc;
}
} // namespace

// The size in the header and the amount of inflated data are independent, so the two can disagree.
// The data is all zeros, which keeps the file tiny beside what it unpacks to.
std::string pngInflatingTo(int width, int height, std::uint64_t inflatedBytes) {
    std::string header(13, '\0');
    putUint32(header, 0, static_cast<std::uint32_t>(width));
    putUint32(header, 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    z_stream stream{};
    deflateInit(&stream, 9);
    const std::string zeros(1 << 20, '\0');
    std::string compressed;
    std::string out(1 << 16, '\0');
    // The test for the end is at the bottom, so even 0 bytes gets one pass that finishes the
    // stream. 2.5 MiB goes in as 1, 1 and 0.5 MiB, the last with Z_FINISH.
    for (std::uint64_t left = inflatedBytes;;) {
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
        left -= take;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(take);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full output buffer means more may be waiting, so deflate is called again before new
        // input is given. The final pass goes on until zlib reports the end of the stream.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, flush);
            compressed.append(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunkOf("IHDR", header) + chunkOf("IDAT", compressed) +
           chunkOf("IEND", "");
}

// Adds a well-formed chunk straight after the header, ahead of the pixel data. The input must
// begin with the signature and a 13-byte IHDR, and `type` must be four characters, for the offsets
// to hold.
std::string withChunk(const std::string& png, const std::string& type, const std::string& data) {
    std::string chunk(4, '\0');
    putUint32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    std::string crc(4, '\0');
    const auto* covered = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    putUint32(crc, 0, static_cast<std::uint32_t>(crc32(0L, covered, static_cast<uInt>(chunk.size() - 4))));
    // Signature (8) and the header chunk (4 + 4 + 13 + 4).
    constexpr std::size_t afterHeader = 33;
    return png.substr(0, afterHeader) + chunk + crc + png.substr(afterHeader);
}

} // namespace platformtest
