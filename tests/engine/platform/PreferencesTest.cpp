/*
 * Tests the preference stores: first what the memory store and the SQLite store share, run as one
 * typed suite over both, then what the file brings with it, such as restarts, kills, and
 * read-only, locked or damaged files. The file tests typically write through one store, let its
 * scope close it, and then open the same path again or read the raw bytes, so that what they check
 * came from disk and not from the first store's memory. The fixtures build on one another: an
 * emptied log, then a temporary folder, then the parameters of a case.
 */
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PreferencesBatch.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqlitePreferences.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Log;
using engine::LogLevel;
using engine::MemoryPreferences;
using engine::PreferencesStore;
using engine::SqlitePreferences;
using platformtest::TempDirectory;

namespace {

// A file that cannot be opened reads as an empty string, just like an empty one, so a test that
// compares two reads should first assert that there is content.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a plain connection of its own, as another program would.
void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT in here leaves only this function: the failure is recorded, but the calling test
    // carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The text belongs to SQLite, so it is copied before it is freed. The connection is closed
    // before the result is asserted, so a failed statement leaves no open handle or lock behind
    // for the store opened next.
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << error;
}

// Reads the keys through a read-only connection, past the store's own loading. SQLite's default
// text order compares bytes, as std::string does, so the result can be held against a list sorted
// with std::sort.
std::vector<std::string> storedKeys(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> keys;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return keys;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM preferences ORDER BY key", -1, &statement, nullptr);
    // If the statement could not be prepared, for instance because the table is missing, the
    // pointer stays null, the loop is skipped and the list comes back empty. sqlite3_finalize
    // accepts that null.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
}

// Looks for the mark anywhere in the name, so a -wal file that was moved along with its database
// counts as a further entry.
std::vector<std::filesystem::path> movedAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

// The log is shared by the whole process. Each test starts with it emptied, or a line from an
// earlier test could satisfy or break a check on what was logged.
class QuietLog : public testing::Test {
protected:
    QuietLog() {
        Log::setEcho(false);
        Log::clear();
    }
};

// ---- Behaviour every store shares --------------------------------------------------------------------

template <class Store> class PreferencesContract : public QuietLog {
protected:
    // The branch not chosen by if constexpr is not instantiated, so SqlitePreferences needs no
    // default constructor. Calling this twice in one test gives two SQLite stores on the same
    // file, but two unrelated memory stores.
    std::unique_ptr<PreferencesStore> make() {
        if constexpr (std::is_same_v<Store, SqlitePreferences>)
            return std::make_unique<SqlitePreferences>(folder / "preferences.db");
        else
            return std::make_unique<Store>();
    }
    TempDirectory folder;
};

using StoreTypes = testing::Types<MemoryPreferences, SqlitePreferences>;
TYPED_TEST_SUITE(PreferencesContract, StoreTypes);

TYPED_TEST(PreferencesContract, MissingKeysReadTheirFallbacks) {
    // The this-> is needed in typed tests: the fixture is a base class that depends on the type
    // parameter, and its members are not found by their bare names.
    auto store = this->make();
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_EQ(store->getInt("Level"), 0);
    EXPECT_EQ(store->getInt("Level", 5), 5);
    EXPECT_EQ(store->getFloat("volume"), 0.0f);
    EXPECT_EQ(store->getString("name"), "");
    EXPECT_EQ(store->getString("name", "pilot"), "pilot");
}

TYPED_TEST(PreferencesContract, ValuesReadBackAsWrittenAndASecondWriteReplacesTheFirst) {
    auto store = this->make();
    for (int value : {0, -1, 13, INT_MIN, INT_MAX}) {
        EXPECT_TRUE(store->setInt("Level", value));
        EXPECT_EQ(store->getInt("Level"), value);
    }
    for (float value : {1.5f, -0.0f, 1e-30f, std::numeric_limits<float>::infinity()}) {
        EXPECT_TRUE(store->setFloat("volume", value));
        // -0.0f == 0.0f is true, so the equality check below would pass even if the sign were
        // lost. The sign bit is therefore compared on its own.
        EXPECT_EQ(std::signbit(store->getFloat("volume")), std::signbit(value));
        EXPECT_EQ(store->getFloat("volume"), value);
    }
    // The last text is given its length of 3 so that it keeps its zero byte; built from the
    // literal alone it would end after the a.
    for (std::string value :
         {std::string(""), std::string("Pilot \"Ada\" \xc3\xa9"), std::string("a\0b", 3)}) {
        EXPECT_TRUE(store->setString("name", value));
        EXPECT_EQ(store->getString("name"), value);
    }
    EXPECT_TRUE(store->hasKey("Level"));
}

