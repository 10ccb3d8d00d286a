// One web request, in flight or finished. The caller keeps the handle and waits for done(), e.g. from a
// timed sequence with waitUntil([&] { return request->done(); }); WebClient::poll fills it in.
#pragma once

#include "engine/render/Texture.h"

#include <string>

namespace engine {

class WebRequest {
public:
    enum class Kind { Text, Image, PostJson };

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }

    bool done() const { return done_; }
    // Done, with a 2xx answer (or a local file) and, for an image, a decoded texture.
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status; 0 until an answer came, and for local files.
    long statusCode() const { return statusCode_; }
    // The body as received, also for an HTTP error status; empty after a transport failure and for images.
    const std::string& text() const { return text_; }
    // Why the request failed (transport, HTTP status, refused or undecodable content); empty on success.
    const std::string& error() const { return error_; }
    // The decoded picture of an image request that succeeded; null otherwise.
    const TexturePtr& texture() const { return texture_; }

private:
    friend class WebClient;
    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    Kind kind_;
    std::string url_;
    bool done_ = false;
    long statusCode_ = 0;
    std::string text_;
    std::string error_;
    TexturePtr texture_;
};

} // namespace engine
