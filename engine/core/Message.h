// The one argument a message by name carries: nothing, an int, a float or a text.
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;

// Numeric arguments convert between int and float so a handler for "ApplyDamage" takes
// either; a text or a missing argument reads as 0.
inline int messageInt(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
inline float messageFloat(const MessageArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}
inline std::string messageText(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

} // namespace engine
