// The host's log: levelled lines that go to stderr and stay readable by tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// A process-wide log. Everything runs on the main thread, so there is no locking.
class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Entries kept since the last clear (the oldest are dropped past `capacity`).
    static const std::vector<LogEntry>& entries();
    static void clear();
    // True when some entry of the level (any level when omitted) contains `fragment`.
    static bool contains(std::string_view fragment);
    static bool contains(LogLevel level, std::string_view fragment);
    static std::size_t count(std::string_view fragment);

    // Echo to stderr; on by default, tests may silence it.
    static void setEcho(bool on);
    static bool echo();
    // Only entries of this level or above are echoed (all are kept); Info echoes everything.
    static void setEchoLevel(LogLevel lowest);
    static LogLevel echoLevel();

    static constexpr std::size_t capacity = 20000;
};

} // namespace engine
