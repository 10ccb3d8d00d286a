// Saved progress accessors, the play record and its per-level reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "engine/platform/SqlitePreferences.h"
#include "game/progress/GameManager.h"
#include "game/progress/ResetVariables.h"
#include "game/progress/_PlayerPrefs.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

// Checks that saved progress reaches the preference store through its accessors, that it outlives
// the host that wrote it, and that a gameplay scene resets the play record. A table of key, setter
// and getter drives one loop, which reads each value back both through the getter and straight
// from the store. The restart test puts the host's platform services on a SQLite file, which has
// to happen before the first accessor call on that host. The play record is shared across tests,
// so its fixture discards it before and after each one.
struct Accessor {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
};

// The keys are spelled out as literals because saved values are found by them: a changed key would
// make existing progress read as missing, and its row fails here.
std::vector<Accessor> accessors() {
    using P = _PlayerPrefs;
    return {
        {"Level", P::SetLevelNumber, P::GetLevelNumber},
        {"levelConditions", P::SetCurrentLevelNumber, P::GetCurrentLevelNumber},
        {"Rate", P::SetRateUs, P::GetRateUs},
        {"l1Star", P::SetL1Stars, P::GetL1Stars},
        {"l2Star", P::SetL2Stars, P::GetL2Stars},
        {"l3Star", P::SetL3Stars, P::GetL3Stars},
        {"l4Star", P::SetL4Stars, P::GetL4Stars},
        {"l5Star", P::SetL5Stars, P::GetL5Stars},
        {"l6Star", P::SetL6Stars, P::GetL6Stars},
        {"l7Star", P::SetL7Stars, P::GetL7Stars},
        {"l8Star", P::SetL8Stars, P::GetL8Stars},
        {"l9Star", P::SetL9Stars, P::GetL9Stars},
        {"l10Star", P::SetL10Stars, P::GetL10Stars},
        {"l11Star", P::SetL11Stars, P::GetL11Stars},
        {"l12Star", P::SetL12Stars, P::GetL12Stars},
        {"TotalStars", P::SetTotalStars, P::GetTotalStars},
        {"AllLevels", P::SetAllLevelCompletion, P::GetAllLevelCompletion},
        {"L6", P::SetLevel6, P::GetLevel6},
        {"L9", P::SetLevel9, P::GetLevel9},
        {"Consent", P::SetConsent, P::GetConsent},
        {"Policy", P::SetPolicy, P::GetPolicy},
    };
}

std::filesystem::path tempStore(const char* name) {
    // The process id in the directory name keeps test runs going on at the same time off each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("pp-progress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    // SQLite's write-ahead mode keeps these two files beside the database, and leftovers would not
    // belong to the new one. Removing a path that does not exist is no error.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    return file;
}

void useStoreFile(Host& host, const std::filesystem::path& file) {
    host.setService<PlatformServices>(std::make_unique<PlatformServices>(
        Settings{}, std::make_unique<SqlitePreferences>(file), std::make_unique<RecordingProcessLauncher>()));
}

TEST(PlayerPrefsTest, EveryAccessorPassesItsKeyThroughUnchanged) {
    testsupport::TestHost host;
    auto& store = host.service<PlatformServices>().preferences();
    int i = 0;
    for (const auto& a : accessors()) {
        // This also catches two rows sharing a key: the later one would read the 2147483647 left
        // by the earlier one instead of 0.
        EXPECT_EQ(a.get(), 0) << a.key << " reads 0 on a fresh store";
        // Any integer is stored as it is, also outside the key's meaningful range.
        for (int value : {7 + i, -3, 2147483647}) {
            a.set(value);
            EXPECT_EQ(a.get(), value) << a.key;
            EXPECT_EQ(store.getInt(a.key), value) << a.key << " is the key behind the accessor";
        }
        ++i;
    }
}

TEST(PlayerPrefsTest, ValuesSurviveARestartOnTheSameStoreFile) {
    auto file = tempStore("restart.db");
    {
        // This host is destroyed at the end of the block, before the second one opens the file, so
        // the values read below can come from the file alone.
        testsupport::TestHost host;
        useStoreFile(host, file);
        _PlayerPrefs::SetLevelNumber(5);
        _PlayerPrefs::SetL4Stars(2);
        // A stored 0 and a missing key both read as 0, so this value is checked with hasKey below.
        _PlayerPrefs::Store().setInt("ConsentSet", 0);
    }
    testsupport::TestHost host;
    useStoreFile(host, file);
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 5);
    EXPECT_EQ(_PlayerPrefs::GetL4Stars(), 2);
    EXPECT_TRUE(_PlayerPrefs::Store().hasKey("ConsentSet"));
    EXPECT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), 0);
}

struct PlayRecordTest : ::testing::Test {
    void SetUp() override { GameManager::DiscardInstance(); }
    void TearDown() override { GameManager::DiscardInstance(); }
};

TEST_F(PlayRecordTest, CreatedOnFirstUseWithItsStartingValues) {
    GameManager& a = GameManager::Instance();
    EXPECT_EQ(&a, &GameManager::Instance());
    EXPECT_FALSE(a.gameover);
    EXPECT_FALSE(a.win);
    EXPECT_EQ(a.CountForRateUs, 0);
    EXPECT_EQ(a.timeCounter, 0);
    EXPECT_EQ(a.ringsCollected, 0);
    EXPECT_EQ(a.boost, 25000);
}

TEST_F(PlayRecordTest, EachGameplaySceneResetsTheLevelFieldsButKeepsTheRateCount) {
    testsupport::TestHost host;
    host.scenes().registry().add("Level", 2, [](Host& h) { h.createObject("reset").addComponent<ResetVariables>(); });
    struct Case {
        int level;
        float boost;
    };
    // Level 6 comes again after level 7 to show that the boost is also set back down to 25000, and
    // level 1 shows that 50000 is not reserved for levels above 6.
    for (const Case& c : {Case{6, 25000}, Case{7, 50000}, Case{6, 25000}, Case{1, 50000}}) {
        GameManager& record = GameManager::Instance();
        record.gameover = true;
        record.win = true;
        record.timeCounter = 12.5f;
        record.ringsCollected = 4;
        record.CountForRateUs = 2;
        // Set before the load, because the reset picks the boost by the saved current level while
        // the scene starts.
        _PlayerPrefs::SetCurrentLevelNumber(c.level);
        host.scenes().loadScene("Level"); // a replay reloads the same scene
        EXPECT_FALSE(record.gameover);
        EXPECT_FALSE(record.win);
        EXPECT_EQ(record.timeCounter, 0);
        EXPECT_EQ(record.ringsCollected, 0);
        EXPECT_EQ(record.CountForRateUs, 2);
        EXPECT_EQ(record.boost, c.boost) << "level " << c.level;
        EXPECT_EQ(&record, &GameManager::Instance()) << "one record across scene loads";
    }
}

} // namespace
