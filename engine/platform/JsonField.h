// One named field of a record that JsonReader fills from a JSON object: the key, the type it expects and
// where it goes. Built with field("name", &Record::member); the member's type picks the conversion.
#pragma once

#include "engine/platform/JsonConvert.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Record> class JsonField {
public:
    // Stores a converted value into the record; false (and the record untouched) when it did not convert.
    using Reader = std::function<bool(const nlohmann::json&, Record&)>;

    JsonField(std::string name, std::string expected, Reader reader)
        : name_(std::move(name)), expected_(std::move(expected)), reader_(std::move(reader)) {}

    const std::string& name() const { return name_; }
    // Said in the log when the value has the wrong type, e.g. "a whole number".
    const std::string& expected() const { return expected_; }
    bool read(const nlohmann::json& value, Record& record) const { return reader_(value, record); }

private:
    std::string name_;
    std::string expected_;
    Reader reader_;
};

template <class Record> using JsonFields = std::vector<JsonField<Record>>;

template <class Record, JsonConvertible T> JsonField<Record> field(std::string name, T Record::*member) {
    return JsonField<Record>(std::move(name), JsonConvert<T>::expected,
                             [member](const nlohmann::json& value, Record& record) {
                                 auto converted = JsonConvert<T>::from(value);
                                 if (!converted) return false;
                                 record.*member = std::move(*converted);
                                 return true;
                             });
}

// A field with its own conversion (an enum from a name, a bounded number): `convert` takes the JSON value
// and returns std::optional<T>, empty when the value is not acceptable.
template <class Record, class T, class Convert>
requires std::same_as<std::invoke_result_t<Convert, const nlohmann::json&>, std::optional<T>>
    JsonField<Record> field(std::string name, T Record::*member, std::string expected, Convert convert) {
    return JsonField<Record>(
        std::move(name), std::move(expected),
        [member, convert = std::move(convert)](const nlohmann::json& value, Record& record) {
            std::optional<T> converted = convert(value);
            if (!converted) return false;
            record.*member = std::move(*converted);
            return true;
        });
}

} // namespace engine
