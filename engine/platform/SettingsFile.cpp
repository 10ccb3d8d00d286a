/*
 * Turns JSON into Settings through two tables that tie each key to a member and a check: one for
 * Settings itself, one for the WebLimits inside it. Loading deals with missing, oversized and
 * unreadable files, then hands the text to parsing, which fills both records from the same object
 * and warns about keys in neither table. Setting a single key goes through the same tables, so a
 * value from elsewhere meets the same checks as one from the file.
 */
#include "engine/platform/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/UserDirectories.h"

#include <fstream>
#include <sstream>
#include <type_traits>

namespace engine {
namespace {
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t maxFileBytes = 1024 * 1024;

// A limit outside its range would switch a guard off, so it is refused like a value of the wrong type.
template <class T> auto within(T minimum, T maximum) {
    // The bounds are captured by copy because the returned check outlives this call. Both ends are
    // allowed, and an empty result means refused, whether the conversion gave no number or the
    // number lies outside.
    return [=](const nlohmann::json& value) -> std::optional<T> {
        auto number = JsonConvert<T>::from(value);
        if (number && *number >= minimum && *number <= maximum) return number;
        return std::nullopt;
    };
}

// The wording for a refused value: bounds 1 and 10 of an integer type give "a whole number from 1
// to 10".
template <class T> std::string rangeText(T minimum, T maximum) {
    std::ostringstream text;
    text << (std::is_floating_point_v<T> ? "a number" : "a whole number") << " from " << minimum << " to "
         << maximum;
    return text.str();
}

using ForcedReachability = std::optional<NetworkReachability>;

// Two optionals are nested here. An empty outer one means the value is refused; a set outer one
// holding an empty inner one is the valid answer for "", which turns forcing off. The match is
// exact, so "Offline" is refused.
std::optional<ForcedReachability> reachabilityFromName(const nlohmann::json& value) {
    static const std::pair<std::string_view, ForcedReachability> names[] = {
        {"", std::nullopt},
        {"offline", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"local", NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [name, reachability] : names)
        if (name == text) return std::make_optional(reachability);
    return std::nullopt;
}

// Built on the first call and kept for the whole run, so the pointers fieldNamed hands out stay
// valid.
const JsonFields<Settings>& settingsFields() {
    static const JsonFields<Settings> fields = {
        field("privacyPolicySite", &Settings::privacyPolicySite),
        field("storeWebHost", &Settings::storeWebHost),
        field("promotionFeedUrl", &Settings::promotionFeedUrl),
        field("bannerAdUnit", &Settings::bannerAdUnit),
        field("rewardedAdUnit", &Settings::rewardedAdUnit),
        field("interstitialAdUnits", &Settings::interstitialAdUnits),
        field("packageName", &Settings::packageName),
        field("analyticsCollectorUrl", &Settings::analyticsCollectorUrl),
        field("dataDirectory", &Settings::dataDirectory),
        field("localContentDirectory", &Settings::localContentDirectory),
        field("forcedReachability", &Settings::forcedReachability,
              "one of \"offline\", \"carrier\", \"local\" or \"\"", reachabilityFromName),
    };
    return fields;
}

const JsonFields<WebLimits>& webFields() {
    static const JsonFields<WebLimits> fields = [] {
        JsonFields<WebLimits> all;
        // The number type comes from the limit's own minimum, so the bounds, the check and the
        // expected text all agree on whole or fractional numbers.
        forEachWebLimit([&](const char* key, auto member, auto minimum, auto maximum) {
            using T = decltype(minimum);
            all.push_back(field(key, member, rangeText(minimum, maximum), within<T>(minimum, maximum)));
        });
        return all;
    }();
    return fields;
}

// Returns a pointer into the table, or null when no field has that key; callers must test it.
template <class Record> const JsonField<Record>* fieldNamed(const JsonFields<Record>& fields, std::string_view key) {
    for (const auto& field : fields)
        if (field.name() == key) return &field;
    return nullptr;
}

template <class Record> bool isFieldOf(const JsonFields<Record>& fields, const std::string& key) {
    return fieldNamed(fields, key) != nullptr;
}
} // namespace

std::filesystem::path SettingsFile::defaultPath() {
    return UserDirectories::configHome() / UserDirectories::appFolder / fileName;
}

Settings SettingsFile::load(const std::filesystem::path& file) {
    const std::string source = "settings file \"" + file.string() + "\"";
    // With an error code, the file system calls below report failure through it or their result
    // instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Settings{};
    const auto size = std::filesystem::file_size(file, error);
    // The size is checked before reading, so an oversized file is never loaded into memory. When
    // there is no error code, the size was the reason.
    if (error || size > maxFileBytes) {
        Log::error(source + " could not be read (" + (error ? error.message() : std::string("too large")) +
                   "); using the built-in settings");
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // True when the file could not be opened. An empty file passes on to parse as empty text.
    if (!in) {
        Log::error(source + " could not be read; using the built-in settings");
        return Settings{};
    }
    return parse(text.str(), source);
}

Settings SettingsFile::parse(std::string_view text, std::string_view source) {
    Settings settings;
    auto document = JsonReader::parse(text, source);
    // Text that gives no document leaves the built-in defaults, as settings is still untouched.
    if (!document) return settings;
    if (!JsonReader::fillObject(*document, settings, settingsFields(), source)) return settings;
    // Filled from the same top-level object, so the web limits stand beside the other keys in the
    // file, not in an object of their own. This is why a key is unknown only when both tables lack
    // it.
    JsonReader::fillObject(*document, settings.web, webFields(), source);
    // A misspelt key would otherwise be silently ignored.
    for (const auto& [key, value] : document->items())
        if (!isFieldOf(settingsFields(), key) && !isFieldOf(webFields(), key))
            Log::warning(std::string(source) + ": unknown key \"" + key + "\" ignored");
    return settings;
}

// Looks in the Settings table first, then in the web limits. The text in `expected` is written
// only on Refused; for Set and UnknownKey it stays as the caller left it.
SettingsFile::Applied SettingsFile::apply(Settings& settings, std::string_view key, const nlohmann::json& value,
                                          std::string* expected) {
    // Generic because the two tables have different field and record types.
    auto applyWith = [&](const auto& field, auto& record) {
        if (field->read(value, record)) return Applied::Set;
        if (expected) *expected = field->expected();
        return Applied::Refused;
    };
    if (const auto* field = fieldNamed(settingsFields(), key)) return applyWith(field, settings);
    if (const auto* field = fieldNamed(webFields(), key)) return applyWith(field, settings.web);
    return Applied::UnknownKey;
}

} // namespace engine
