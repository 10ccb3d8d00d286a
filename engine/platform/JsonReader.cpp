#include "engine/platform/JsonReader.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {
// Enough of a wrong value to recognise it in the log, without echoing a whole document.
std::string shortDump(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t limit = 60;
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}
} // namespace

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, std::string_view source) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        Log::error(std::string(source) + ": malformed JSON (" + error.what() + "); nothing read");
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
               shortDump(value) + "; keeping its default");
}

std::string JsonReader::entrySource(std::string_view source, std::size_t index) {
    return std::string(source) + " entry " + std::to_string(index);
}

} // namespace engine
