// What libraries print on stderr during the start stays out of the terminal and is handed over;
// the game's own log lines still reach the terminal meanwhile.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/desktop/QuietStderr.h"

using engine::Log;
using engine::QuietStderr;

namespace {

// Points the process's stderr at a file for the test, like a terminal that can be read back.
struct TerminalFile {
    std::string path = testing::TempDir() + "quiet-stderr-terminal.txt";
    int saved = dup(STDERR_FILENO);
    TerminalFile() {
        std::fflush(stderr);
        FILE* f = std::fopen(path.c_str(), "w");
        dup2(fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    ~TerminalFile() {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    std::string text() const {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST(QuietStderrTest, LibraryChatterIsHeldBackWhileTheGamesWarningsStillShow) {
    const bool echo = Log::echo();
    Log::setEcho(true);
    const auto level = Log::echoLevel();
    Log::setEchoLevel(engine::LogLevel::Warning);
    std::vector<std::string> held;
    std::string terminal;
    {
        TerminalFile file;
        auto quiet = QuietStderr::begin();
        ASSERT_NE(quiet, nullptr);
        const std::string raw = "ALSA lib pcm.c: Unknown PCM default\n";
        ASSERT_EQ(write(STDERR_FILENO, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
        std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid\n");
        Log::warning("DesktopAudio: no sound device");
        held = quiet->end();
        EXPECT_TRUE(quiet->end().empty()) << "the lines are handed over once";
        std::fprintf(stderr, "after the start\n");
        terminal = file.text();
    }
    Log::setEchoLevel(level);
    Log::setEcho(echo);
    EXPECT_EQ(held, (std::vector<std::string>{"ALSA lib pcm.c: Unknown PCM default", "error: XDG_RUNTIME_DIR is invalid"}));
    EXPECT_NE(terminal.find("warning: DesktopAudio: no sound device"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("after the start"), std::string::npos) << "stderr is back " << terminal;
    EXPECT_EQ(terminal.find("ALSA"), std::string::npos) << terminal;
    EXPECT_EQ(Log::echoStream(), nullptr);
}

} // namespace
