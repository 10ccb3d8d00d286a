/*
 * Reads a promotion entry from JSON and opens the promoted app's store page through the parental
 * gate. The page address is built from the store host setting and `bundle_id` alone; `hit_link` is
 * read but plays no part in it.
 */
#include "game/services/IconAd.h"

#include "game/services/ParentalGate.h"

#include <cstdio>

#include "engine/core/Host.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/PlatformServices.h"

namespace {
std::string percentEncoded(const std::string& text) {
    std::string out;
    // Unsigned, so bytes above 127 print as two hex digits: a UTF-8 "é" becomes %C3%A9.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Holds the percent sign, two digits and the terminating null.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}
} // namespace

// Built once, on first use. The texture, sprite and `ready` are not listed, so feed text cannot
// set them.
const engine::JsonFields<IconAd>& IconAd::fields() {
    static const engine::JsonFields<IconAd> list = {
        engine::field("id", &IconAd::id),
        engine::field("bundle_id", &IconAd::bundle_id),
        engine::field("image_url", &IconAd::image_url),
        engine::field("active", &IconAd::active),
        engine::field("image_link", &IconAd::image_link),
        engine::field("hit_link", &IconAd::hit_link),
    };
    return list;
}

IconAd IconAd::CreateIconFromJSON(const std::string& jsonString) {
    IconAd ad;
    engine::JsonReader::fill(jsonString, ad, fields(), "promotion entry");
    return ad;
}

std::string IconAd::storePageUrl() const {
    engine::Host& host = engine::Host::get();
    return host.service<engine::PlatformServices>().settings().storeWebHost + percentEncoded(bundle_id);
}

void IconAd::CallIcon() const {
    ParentalGate::OpenOutsideLink(storePageUrl());
}
