// The JSON-lines file: what a line holds, that flushes append, and that a file that cannot be written
// loses nothing.
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/EventJson.h"
#include "kits/analytics/JsonLinesFileSink.h"

#include "engine/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using engine::Log;
using engine::LogLevel;
using kits::analytics::AnalyticsConfig;
using kits::analytics::AnalyticsService;
using kits::analytics::EventJson;
using kits::analytics::JsonLinesFileSink;
using platformtest::TempDirectory;

namespace {

// 2024-05-01T12:34:56.789Z
const auto fixedMoment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714566896789));

// A last line without a newline is returned as well, and a file that cannot be opened gives an
// empty list, so the tests check the size before they index.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Events go through a real AnalyticsService into a JsonLinesFileSink, and the tests read the file
// back from disk. The sink's own view (file(), pendingCount()) is reached through the pointer that
// makeService() sets.
class AnalyticsFileTest : public testing::Test {
protected:
    AnalyticsFileTest() {
        Log::setEcho(false);
        // The log is shared by the whole process; clearing it keeps lines from earlier tests out
        // of the Log::contains checks.
        Log::clear();
    }

    std::unique_ptr<AnalyticsService> makeService(const std::filesystem::path& directory) {
        // The clock always returns the same moment, so a timestamp can be compared exactly.
        auto service =
            std::make_unique<AnalyticsService>(AnalyticsConfig{.clock = [] { return fixedMoment; }});
        // The service owns the sink, so this pointer is good only while the returned service
        // lives. The cast holds because the sink added is the one made right here.
        sink = &static_cast<JsonLinesFileSink&>(
            service->addSink(std::make_unique<JsonLinesFileSink>(directory)));
        return service;
    }

    TempDirectory folder;
    JsonLinesFileSink* sink = nullptr;
};

TEST_F(AnalyticsFileTest, OneEventBecomesOneJsonLineWithItsNameItsDictionaryAndATimestamp) {
    auto service = makeService(folder.path());
    service->customEvent("GamePlay", {{"LevelCompleted", "12"}});
    EXPECT_FALSE(std::filesystem::exists(sink->file())) << "nothing is written before the flush";

    service->flush();
    ASSERT_EQ(sink->file(), folder.path() / "analytics.jsonl");
    const auto lines = readLines(sink->file());
    ASSERT_EQ(lines.size(), 1u);
    const auto line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["name"], "GamePlay");
    // Compared as parsed JSON, so the order of keys and the spacing in the line do not matter.
    EXPECT_EQ(line["parameters"], (nlohmann::json{{"LevelCompleted", "12"}}));
    EXPECT_EQ(line["timestamp"], "2024-05-01T12:34:56.789Z");
    EXPECT_EQ(sink->pendingCount(), 0u);
}

