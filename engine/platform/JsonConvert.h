// How a JSON value becomes a C++ value of a record field: one conversion per supported type, each
// refusing values of the wrong type or range instead of coercing them.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The conversions a field can use; each returns nothing for a value of the wrong type or range.
template <class T> struct JsonConvert;

template <std::integral T>
requires(!std::same_as<T, bool>) struct JsonConvert<T> {
    static constexpr const char* expected = "a whole number";
    static std::optional<T> from(const nlohmann::json& value) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto number = value.get<std::uint64_t>();
                if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
                return static_cast<T>(number);
            }
            const auto number = value.get<std::int64_t>();
            if (!std::in_range<T>(number)) return std::nullopt;
            return static_cast<T>(number);
        }
        // Hand-edited files write 3.0 for 3; that is still a whole number.
        if (value.is_number_float()) {
            const double number = value.get<double>();
            if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
            if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(number);
        }
        return std::nullopt;
    }
};

template <std::floating_point T> struct JsonConvert<T> {
    static constexpr const char* expected = "a number";
    static std::optional<T> from(const nlohmann::json& value) {
        if (!value.is_number()) return std::nullopt;
        const double number = value.get<double>();
        if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
};

template <> struct JsonConvert<bool> {
    static constexpr const char* expected = "true or false";
    static std::optional<bool> from(const nlohmann::json& value) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    }
};

template <> struct JsonConvert<std::string> {
    static constexpr const char* expected = "a text";
    static std::optional<std::string> from(const nlohmann::json& value) {
        if (!value.is_string()) return std::nullopt;
        return value.get<std::string>();
    }
};

template <class T> struct JsonConvert<std::vector<T>> {
    static constexpr const char* expected = "a list";
    // All or nothing: one bad element keeps the whole list at its default.
    static std::optional<std::vector<T>> from(const nlohmann::json& value) {
        if (!value.is_array()) return std::nullopt;
        std::vector<T> items;
        items.reserve(value.size());
        for (const auto& element : value) {
            auto item = JsonConvert<T>::from(element);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return items;
    }
};

template <class T>
concept JsonConvertible = requires(const nlohmann::json& value) {
    { JsonConvert<T>::from(value) } -> std::same_as<std::optional<T>>;
};

} // namespace engine
