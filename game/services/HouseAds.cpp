/*
 * Builds the house ads in one pass: read the feed, parse it as a list, then filter each entry and
 * load its picture. A fault in the feed as a whole returns an empty list, while a fault in one
 * entry drops only that entry. The remaining ads keep the feed's order.
 */
#include "game/services/HouseAds.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/JsonReader.h"
#include "game/services/IconAd.h"

namespace {

// The feed and its pictures are ours, but read like anything from outside: bounded.
constexpr std::streamsize kMostFeedBytes = 1 << 20;
constexpr std::streamsize kMostPictureBytes = 4 << 20;

bool ReadFile(const std::filesystem::path& path, std::streamsize most, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One byte more than allowed is asked for, so a file of exactly `most` bytes passes and a
    // longer one is noticed without reading it whole.
    out.assign(static_cast<std::size_t>(most) + 1, '\0');
    in.read(out.data(), most + 1);
    const std::streamsize got = in.gcount();
    if (got > most) return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
}

} // namespace

std::string GameNameFromPicture(const std::string& pictureLink) {
    std::string stem = std::filesystem::path(pictureLink).stem().string();
    std::string name;
    bool wordStart = true;
    for (char c : stem) {
        if (c == '-' || c == '_' || c == ' ') {
            // A run of separators gives one space and leading ones give none: "sky--hopper"
            // becomes "Sky Hopper".
            if (!name.empty() && name.back() != ' ') name += ' ';
            wordStart = true;
            continue;
        }
        // std::toupper is undefined for negative values, which a plain char above 127 may have.
        const auto u = static_cast<unsigned char>(c);
        name += static_cast<char>(wordStart ? std::toupper(u) : u);
        wordStart = false;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::vector<kits::ads::HouseAd> HouseAdsFromFeed(const std::filesystem::path& feedFile, const std::string& ownBundleId) {
    std::vector<kits::ads::HouseAd> ads;
    std::string text;
    if (!ReadFile(feedFile, kMostFeedBytes, text)) {
        engine::Log::error("house ads: cannot read the promotion feed \"" + feedFile.string() + "\"");
        return ads;
    }
    const auto document = engine::JsonReader::parse(text, "promotion feed \"" + feedFile.string() + "\"");
    if (!document || !document->is_array()) {
        engine::Log::error("house ads: the promotion feed \"" + feedFile.string() + "\" is not a list");
        return ads;
    }
    const engine::ImageDecoder decoder;
    for (const auto& entry : *document) {
        // CreateIconFromJSON takes text, so the parsed entry is written out again. An entry that
        // yields no values keeps `active` false and is skipped below.
        const IconAd ad = IconAd::CreateIconFromJSON(entry.dump());
        if (!ad.active || ad.bundle_id == ownBundleId || ad.image_link.empty()) continue;
        const std::filesystem::path link(ad.image_link);
        bool climbs = link.is_absolute();
        // Refuses a ".." anywhere in the path, even in "a/../b.png", which would stay inside the
        // folder.
        for (const auto& part : link) climbs = climbs || part == "..";
        if (climbs) {
            engine::Log::error("house ads: the picture of \"" + ad.bundle_id + "\" lies outside the feed's folder");
            continue;
        }
        const std::filesystem::path picturePath = feedFile.parent_path() / link;
        std::string bytes;
        std::string error;
        engine::TexturePtr picture;
        if (ReadFile(picturePath, kMostPictureBytes, bytes)) picture = decoder.decode(bytes, &error);
        if (!picture) {
            // `error` is still empty when the file could not be read, so the reason is added only
            // if there is one.
            engine::Log::error("house ads: no picture for \"" + ad.bundle_id + "\" from \"" + picturePath.string() +
                               "\"" + (error.empty() ? "" : ": " + error));
            continue;
        }
        ads.push_back({GameNameFromPicture(ad.image_link), engine::Sprite::create(picture)});
    }
    return ads;
}
