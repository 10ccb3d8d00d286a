// Fills records from JSON text by field name: missing keys keep the record's defaults, a value of the
// wrong type is logged (naming the key, with a bounded excerpt of the value) and skipped, malformed or
// too deeply nested text is logged and fills nothing.
#pragma once

#include "engine/platform/JsonField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader {
public:
    // Deeper documents are refused unread: no record of ours nests more than a few levels, and a deep one
    // would only exhaust the stack of whatever walks it.
    static constexpr int maxDepth = 64;
    // False when arrays and objects in `text` nest deeper than `maxDepth`; one pass, no recursion.
    static bool nestingWithin(std::string_view text, int maxDepth);

    // `source` names where the text came from in log lines, e.g. "settings file \"/home/a/settings.json\"".
    static std::optional<nlohmann::json> parse(std::string_view text, std::string_view source);

    // False when nothing was filled (malformed text, or not an object).
    template <class Record>
    static bool fill(std::string_view text, Record& record, const JsonFields<Record>& fields,
                     std::string_view source) {
        auto document = parse(text, source);
        return document && fillObject(*document, record, fields, source);
    }

    // Fills from an already parsed object; returns false when `object` is not one.
    template <class Record>
    static bool fillObject(const nlohmann::json& object, Record& record, const JsonFields<Record>& fields,
                           std::string_view source) {
        if (!object.is_object()) {
            logNotObject(source, object);
            return false;
        }
        for (const auto& field : fields) {
            auto found = object.find(field.name());
            if (found == object.end()) continue;
            if (!field.read(*found, record)) logWrongType(source, field.name(), field.expected(), *found);
        }
        return true;
    }

    // A JSON array of flat objects, one record each (starting from `defaults`). Entries that are not
    // objects are logged and skipped; empty when the text is malformed or not an array. Only the first
    // `maxElements` elements are read (outside data may hold any number); `elementCount`, when given,
    // receives how many the array held.
    template <class Record>
    static std::optional<std::vector<Record>>
    fillArray(std::string_view text, const JsonFields<Record>& fields, std::string_view source,
              const Record& defaults = Record{}, std::size_t maxElements = SIZE_MAX,
              std::size_t* elementCount = nullptr) {
        auto document = parse(text, source);
        if (!document) return std::nullopt;
        if (!document->is_array()) {
            logNotArray(source, *document);
            return std::nullopt;
        }
        if (elementCount) *elementCount = document->size();
        const std::size_t read = std::min(document->size(), maxElements);
        std::vector<Record> records;
        records.reserve(read);
        for (std::size_t index = 0; index < read; ++index) {
            Record record = defaults;
            if (fillObject((*document)[index], record, fields, entrySource(source, index)))
                records.push_back(std::move(record));
        }
        return records;
    }

private:
    static void logNotObject(std::string_view source, const nlohmann::json& value);
    static void logNotArray(std::string_view source, const nlohmann::json& value);
    static void logWrongType(std::string_view source, const std::string& key, const std::string& expected,
                             const nlohmann::json& value);
    static std::string entrySource(std::string_view source, std::size_t index);
};

} // namespace engine
