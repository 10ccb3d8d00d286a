/*
 * Turns JSON text into a document for the fill templates of the header and words the log lines for
 * what they refuse. parse() has nestingWithin() scan the text first and only then hands it to
 * nlohmann::json; either refusal is logged once and comes back as an empty optional. The templates
 * call the log helpers when a document, entry or value has the wrong type.
 */
#include "engine/platform/JsonReader.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonExcerpt.h"

#include <string>

namespace engine {

// Counts open brackets outside string literals, since a text value such as "[[[" nests nothing.
// With maxDepth 2, [[1]] passes, while [[[ fails at the third bracket and the rest is not scanned.
bool JsonReader::nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers exactly one character, so an escaped quote does not end the
            // string, but a quote after two backslashes does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}':
            // Unbalanced closers are the parser's to report; they cannot deepen anything.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, std::string_view source) {
    // Checked on the text, before the parser builds a tree that every later walk would have to descend.
    if (!nestingWithin(text, maxDepth)) {
        Log::error(std::string(source) + ": JSON nested deeper than " + std::to_string(maxDepth) +
                   " levels; nothing read");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        Log::error(std::string(source) + ": malformed JSON (" + textExcerpt(error.what()) + "); nothing read");
        return std::nullopt;
    }
}

void JsonReader::logNotObject(std::string_view source, const nlohmann::json& value) {
    Log::error(std::string(source) + ": expected a JSON object, found " + value.type_name() +
               "; nothing read");
}

void JsonReader::logNotArray(std::string_view source, const nlohmann::json& value) {
    Log::error(std::string(source) + ": expected a JSON array, found " + value.type_name() +
               "; nothing read");
}

void JsonReader::logWrongType(std::string_view source, const std::string& key, const std::string& expected,
                              const nlohmann::json& value) {
    Log::error(std::string(source) + ": key \"" + key + "\" should be " + expected + ", found " +
               jsonExcerpt(value) + "; keeping its default");
}

// The index starts at zero and fillArray advances it for skipped entries too, so the third element
// is "entry 2" even if an earlier one was refused.
std::string JsonReader::entrySource(std::string_view source, std::size_t index) {
    return std::string(source) + " entry " + std::to_string(index);
}

} // namespace engine