TYPED_TEST(PreferencesContract, KeysAreCaseSensitiveAndHoldOneTypeAtATime) {
    auto store = this->make();
    store->setInt("Level", 4);
    EXPECT_EQ(store->getInt("level"), 0);

    store->setInt("mixed", 3);
    // The key holds the int 3, and a reader of another type gets its own fallback, not 3 converted
    // to 3.0f or "3".
    EXPECT_EQ(store->getFloat("mixed", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("mixed", "none"), "none");
    store->setString("mixed", "three");
    EXPECT_EQ(store->getInt("mixed"), 0);
    EXPECT_EQ(store->getString("mixed"), "three");
    // Same bits as before, but a different type: that is a change and must be kept.
    store->setFloat("mixed", 0.0f);
    store->setInt("mixed", 0);
    EXPECT_TRUE(store->hasKey("mixed"));
    // Were the int 0 dropped as unchanged, the key would still hold the float and this would read
    // 0.0f. The fallback of 9.0f shows that the type was replaced.
    EXPECT_EQ(store->getFloat("mixed", 9.0f), 9.0f);
}

TYPED_TEST(PreferencesContract, ABatchIsReadBackAtOnceAndKeptByItsOutermostCommit) {
    auto store = this->make();
    store->setInt("Level", 2);
    {
        engine::PreferencesBatch result(*store);
        EXPECT_TRUE(store->setInt("l2Star", 3));
        EXPECT_TRUE(store->setInt("Level", 3));
        EXPECT_EQ(store->getInt("Level"), 3) << "a batch's value reads back before it commits";
        {
            engine::PreferencesBatch inner(*store);
            store->setInt("AllLevels", 1);
            EXPECT_TRUE(inner.commit());
            EXPECT_TRUE(store->inBatch()) << "an inner commit leaves the outer batch open";
        }
        EXPECT_TRUE(result.commit());
        EXPECT_FALSE(store->inBatch());
    }
    EXPECT_EQ(store->getInt("Level"), 3);
    EXPECT_EQ(store->getInt("l2Star"), 3);
    EXPECT_EQ(store->getInt("AllLevels"), 1);
    if constexpr (std::is_same_v<TypeParam, SqlitePreferences>) {
        // The first store has to go before the file is opened again: while it lives it keeps the
        // file locked against a second one.
        store.reset();
        SqlitePreferences reopened(this->folder / "preferences.db");
        EXPECT_EQ(reopened.getInt("Level"), 3);
        EXPECT_EQ(reopened.getInt("l2Star"), 3);
        EXPECT_EQ(reopened.getInt("AllLevels"), 1);
    }
}

TEST_F(QuietLog, ABatchReachesTheBackingStoreOnlyWhenItCommits) {
    MemoryPreferences store;
    store.setInt("Level", 1);
    store.beginBatch();
    store.setInt("Level", 2);
    store.setInt("l1Star", 3);
    store.setInt("l1Star", 2);
    // TotalStars was not stored before, so writing 0 is a change, even though a missing key
    // already reads as 0.
    store.setInt("TotalStars", 0);
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_EQ(store.commitCount(), 1);
    EXPECT_TRUE(store.commitBatch());
    // One save came from the single write of Level. The batch adds Level, l1Star and TotalStars,
    // which makes four; the 3 first written to l1Star was replaced by 2 before the commit and is
    // not saved.
    EXPECT_EQ(store.saveCount(), 4) << "each changed key once, however often it was written";
    EXPECT_EQ(store.commitCount(), 2) << "the batch is one unit";
    EXPECT_EQ(store.getInt("l1Star"), 2);
    // A commit with no open batch, or of an empty one, does nothing.
    EXPECT_TRUE(store.commitBatch());
    { engine::PreferencesBatch empty(store); }
    EXPECT_EQ(store.saveCount(), 4);
    EXPECT_EQ(store.commitCount(), 2);
}

TEST_F(QuietLog, MemoryStoreSavesOnlyChangedValues) {
    MemoryPreferences store;
    store.setInt("TotalStars", 12);
    for (int i = 0; i < 10; ++i)
        store.setInt("TotalStars", 12);
    // NaN does not equal itself, so a store that compared floats with == would save the second
    // write too, and the count below would be four, not three.
    store.setFloat("volume", std::nanf(""));
    store.setFloat("volume", std::nanf(""));
    store.setString("name", "Ada");
    store.setString("name", "Ada");
    EXPECT_EQ(store.saveCount(), 3);
    store.setInt("TotalStars", 13);
    EXPECT_EQ(store.saveCount(), 4);
}

// A browser copies the data folder into its storage when the store says a commit was kept: a copy taken
// at that moment must hold the whole commit, and nothing calls for a copy when nothing changed.
TEST_F(QuietLog, TheCommitObserverIsToldOncePerKeptUnitWhenTheFilesHoldIt) {
    TempDirectory folder;
    TempDirectory copies;
    int told = 0;
    {
        SqlitePreferences store(folder / "preferences.db");
        store.setCommitObserver([&] {
            // Raised first, so the folders are numbered from 1 and each call gets a new one;
            // copy_file would fail on a file that is already there.
            ++told;
            const auto copy = copies / std::to_string(told);
            std::filesystem::create_directories(copy);
            // Takes each file in the folder and not just the database, because a commit may still
            // sit in the -wal file beside it while the store is open.
            for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                std::filesystem::copy_file(entry.path(), copy / entry.path().filename());
        });
        store.setInt("Level", 2);
        store.setInt("Level", 2);
        {
            // There is no call to commit in this block. Leaving the scope commits the batch, and
            // both the count of two and the keys in the second copy rest on that.
            engine::PreferencesBatch result(store);
            store.setInt("l2Star", 3);
            store.setInt("TotalStars", 3);
            store.setInt("AllLevels", 3);
            EXPECT_EQ(told, 1) << "nothing is copied while the batch is open";
        }
        { engine::PreferencesBatch unchanged(store); store.setInt("l2Star", 3); }
        EXPECT_EQ(told, 2) << "one for the single write, one for the batch; none for unchanged values";
    }
    // Opens the files exactly as they were copied during the observer's call. A key found here was
    // therefore on disk at that moment, and not only in the store's memory or written later when
    // it closed.
    auto keysIn = [&](int copy) {
        SqlitePreferences reopened(copies / std::to_string(copy) / "preferences.db");
        std::vector<std::string> keys;
        for (const char* key : {"AllLevels", "Level", "TotalStars", "l2Star"})
            if (reopened.hasKey(key)) keys.emplace_back(key);
        return keys;
    };
    EXPECT_EQ(keysIn(1), (std::vector<std::string>{"Level"}));
    EXPECT_EQ(keysIn(2), (std::vector<std::string>{"AllLevels", "Level", "TotalStars", "l2Star"}));

    MemoryPreferences memory;
    int memoryTold = 0;
    memory.setCommitObserver([&] { ++memoryTold; });
    memory.setString("name", "Ada");
    memory.setString("name", "Ada");
    EXPECT_EQ(memoryTold, 1);
}

// ---- The SQLite file ---------------------------------------------------------------------------------

class SqlitePreferencesTest : public QuietLog {
protected:
    std::filesystem::path file() const { return folder / "preferences.db"; }

    // A store with enough rows to span several pages, so a cut in the middle loses real content.
    void writeBigStore() {
        // 300 texts of 200 bytes come to 60,000 bytes. The store closes when the function returns,
        // so the main file holds them by the time a test cuts it.
        SqlitePreferences store(file());
        for (int i = 0; i < 300; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store.setInt("Level", 9);
    }

    TempDirectory folder;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveARestart) {
    // Pasted into a statement as text, this key would end the string and start a command of its
    // own. It must come back as a plain name, and the rows around it must survive.
    const std::string sqlKey = "x'); DROP TABLE preferences; --";
    const std::string quotedKey = "\"quoted\" key";
    {
        SqlitePreferences store(file());
        ASSERT_TRUE(store.persistent());
        store.setInt("Level", 7);
        store.setInt("l3Star", INT_MIN);
        store.setFloat("volume", 0.25f);
        store.setFloat("broken", std::nanf(""));
        // Three letters, a zero byte and eight letters make 12. Without the length the string
        // would stop at Ada, and the test would not notice a store that cuts texts at the zero
        // byte.
        store.setString("name", std::string("Ada\0Lovelace", 12));
        store.setInt(sqlKey, 1);
        store.setString(quotedKey, "it's");
        store.setInt("Level", 8);
    }
    SqlitePreferences reopened(file());
    ASSERT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("Level"), 8);
    EXPECT_EQ(reopened.getInt("l3Star"), INT_MIN);
    EXPECT_EQ(reopened.getFloat("volume"), 0.25f);
    EXPECT_TRUE(std::isnan(reopened.getFloat("broken")));
    EXPECT_EQ(reopened.getString("name"), std::string("Ada\0Lovelace", 12));
    EXPECT_EQ(reopened.getInt(sqlKey), 1);
    EXPECT_EQ(reopened.getString(quotedKey), "it's");
    // Seven different keys were written; Level was set twice, to 7 and then to 8, and counts once.
    EXPECT_EQ(reopened.size(), 7u);
    EXPECT_FALSE(Log::contains(LogLevel::Error, "preferences"));
}

TEST_F(SqlitePreferencesTest, KeysWithQuotesAndSqlAreStoredAsPlainKeys) {
    const std::vector<std::string> keys = {"a\"b", "Level'; DELETE FROM preferences; --", "k') OR 1=1 --"};
    {
        SqlitePreferences store(file());
        store.setInt("Level", 5);
        for (const auto& key : keys)
            store.setInt(key, 1);
    }
    auto expected = keys;
    expected.push_back("Level");
    std::sort(expected.begin(), expected.end());
    // The keys are read by another connection. If the store altered a key on writing and undid
    // that on loading, reading through the store would hide it.
    EXPECT_EQ(storedKeys(file()), expected);
    // Had the DELETE inside the second key been run as SQL, this row would have gone with it.
    EXPECT_EQ(SqlitePreferences(file()).getInt("Level"), 5);
}

TEST_F(SqlitePreferencesTest, AValueIsOnDiskWhenSetReturnsEvenIfTheProcessIsKilledAtOnce) {
    { SqlitePreferences(file()).setInt("Level", 3); }

    // The pipe carries the child's word that both writes have returned, so the parent kills it
    // only after that point.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqlitePreferences store(file());
        const bool saved = store.setInt("Level", 7) && store.setString("name", "Ada");
        const char answer = saved ? '1' : '0';
        // The child is a copy of the test process. It leaves with _exit so that it runs no
        // destructors or exit handlers, which could close the store, and does not go on to run the
        // remaining tests.
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        // Wait here, store still open, until killed: nothing after set may help the value reach the disk.
        for (;;)
            pause();
    }
    // If the parent kept its copy of the write end open, read would block for ever when the child
    // died before answering. With it closed, read returns 0 and the assertion fails.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Only a death by this signal counts: a child that ended in another way could have closed its
    // store and so proved nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(answer, '1');

    SqlitePreferences reopened(file());
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("Level"), 7);
    EXPECT_EQ(reopened.getString("name"), "Ada");
}

