/*
 * Keeps log entries in one process-wide list and echoes them to stderr as they arrive. The list
 * and the echo settings are function-local statics, created on first use, so logging also works
 * during static initialisation. The echo switch and level affect only stderr; searches and counts
 * read the stored list.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogEntry>& store() {
    static std::vector<LogEntry> entries;
    return entries;
}
bool& echoFlag() {
    static bool on = true;
    return on;
}
LogLevel& echoFloor() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& entries = store();
    // Dropping half at once makes the costly shift rare: at 20000 entries the oldest 10000 go, and
    // the new one makes 10001.
    if (entries.size() >= capacity) entries.erase(entries.begin(), entries.begin() + capacity / 2);
    entries.push_back({level, std::string(text)});
    // The explicit length is needed because a string_view may lack a terminating null.
    if (echoFlag() && level >= echoFloor()) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::setEchoLevel(LogLevel lowest) { echoFloor() = lowest; }
LogLevel Log::echoLevel() { return echoFloor(); }

const std::vector<LogEntry>& Log::entries() { return store(); }
void Log::clear() { store().clear(); }

bool Log::contains(std::string_view fragment) {
    for (const auto& e : store())
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::contains(LogLevel level, std::string_view fragment) {
    for (const auto& e : store())
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t Log::count(std::string_view fragment) {
    std::size_t n = 0;
    for (const auto& e : store())
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::setEcho(bool on) { echoFlag() = on; }
bool Log::echo() { return echoFlag(); }

} // namespace engine
