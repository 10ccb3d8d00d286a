// A short, bounded piece of a JSON value for log lines: at most `limit` characters however large or deep
// the value is, built without recursion so a hostile document cannot use it to overflow the stack.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace engine {

std::string jsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);

} // namespace engine
