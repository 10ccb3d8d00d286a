#include "engine/core/Log.h"
#include "engine/platform/StorageSync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;
using engine::StorageSync;

namespace {

// The storage is written asynchronously: a test plays the browser, ending each sync when it chooses and
// noting which commits the data folder held when each sync began (what that sync writes).
class StorageSyncTest : public testing::Test {
protected:
    StorageSyncTest() {
        Log::setEcho(false);
        Log::clear();
    }
    void commit() {
        ++commits;
        sync.request();
    }
    int commits = 0;
    std::vector<int> writtenUpTo;
    StorageSync* immediateSync = nullptr;
    StorageSync sync{[this] { writtenUpTo.push_back(commits); }};
};

TEST_F(StorageSyncTest, CommitsDuringASyncAreFoldedIntoOneMoreAfterIt) {
    commit();
    EXPECT_TRUE(sync.running());
    for (int i = 0; i < 5; ++i) commit();
    EXPECT_EQ(sync.started(), 1) << "never a second sync while one runs";
    EXPECT_TRUE(sync.queued());
    sync.finished(true);
    EXPECT_EQ(sync.started(), 2) << "the five commits share one sync";
    EXPECT_FALSE(sync.queued());
    sync.finished(true);
    EXPECT_FALSE(sync.running());
    ASSERT_EQ(writtenUpTo, (std::vector<int>{1, 6})) << "the last commit reached the storage";

    commit();
    EXPECT_EQ(writtenUpTo.back(), 7) << "an idle sync starts at once";
    sync.finished(true);
    sync.finished(true);
    EXPECT_EQ(sync.started(), 3) << "a stray end starts nothing";
}

// A browser may refuse at once (no storage at all), inside the call that starts the sync.
TEST_F(StorageSyncTest, ASyncThatEndsInsideItsStartLeavesTheQueueConsistent) {
    StorageSync immediate([&] {
        writtenUpTo.push_back(commits);
        immediateSync->finished(false, "IndexedDB is missing");
    });
    immediateSync = &immediate;
    for (int i = 0; i < 3; ++i) {
        ++commits;
        immediate.request();
    }
    EXPECT_EQ(immediate.started(), 3);
    EXPECT_FALSE(immediate.running());
    EXPECT_FALSE(immediate.queued());
    EXPECT_EQ(immediate.takeFirstFailure(), "IndexedDB is missing");
}

TEST_F(StorageSyncTest, TheFirstFailureIsHandedOutOnceAndRecoveryIsLogged) {
    EXPECT_EQ(sync.takeFirstFailure(), std::nullopt);
    commit();
    sync.finished(false, "QuotaExceededError");
    EXPECT_FALSE(sync.saving());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "QuotaExceededError"));
    commit();
    sync.finished(false, "the quota again");
    EXPECT_EQ(sync.takeFirstFailure(), "QuotaExceededError");
    EXPECT_EQ(sync.takeFirstFailure(), std::nullopt) << "the player is told once";
    EXPECT_FALSE(Log::contains(LogLevel::Error, "the quota again")) << "one error line per outage";

    commit();
    sync.finished(true);
    EXPECT_TRUE(sync.saving());
    EXPECT_TRUE(Log::contains(LogLevel::Info, "saved again"));
    commit();
    sync.finished(false, "closed");
    EXPECT_EQ(sync.takeFirstFailure(), std::nullopt) << "a second outage is only logged";
    EXPECT_TRUE(Log::contains(LogLevel::Error, "closed"));
}

} // namespace