TEST_F(AnalyticsFileTest, EachFlushAppendsItsEventsInTheOrderTheyWereReported) {
    // None of these three folders exists: the sink has to create the whole chain before its first
    // write.
    auto service = makeService(folder.path() / "not" / "yet" / "there");
    service->customEvent("MainMenu", {{"PlayButtonClicked", "None"}});
    service->flush();
    service->customEvent("LevelsSelection", {{"LevelsSelected", "3"}});
    service->customEvent("GamePlay", {{"GamePlayStartWithLevel", "3"}});
    service->flush();
    service->flush(); // nothing new: no empty write

    const auto lines = readLines(sink->file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "MainMenu");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["LevelsSelected"], "3");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "GamePlay");
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenKeepsTheEventsForTheNextFlush) {
    // A plain file where the data folder should be: the folder cannot be made.
    const auto blocked = folder / "data";
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the service is made.
    std::ofstream(blocked) << "in the way";
    auto service = makeService(blocked);

    service->customEvent("MainMenu", {{"Rateus", "None"}});
    service->flush();
    EXPECT_TRUE(Log::contains(LogLevel::Error, "analytics file"));
    EXPECT_EQ(sink->pendingCount(), 1u);

    // With the obstacle gone the same sink recovers by itself: the next flush makes the folder and
    // writes the kept event first, then the new one.
    std::filesystem::remove(blocked);
    service->customEvent("MainMenu", {{"QuitedGame", "None"}});
    service->flush();
    const auto lines = readLines(sink->file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["parameters"], (nlohmann::json{{"Rateus", "None"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"], (nlohmann::json{{"QuitedGame", "None"}}));
    EXPECT_EQ(sink->pendingCount(), 0u);
}

TEST_F(AnalyticsFileTest, ALineCutShortByAnEarlierRunDoesNotSwallowTheNextEvent) {
    // The fragment has no newline, so a plain append would join the new event to it and spoil
    // both.
    std::ofstream(folder / "analytics.jsonl") << R"({"name":"MainMenu","parame)";
    auto service = makeService(folder.path());
    service->customEvent("GamePlay", {{"LevelFailed", "4 Timeover"}});
    service->flush();

    const auto lines = readLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["LevelFailed"], "4 Timeover");
}

TEST_F(AnalyticsFileTest, TextThatIsNotUtf8StillGivesAValidLine) {
    auto service = makeService(folder.path());
    service->customEvent("GamePlay", {{"LevelCompleted", std::string("7\xff\xfe")}});
    service->customEvent("GamePlay", {{"LevelCompleted", "8"}});
    service->flush();

    const auto lines = readLines(sink->file());
    ASSERT_EQ(lines.size(), 2u);
    // The bytes ff and fe can never occur in UTF-8. Each is replaced by one U+FFFD, which is ef bf
    // bd, while the 7 before them is kept.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["parameters"]["LevelCompleted"], "7\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["LevelCompleted"], "8");
}

TEST_F(AnalyticsFileTest, PendingEventsAreWrittenWhenTheServiceShutsDown) {
    {
        auto service = makeService(folder.path());
        service->customEvent("GamePlay", {{"QuitedGame", "5"}});
    }
    // Named through the folder because the sink pointer died with the service at the end of the
    // block.
    EXPECT_EQ(readLines(folder / "analytics.jsonl").size(), 1u);
}

// A game left running for days (the attract mode) reports a few events a minute for ever: the file is
// rotated at its limit, and only one older file is kept.
TEST_F(AnalyticsFileTest, TheFileIsRotatedAtItsLimitKeepingOneOlderFile) {
    // One event takes somewhat under 100 bytes, so 80 of them come to several times this limit and
    // the file is rotated more than once.
    constexpr std::uintmax_t limit = 1500;
    auto service = std::make_unique<AnalyticsService>(AnalyticsConfig{.clock = [] { return fixedMoment; }});
    sink = &static_cast<JsonLinesFileSink&>(
        service->addSink(std::make_unique<JsonLinesFileSink>(folder.path(), 100, limit)));
    std::vector<std::string> lastTwoFiles;
    for (int i = 0; i < 80; ++i) {
        service->customEvent("GamePlay", {{"LevelCompleted", std::to_string(i)}});
        service->flush();
        // Checked after every flush, so the limit may not be passed even for a moment: the file
        // has to be rotated before the write that would exceed it.
        ASSERT_LE(std::filesystem::file_size(sink->file()), limit) << "event " << i;
    }
    ASSERT_TRUE(std::filesystem::exists(sink->oldFile()));
    EXPECT_LE(std::filesystem::file_size(sink->oldFile()), limit);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u) << "the current file and one older one";

    // Together the two files end with the newest events, in order and without a gap.
    std::vector<std::string> lines = readLines(sink->oldFile());
    for (const std::string& line : readLines(sink->file())) lines.push_back(line);
    ASSERT_GE(lines.size(), 10u);
    // How many events survive depends on the line length, so the first number is read from the
    // file and not assumed.
    const int first = std::stoi(nlohmann::json::parse(lines.front())["parameters"]["LevelCompleted"].get<std::string>());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i])["parameters"]["LevelCompleted"], std::to_string(first + static_cast<int>(i)));
    // The last event is number 79. If 25 lines were left, they would have to start at 55, since 55
    // + 25 = 80.
    EXPECT_EQ(first + static_cast<int>(lines.size()), 80);
    EXPECT_TRUE(Log::contains(LogLevel::Info, "analytics.jsonl.1"));
}

TEST(EventJsonTest, TimestampsAreUtcWithMilliseconds) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    // The third case checks a leap day and that 5 ms is padded to 005. The last is 1 ms before the
    // epoch: it must round down to the second before, 23:59:59, with 999 ms, and not towards zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1714566896789, "2024-05-01T12:34:56.789Z"},
        {951782400000 + 5, "2000-02-29T00:00:00.005Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& [millis, expected] : cases)
        EXPECT_EQ(EventJson::timestamp(system_clock::time_point(milliseconds(millis))), expected) << millis;
}

} // namespace