// One level result is one batch: killed at any moment, the store holds the results before the batch or
// after it, never some keys of it. The child writes batches of the same number under every key and says
// after each commit that it returned; the parent kills it at a random moment and reopens the real file.
TEST_F(SqlitePreferencesTest, ABatchKilledAtAnyMomentLeavesAllOfItOrNoneOfIt) {
    const std::vector<std::string> keys = {"l6Star", "Level", "AllLevels", "L6", "L9", "TotalStars"};
    { SqlitePreferences(file()).setInt("Level", 0); }
    // The fixed seed gives the same delays on each run, though where in a commit a kill lands
    // still depends on timing.
    std::mt19937 random(20261224);
    int newestSeen = 0;
    for (int round = 0; round < 25; ++round) {
        int committed[2];
        ASSERT_EQ(pipe(committed), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(committed[0]);
            // Goes on from the value the last round left, so numbers keep rising across rounds and
            // each value stands for one batch.
            SqlitePreferences store(file());
            // Long texts make each commit span several pages, so a kill lands inside one often.
            for (int value = store.getInt("Level") + 1;; ++value) {
                store.beginBatch();
                for (const auto& key : keys)
                    store.setInt(key, value);
                store.setString("padding", std::string(6000, static_cast<char>('a' + value % 26)));
                if (!store.commitBatch()) _exit(3);
                // Writes this small go into a pipe whole or not at all, so a kill cannot leave
                // half a number for the parent to read.
                if (write(committed[1], &value, sizeof value) != sizeof value) _exit(2);
            }
        }
        close(committed[1]);
        int first = 0;
        // Waits for the first finished commit, so opening the store is not part of the random
        // time. The kill then follows after a delay of 0 to 19,999 microseconds.
        ASSERT_EQ(read(committed[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
        int lastReported = first;
        // Reports sent before the kill are still in the pipe. The loop reads them to the end,
        // which comes as a 0 from read because both write ends are closed by now.
        for (int value = 0; read(committed[0], &value, sizeof value) == sizeof value;)
            lastReported = value;
        close(committed[0]);

        SqlitePreferences reopened(file());
        ASSERT_TRUE(reopened.persistent());
        const int level = reopened.getInt("Level");
        for (const auto& key : keys)
            ASSERT_EQ(reopened.getInt(key), level) << "round " << round << ": key " << key << " of another batch";
        ASSERT_EQ(reopened.getString("padding"), std::string(6000, static_cast<char>('a' + level % 26)));
        // A commit that returned is kept; at most the one the kill interrupted may have landed besides.
        ASSERT_GE(level, lastReported) << "round " << round;
        // If 41 was the last report, 42 is allowed: the kill can fall after batch 42 is kept but
        // before its report is written. 43 is not, because the child reports 42 before it starts
        // on 43.
        ASSERT_LE(level, lastReported + 1) << "round " << round;
        newestSeen = level;
    }
    // Each of the 25 rounds keeps at least one batch, so the value is at least 25 in any case. A
    // higher one shows that some child got past its first commit, and that the kills did not all
    // come at the same early point.
    EXPECT_GT(newestSeen, 25);
}

// Run as root (as CI is), no permission bit stops a write; the reading copy then runs as an ordinary user
// in a child process, as a player's game on a read-only disk would.
TEST_F(SqlitePreferencesTest, AStoreThatCannotBeWrittenIsReadAndSaysOnceThatNothingIsSaved) {
    {
        SqlitePreferences store(file());
        store.setInt("Level", 7);
        store.setInt("l3Star", 2);
        store.setString("name", "Ada");
    }
    const std::string before = readFile(file());
    ASSERT_FALSE(before.empty());
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // The folder loses its write permission as well as the file, because SQLite creates further
    // files, such as the -wal, next to the database.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        // The group is changed before the user: once the process has given up root, it may no
        // longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        Log::clear();
        SqlitePreferences store(file());
        const bool stored = store.setInt("Level", 8);
        store.setInt("Level", 9);
        engine::PreferencesBatch batch(store);
        store.setInt("l3Star", 3);
        const bool batchStored = batch.commit();
        // The child sends what it saw as text and the parent judges it. A failed EXPECT in the
        // child would be recorded only in the child's copy of the test program and be lost.
        std::ostringstream report;
        // The fields are separated by spaces, but the two bools are printed side by side as 0 or 1
        // and are read back as one word, so 00 means that neither the write nor the batch was
        // saved.
        report << static_cast<int>(store.status()) << " " << store.getInt("Level") << " " << store.getInt("l3Star")
               << " " << store.getString("name") << " " << stored << batchStored << " "
               << Log::count("will not be saved this run") << " " << Log::count(file().string());
        const std::string text = report.str();
        if (write(answer[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        _exit(0);
    }
    close(answer[1]);
    char text[256] = {};
    const ssize_t length = read(answer[0], text, sizeof text - 1);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Comes before the assertions, since a failing one leaves the test at once, and an ordinary
    // user cannot delete files from a folder without write permission.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_GT(length, 0);
    std::istringstream report(std::string(text, static_cast<std::size_t>(length)));
    int statusCode = -1, level = 0, stars = 0, lines = 0, mentions = 0;
    std::string name, saved;
    report >> statusCode >> level >> stars >> name >> saved >> lines >> mentions;
    EXPECT_EQ(statusCode, static_cast<int>(SqlitePreferences::Status::ReadOnly));
    EXPECT_EQ(name, "Ada") << "the stored progress shows";
    EXPECT_EQ(level, 9) << "this run's changes are read back from memory";
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(saved, "00") << "neither a write nor a batch claims to be saved";
    EXPECT_EQ(lines, 1) << "the player is told once, not at every write";
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(readFile(file()), before) << "nothing was written";
    EXPECT_FALSE(std::filesystem::exists(file().string() + "-wal"));
    // The parent's own opening finds the 7 from before: the 8 and 9 lived only in the child's
    // memory.
    EXPECT_EQ(SqlitePreferences(file()).getInt("Level"), 7);
}

TEST_F(SqlitePreferencesTest, WritingTheStoredValueAgainDoesNoDiskWork) {
    SqlitePreferences store(file());
    store.setInt("TotalStars", 12);
    store.setString("name", "Ada");
    store.setFloat("volume", 0.5f);
    const auto wal = std::filesystem::path(file().string() + "-wal");
    // The store has to stay open throughout the comparison. Closing it would carry the WAL's
    // content over into the main file and change both, whether or not the repeated writes did
    // anything.
    const std::string walBefore = readFile(wal);
    const std::string mainBefore = readFile(file());
    ASSERT_FALSE(walBefore.empty()) << "commits are expected in the WAL";

    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(store.setInt("TotalStars", 12));
        store.setString("name", "Ada");
        store.setFloat("volume", 0.5f);
    }
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both binary files in full on a
    // failure.
    EXPECT_TRUE(readFile(wal) == walBefore) << "an unchanged write touched the WAL";
    EXPECT_TRUE(readFile(file()) == mainBefore) << "an unchanged write touched the file";

    store.setInt("TotalStars", 13);
    EXPECT_FALSE(readFile(wal) == walBefore) << "a changed write must reach the WAL";
}

// The lambdas that make the files capture nothing, so a plain function pointer can hold them;
// whatever they need from the fixture they reach through the test argument.
struct DamagedFile {
    const char* name;
    // Writes the damaged file at `file` (the fixture may first write a good store there).
    void (*make)(SqlitePreferencesTest& test, const std::filesystem::path& file);
};

// The using declaration makes the protected helper public here, because the lambdas in the list of
// cases are not members of the fixture.
class DamagedStore : public SqlitePreferencesTest, public testing::WithParamInterface<DamagedFile> {
public:
    using SqlitePreferencesTest::writeBigStore;
};

TEST_P(DamagedStore, IsMovedAsideKeptAndTheGameStartsFresh) {
    GetParam().make(*this, file());
    // Read before a store opens the file, because the opening is what moves it away; afterwards
    // this path holds a new database.
    const std::string damagedBytes = readFile(file());

    {
        SqlitePreferences store(file());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Level"), 0);
        EXPECT_EQ(store.size(), 0u);
        EXPECT_TRUE(Log::contains(LogLevel::Error, file().string()));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "damaged"));

        ASSERT_FALSE(store.movedAsideTo().empty());
        EXPECT_EQ(store.movedAsideTo().parent_path(), folder.path());
        EXPECT_TRUE(readFile(store.movedAsideTo()) == damagedBytes) << "the moved file keeps its bytes";
        EXPECT_EQ(movedAsideFiles(folder.path()).size(), 1u);
        EXPECT_TRUE(store.setInt("Level", 2));
    }
    // Emptied so that the errors from the first opening do not count against the second, which
    // must find a sound file and report nothing.
    Log::clear();
    SqlitePreferences reopened(file());
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_FALSE(Log::contains(LogLevel::Error, "preferences"));
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedStore,
    testing::Values(DamagedFile{"Garbage",
                                [](SqlitePreferencesTest&, const std::filesystem::path& file) {
                                    // A formula in place of random bytes keeps the file the same
                                    // on each run: the first byte is 13 and the second is (7919 +
                                    // 13) % 251 = 151.
                                    std::string bytes;
                                    for (int i = 0; i < 8192; ++i)
                                        bytes += static_cast<char>((i * 7919 + 13) % 251);
                                    writeFile(file, bytes);
                                }},
                    DamagedFile{"PlainText",
                                [](SqlitePreferencesTest&, const std::filesystem::path& file) {
                                    writeFile(file, "Level=3\nname=Ada\n");
                                }},
                    DamagedFile{"TruncatedInHalf",
                                [](SqlitePreferencesTest& test, const std::filesystem::path& file) {
                                    // The object behind the reference is a DamagedStore, since
                                    // this list is used for that suite alone. The cast is needed
                                    // because the helper is protected in the base class.
                                    static_cast<DamagedStore&>(test).writeBigStore();
                                    // With a -wal file left beside it, SQLite could still find
                                    // cut-off pages there, and halving the main file would not
                                    // reliably damage the store.
                                    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"))
                                        << "closing checkpoints";
                                    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                                }},
                    DamagedFile{"TruncatedInsideTheHeader",
                                [](SqlitePreferencesTest& test, const std::filesystem::path& file) {
                                    static_cast<DamagedStore&>(test).writeBigStore();
                                    // SQLite's file header takes 100 bytes, so at 50 not even that
                                    // is whole.
                                    std::filesystem::resize_file(file, 50);
                                }},
                    DamagedFile{"ForeignDatabase",
                                [](SqlitePreferencesTest&, const std::filesystem::path& file) {
                                    // A sound SQLite file, but with somebody else's table in it.
                                    // Nothing in it is broken, yet it must be set aside with its
                                    // bytes kept, not filled with preferences.
                                    runSql(file, "CREATE TABLE scores (who TEXT, points INTEGER);"
                                                 "INSERT INTO scores VALUES ('Ada', 10);");
                                }},
                    DamagedFile{"OurMarkButAnotherLayout",
                                [](SqlitePreferencesTest&, const std::filesystem::path& file) {
                                    runSql(file,
                                           "CREATE TABLE preferences (key TEXT, value TEXT);"
                                           "PRAGMA application_id = 1347447924; PRAGMA user_version = 1;");
                                }}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, AStaleWalGoesAsideWithItsDamagedFile) {
    writeFile(file(), std::string(4096, 'x'));
    // SQLite finds a WAL by its name beside the database. Left where it is, this one would lie
    // next to the new file that takes the damaged one's place.
    writeFile(file().string() + "-wal", "left over from a crash");
    SqlitePreferences store(file());
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(readFile(store.movedAsideTo().string() + "-wal"), "left over from a crash");
}

TEST_F(SqlitePreferencesTest, ARowOfTheWrongTypeIsSkippedAndTheRestLoads) {
    {
        SqlitePreferences store(file());
        store.setInt("Level", 6);
        store.setInt("Rate", 1);
    }
    // Only the value changes: the kind column still says int while the value is now text, so the
    // two disagree.
    runSql(file(), "UPDATE preferences SET value = 'lots' WHERE key = 'Rate'");
    SqlitePreferences store(file());
    EXPECT_EQ(store.getInt("Level"), 6);
    EXPECT_FALSE(store.hasKey("Rate"));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "\"Rate\""));
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_TRUE(store.setInt("Rate", 1));
}

// A file is outside data: one whose table lets a row go without a key (or a value) still loads the rest.
TEST_F(SqlitePreferencesTest, RowsWithoutAKeyOrValueAreSkippedAndTheRestLoads) {
    {
        SqlitePreferences store(file());
        store.setInt("Level", 6);
        store.setString("Name", "Pip");
    }
    // SQLite lets a TEXT PRIMARY KEY hold NULL, even in several rows, unless it is declared NOT
    // NULL. The stored rows are copied into such a table, which then takes the old one's name and
    // receives the odd rows.
    runSql(file(), "CREATE TABLE loose (key TEXT PRIMARY KEY, kind INTEGER, value);"
                   "INSERT INTO loose SELECT key, kind, value FROM preferences;"
                   "DROP TABLE preferences; ALTER TABLE loose RENAME TO preferences;"
                   "INSERT INTO preferences VALUES (NULL, 0, 7), (NULL, 2, 'ghost'), ('Rate', 1, NULL);");
    SqlitePreferences store(file());
    EXPECT_EQ(store.getInt("Level"), 6);
    EXPECT_EQ(store.getString("Name"), "Pip");
    EXPECT_FALSE(store.hasKey("")) << "a row without a key is nobody's";
    EXPECT_FALSE(store.hasKey("Rate"));
    // Two of the three added rows have a NULL key and are logged once each. The third has a key
    // but no value, so its error can name it.
    EXPECT_EQ(Log::count("a row without a key is ignored"), 2u);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "\"Rate\""));
    EXPECT_TRUE(store.movedAsideTo().empty());
}

