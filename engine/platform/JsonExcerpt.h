// A short, bounded piece of a JSON value for log lines: at most `limit` characters however large or deep
// the value is, built without recursion so a hostile document cannot use it to overflow the stack.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string jsonExcerpt(const nlohmann::json& value, std::size_t limit = 60);
// The head of a text that may echo outside data (a parser's message quotes the token it stopped at, which
// can be the rest of the file), cut at `limit` characters with "..." when longer.
std::string textExcerpt(std::string_view text, std::size_t limit = 160);

} // namespace engine
