#include "engine/platform/JsonExcerpt.h"

#include <vector>

namespace engine {
namespace {
// Only the head of a long text is shown, so only the head is quoted.
std::string quotedHead(const std::string& text, std::size_t limit) {
    const nlohmann::json head = text.substr(0, limit + 1);
    return head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

std::string jsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    struct Open {
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
        bool first = true;
    };
    std::string out;
    // Every open container has written its bracket, so this stack never outgrows the excerpt.
    std::vector<Open> open;
    auto visit = [&](const nlohmann::json& item) {
        if (item.is_structured()) {
            out += item.is_array() ? '[' : '{';
            open.push_back({&item, item.cbegin()});
        } else if (item.is_string()) {
            out += quotedHead(item.get_ref<const std::string&>(), limit);
        } else {
            out += item.dump();
        }
    };

    visit(value);
    while (!open.empty() && out.size() <= limit) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (!top.first) out += ", ";
        top.first = false;
        if (top.container->is_object()) out += quotedHead(top.next.key(), limit) + ": ";
        const nlohmann::json& item = *top.next;
        ++top.next;
        visit(item); // may grow `open`, so `top` is not used after this
    }
    if (out.size() > limit) {
        out.resize(limit);
        out += "...";
    } else if (!open.empty()) {
        out += "...";
    }
    return out;
}

std::string textExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}

} // namespace engine