enum class LockHolder { PlainConnection, AnotherRunningCopy };

class LockedStore : public SqlitePreferencesTest, public testing::WithParamInterface<LockHolder> {};

TEST_P(LockedStore, IsAPromptClearErrorAndTheFileIsLeftAlone) {
    { SqlitePreferences(file()).setInt("Level", 4); }

    sqlite3* holder = nullptr;
    std::unique_ptr<SqlitePreferences> firstCopy;
    if (GetParam() == LockHolder::PlainConnection) {
        ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
        // BEGIN EXCLUSIVE takes the lock at once, and as the transaction is not ended, the lock
        // stays until the connection is closed at the end of the test.
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    } else {
        // Nothing is written through this copy: having the store open is already enough to keep a
        // second one out.
        firstCopy = std::make_unique<SqlitePreferences>(file());
        ASSERT_TRUE(firstCopy->persistent());
    }
    // Drops anything logged while the holder was set up, so the errors found below come from the
    // second store.
    Log::clear();

    const auto started = std::chrono::steady_clock::now();
    {
        SqlitePreferences second(file(), std::chrono::milliseconds(100));
        const auto waited = std::chrono::steady_clock::now() - started;
        // A hang guard, not a speed target: lock waits are capped at 100 ms.
        EXPECT_LT(waited, std::chrono::seconds(5));
        EXPECT_EQ(second.status(), SqlitePreferences::Status::Locked);
        EXPECT_TRUE(Log::contains(LogLevel::Error, file().string()));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "locked"));
        // The run goes on from memory.
        EXPECT_FALSE(second.setInt("Level", 9));
        // The write reports false because it will not outlive the run, yet the new value is what
        // this run reads back.
        EXPECT_EQ(second.getInt("Level"), 9);
    }
    // A locked file is in use, not damaged. Moving it aside would take the data away from whoever
    // holds it.
    EXPECT_TRUE(movedAsideFiles(folder.path()).empty());

    // Either holder must let go before the file can be opened again. Only one of the two was set,
    // and resetting an empty unique_ptr does nothing.
    if (holder) sqlite3_close(holder);
    firstCopy.reset();
    SqlitePreferences afterwards(file());
    EXPECT_TRUE(afterwards.persistent());
    // The 9 set in the locked-out store must not have reached the file, not even after the lock
    // was gone.
    EXPECT_EQ(afterwards.getInt("Level"), 4);
}

