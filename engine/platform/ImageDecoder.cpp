/*
 * Chooses the decoder by the signature in the bytes themselves, so no file name or declared type
 * matters, and hands back either a texture or a reason.
 */
#include "engine/platform/ImageDecoder.h"

#include "engine/platform/JpegDecoder.h"
#include "engine/platform/PngDecoder.h"

namespace engine {

TexturePtr ImageDecoder::decode(std::string_view bytes, std::string* error, DecodeControl* control) const {
    std::string reason;
    TexturePtr texture;
    if (bytes.empty())
        reason = "the image is empty";
    else if (PngDecoder::recognises(bytes))
        texture = PngDecoder::decode(bytes, limits_, reason, control);
    else if (JpegDecoder::recognises(bytes))
        texture = JpegDecoder::decode(bytes, limits_, reason, control);
    else
        reason = "not a readable PNG or JPEG image (unknown signature)";
    // Written only on failure; after a success the caller's text is unchanged.
    if (!texture && error) *error = std::move(reason);
    return texture;
}

} // namespace engine
