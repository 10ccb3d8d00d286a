/*
 * Takes settings from a query string: it is cut at each '&', names and values are percent-decoded,
 * and names with the prefix go to SettingsFile::apply without it, first as JSON and then as plain
 * text. Pairs are applied in order, so the last accepted value of a repeated key stands. A bad
 * pair is logged and the rest still count; only an overlong query is dropped whole.
 */
#include "engine/platform/SettingsQuery.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonExcerpt.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/SettingsFile.h"

#include <optional>

namespace engine {
namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One broken escape refuses the whole text. %2F gives 2 * 16 + 15 = 47, a slash.
std::optional<std::string> decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%2" at the start, 0 + 2 >= 2, so it is
            // refused before anything is read past the end.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits, so the output is not decoded again: "%2541" becomes "%41", not
            // "A".
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The value as JSON when it is some, else nothing; never throws and never walks a hostile nesting.
std::optional<nlohmann::json> asJson(const std::string& text) {
    // The depth is checked before parsing, since the parser would otherwise build whatever nesting
    // the text asks for.
    if (!JsonReader::nestingWithin(text, JsonReader::maxDepth)) return std::nullopt;
    // The false turns exceptions off; bad text comes back as a discarded value instead.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}
} // namespace

std::vector<std::pair<std::string, std::string>> SettingsQuery::pairs(std::string_view query,
                                                                      std::vector<std::string>* broken) {
    std::vector<std::pair<std::string, std::string>> out;
    if (query.starts_with('?')) query.remove_prefix(1);
    if (query.size() > maxQueryBytes) return out;
    while (!query.empty()) {
        // The last pair has no '&', and min turns "not found" into the full length. For "a=1&b",
        // the first round removes four characters and leaves "b"; the second removes one and ends
        // the loop.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty()) continue;
        // Split at the first '=', so "a=b=c" gives the value "b=c", and a name without '=' gets an
        // empty value. Decoding comes after the split, so an escaped '&' or '=' stays part of its
        // text.
        const std::size_t equals = std::min(pair.find('='), pair.size());
        auto name = decoded(pair.substr(0, equals));
        auto value = decoded(equals < pair.size() ? pair.substr(equals + 1) : std::string_view{});
        if (name && value)
            out.emplace_back(std::move(*name), std::move(*value));
        else if (broken)
            broken->emplace_back(pair);
    }
    return out;
}

void SettingsQuery::apply(Settings& settings, std::string_view query, std::string_view source) {
    if (query.starts_with('?')) query.remove_prefix(1);
    if (query.size() > maxQueryBytes) {
        Log::error(std::string(source) + " is longer than " + std::to_string(maxQueryBytes) +
                   " bytes; no setting is taken from it");
        return;
    }
    std::vector<std::string> broken;
    const auto decodedPairs = pairs(query, &broken);
    // Broken pieces without the prefix are not settings, so they are passed over without a log
    // line.
    for (const std::string& piece : broken)
        if (piece.starts_with(prefix))
            Log::error(std::string(source) + ": \"" + textExcerpt(piece, 80) +
                       "\" has a broken %-escape; no setting is taken from it");
    for (const auto& [name, text] : decodedPairs) {
        if (!name.starts_with(prefix)) continue;
        const std::string key = name.substr(prefix.size());
        std::string expected;
        // Starting as Refused sends a value that is not JSON straight to the text attempt below.
        SettingsFile::Applied applied = SettingsFile::Applied::Refused;
        // A text setting given as 123 is first offered as a number; if the key refuses that, it is
        // offered again as the text "123". An unknown key is not tried twice.
        if (auto json = asJson(text)) applied = SettingsFile::apply(settings, key, *json, &expected);
        if (applied == SettingsFile::Applied::Refused)
            applied = SettingsFile::apply(settings, key, nlohmann::json(text), &expected);
        if (applied == SettingsFile::Applied::UnknownKey)
            Log::warning(std::string(source) + ": unknown setting \"" + textExcerpt(key, 60) + "\" ignored");
        else if (applied == SettingsFile::Applied::Refused)
            Log::error(std::string(source) + ": setting \"" + key + "\" should be " + expected + ", found \"" +
                       textExcerpt(text, 60) + "\"; keeping its value");
    }
}

} // namespace engine
