#include "engine/platform/PngImageData.h"

#include "engine/platform/ImageRefusal.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace engine {
namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

int channelsOf(int colourType) {
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    bool interlaced = false;
};

// The header and the pieces of the image data, read from the chunk list; nothing when the list does not
// start with a header of the right length (libpng names that damage).
struct ImageData {
    Header header;
    std::vector<std::string_view> pieces;
};

std::optional<ImageData> readChunks(std::string_view bytes) {
    constexpr std::size_t signatureBytes = 8;
    ImageData data;
    bool haveHeader = false;
    for (std::size_t at = signatureBytes; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::size_t start = at + 8;
        // A chunk cut short by the end of the file counts for what is there; libpng reports the rest.
        const std::string_view body = bytes.substr(start, std::min<std::size_t>(length, bytes.size() - start));
        if (!haveHeader) {
            if (type != "IHDR" || length != 13 || body.size() != 13) return std::nullopt;
            data.header = {bigEndian(body, 0), bigEndian(body, 4), static_cast<unsigned char>(body[8]),
                           static_cast<unsigned char>(body[9]), body[12] != 0};
            haveHeader = true;
        } else if (type == "IDAT") {
            data.pieces.push_back(body);
        } else if (type == "IEND") {
            break;
        }
        if (length > bytes.size() - start) break;
        at = start + length + 4;
    }
    if (!haveHeader) return std::nullopt;
    return data;
}

std::string tooMuchData(const Header& header, std::uint64_t needed) {
    return "the image data inflates to more than the " + std::to_string(needed) + " bytes its " +
           std::to_string(header.width) + " x " + std::to_string(header.height) +
           " pixels need; refused before decoding";
}

} // namespace

std::optional<std::uint64_t> PngImageData::neededBytes(std::uint32_t width, std::uint32_t height, int bitDepth,
                                                       int colourType, bool interlaced) {
    const int channels = channelsOf(colourType);
    if (channels == 0 || width == 0 || height == 0 || bitDepth < 1 || bitDepth > 16) return std::nullopt;
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bitDepth);
    const auto rowBytes = [&](std::uint64_t pixels) { return (pixels * bitsPerPixel + 7) / 8; };
    if (!interlaced) return height * (1 + rowBytes(width));
    // Adam7: the first column and row, and the steps, of each of the seven passes.
    constexpr std::array<std::array<std::uint64_t, 4>, 7> passes = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t total = 0;
    for (const auto& [x0, y0, dx, dy] : passes) {
        const std::uint64_t columns = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        const std::uint64_t rows = height > y0 ? (height - y0 + dy - 1) / dy : 0;
        if (columns > 0 && rows > 0) total += rows * (1 + rowBytes(columns));
    }
    return total;
}

bool PngImageData::check(std::string_view bytes, const ImageLimits& limits, DecodeControl* control,
                         std::string& error) {
    const std::optional<ImageData> data = readChunks(bytes);
    if (!data) return true;
    const Header& header = data->header;
    // Past the pixel cap libpng refuses from the header alone, with no inflating at all.
    if (!image_refusal::withinPixels(header.width, header.height, limits.maxPixels)) return true;
    const std::optional<std::uint64_t> needed =
        neededBytes(header.width, header.height, header.bitDepth, header.colourType, header.interlaced);
    if (!needed) return true;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "the image decoder could not start (out of memory)";
        return false;
    }
    std::array<unsigned char, 16 * 1024> scratch{};
    std::uint64_t inflated = 0;
    bool ended = false;
    bool refused = false;
    for (std::string_view piece : data->pieces) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        while (stream.avail_in > 0 && !ended && !refused) {
            if (control && control->isCancelled()) {
                error = "cancelled";
                refused = true;
                break;
            }
            // Never more output than one byte past the need: the first extra byte settles it.
            const std::uint64_t room = *needed + 1 - inflated;
            stream.next_out = scratch.data();
            stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(scratch.size(), room));
            const int result = inflate(&stream, Z_NO_FLUSH);
            const std::uint64_t produced =
                std::min<std::uint64_t>(scratch.size(), room) - stream.avail_out;
            inflated += produced;
            if (control) control->bytesInflated += produced;
            if (inflated > *needed) {
                error = tooMuchData(header, *needed);
                refused = true;
            } else if (result == Z_STREAM_END) {
                ended = true;
            } else if (result != Z_OK && result != Z_BUF_ERROR) {
                // Damage in the compressed data itself: libpng finds it too and says where.
                ended = true;
            } else if (produced == 0 && result == Z_BUF_ERROR) {
                break;
            }
        }
        if (ended || refused) break;
    }
    inflateEnd(&stream);
    return !refused;
}

} // namespace engine
