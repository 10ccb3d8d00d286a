#include "fuzz/FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/ImageScaler.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/SettingsFile.h"

#include <cstdint>
#include <string>

namespace fuzz {
namespace {
// Inputs are many and the log is not what is being tested; it must not fill up or slow the run.
void quietLog() {
    engine::Log::setEcho(false);
    engine::Log::clear();
}

struct EveryKind {
    int whole = 0;
    std::int64_t wide = 0;
    unsigned char small = 0;
    float real = 0;
    double precise = 0;
    bool flag = false;
    std::string text;
    std::vector<std::string> texts;
    std::vector<int> numbers;
};

const engine::JsonFields<EveryKind>& everyKindFields() {
    using engine::field;
    static const engine::JsonFields<EveryKind> fields = {
        field("whole", &EveryKind::whole),     field("wide", &EveryKind::wide),
        field("small", &EveryKind::small),     field("real", &EveryKind::real),
        field("precise", &EveryKind::precise), field("flag", &EveryKind::flag),
        field("text", &EveryKind::text),       field("texts", &EveryKind::texts),
        field("numbers", &EveryKind::numbers),
    };
    return fields;
}

// The promotion feed's entry as the feed serves it.
struct FeedEntry {
    int id = 0;
    std::string bundle_id;
    std::string image_url;
    bool active = false;
    std::string image_link;
    std::string hit_link;
};

const engine::JsonFields<FeedEntry>& feedFields() {
    using engine::field;
    static const engine::JsonFields<FeedEntry> fields = {
        field("id", &FeedEntry::id),
        field("bundle_id", &FeedEntry::bundle_id),
        field("image_url", &FeedEntry::image_url),
        field("active", &FeedEntry::active),
        field("image_link", &FeedEntry::image_link),
        field("hit_link", &FeedEntry::hit_link),
    };
    return fields;
}
} // namespace

namespace {
// Small caps keep each input fast; the limits themselves are what is under test.
engine::ImageLimits smallLimits() {
    engine::ImageLimits limits;
    limits.maxPixels = 512 * 512;
    limits.maxChunkBytes = 256 * 1024;
    limits.maxJpegScans = 20;
    return limits;
}

bool wholePicture(const engine::TexturePtr& texture) {
    return !texture || texture->pixels().size() == static_cast<std::size_t>(texture->width()) * texture->height();
}

// Decodes under the small limits and traps on a broken promise: a refusal must say why, a picture must be
// as large as it claims, and inflating stops at what the largest picture under the cap can need (16-bit
// RGBA, a filter byte a row of each interlace pass), however much the data would give.
engine::TexturePtr decodeChecked(std::string_view bytes) {
    const engine::ImageLimits limits = smallLimits();
    engine::DecodeControl control;
    std::string error;
    engine::TexturePtr texture = engine::ImageDecoder(limits).decode(bytes, &error, &control);
    if (!texture && error.empty()) __builtin_trap();
    if (!wholePicture(texture)) __builtin_trap();
    if (control.bytesInflated > static_cast<std::uint64_t>(limits.maxPixels) * 8 + 8 * 0x8000 + 1) __builtin_trap();
    return texture;
}
} // namespace

void imageDecoder(std::string_view bytes) {
    decodeChecked(bytes);
}

void jsonFill(std::string_view text) {
    quietLog();
    EveryKind record;
    engine::JsonReader::fill(text, record, everyKindFields(), "fuzz");
    engine::JsonReader::fillArray(text, everyKindFields(), "fuzz");
}

void settingsReader(std::string_view text) {
    quietLog();
    const engine::Settings settings = engine::SettingsFile::parse(text, "fuzz");
    // Whatever the file says, no limit may leave its range.
    const engine::WebLimits checked = engine::checkedWebLimits(settings.web, "fuzz");
    if (checked.connectTimeoutSeconds != settings.web.connectTimeoutSeconds ||
        checked.totalTimeoutSeconds != settings.web.totalTimeoutSeconds ||
        checked.maxBodyBytes != settings.web.maxBodyBytes || checked.maxImagePixels != settings.web.maxImagePixels)
        __builtin_trap();
}

void promotionFeed(std::string_view text) {
    quietLog();
    engine::JsonReader::fillArray(text, feedFields(), "fuzz feed");
}

void feedWithIcons(std::string_view input) {
    quietLog();
    // The game's bounds: entries read, icons fetched (four placements and four more), their drawn size.
    constexpr std::size_t maxEntries = 100;
    constexpr std::size_t iconsFetched = 8;
    constexpr int iconSize = 150;
    const std::size_t split = input.find('\0');
    const std::string_view feed = input.substr(0, split);
    const std::string_view icon = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    std::size_t listed = 0;
    const auto entries = engine::JsonReader::fillArray(feed, feedFields(), "fuzz feed", FeedEntry{}, maxEntries, &listed);
    if (!entries) return;
    if (entries->size() > maxEntries || entries->size() > listed) __builtin_trap();

    std::size_t decoded = 0;
    for (const FeedEntry& entry : *entries) {
        if (!entry.active) continue;
        if (++decoded > iconsFetched) break;
        const engine::TexturePtr shown = engine::ImageScaler::fitWithin(decodeChecked(icon), iconSize, iconSize);
        if (shown && (shown->width() > iconSize || shown->height() > iconSize || !wholePicture(shown))) __builtin_trap();
    }
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"image_decoder", imageDecoder},
        {"json_fill", jsonFill},
        {"settings_reader", settingsReader},
        {"promotion_feed", promotionFeed},
        {"feed_with_icons", feedWithIcons},
    };
    return all;
}

} // namespace fuzz