INSTANTIATE_TEST_SUITE_P(Preferences, LockedStore,
                         testing::Values(LockHolder::PlainConnection, LockHolder::AnotherRunningCopy),
                         [](const testing::TestParamInfo<LockHolder>& info) {
                             // The text becomes part of the test's name, where googletest accepts
                             // only letters, digits and underscores, and it must differ for each
                             // case.
                             return info.param == LockHolder::PlainConnection ? "PlainConnection"
                                                                              : "AnotherRunningCopy";
                         });

TEST_F(SqlitePreferencesTest, AnUnusableLocationLogsAndTheRunGoesOnFromMemory) {
    // A regular file in the place of a folder stops even root from creating anything below it,
    // which a permission bit would not, so the test needs no second process.
    writeFile(folder / "not-a-folder", "a file where the data folder should be");
    const auto blocked = folder / "not-a-folder" / "preferences.db";
    SqlitePreferences store(blocked);
    EXPECT_EQ(store.status(), SqlitePreferences::Status::Unavailable);
    EXPECT_TRUE(Log::contains(LogLevel::Error, blocked.string()));
    EXPECT_FALSE(store.setInt("Level", 2));
    EXPECT_EQ(store.getInt("Level"), 2);
    EXPECT_EQ(readFile(folder / "not-a-folder"), "a file where the data folder should be");
}

TEST_F(SqlitePreferencesTest, TheDefaultFileFollowsTheSettingThenTheUserDataDirectory) {
    engine::Settings settings;
    settings.dataDirectory = (folder / "data").string();
    EXPECT_EQ(SqlitePreferences::defaultFile(settings), folder / "data" / "preferences.db");

    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv below may make the pointer from getenv invalid.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    // The directory from the settings wins while it is set, so it has to be emptied before the
    // environment variable can show its effect.
    settings.dataDirectory.clear();
    EXPECT_EQ(SqlitePreferences::defaultFile(settings), folder / "pocket-pilots" / "preferences.db");
    // The environment is shared with the tests that run later in this process. A variable that was
    // not set before is removed again, not left behind as an empty one.
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

} // namespace
