/*
 * Checks a worker that runs submitted jobs one after another on a thread of its own. Each test
 * keeps its results in locals declared before an inner scope that holds the worker, so the worker
 * is destroyed before those locals are read or go away. Promises, waited on for at most ten
 * seconds, tell the test how far the jobs have come, so a stuck worker fails the test instead of
 * hanging it there.
 */
#include "engine/platform/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::BackgroundWorker;
using namespace std::chrono_literals;

namespace {

TEST(BackgroundWorker, RunsJobsInOrderOffTheCallingThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::promise<void> allDone;
    {
        BackgroundWorker worker;
        for (int i = 0; i < 5; ++i)
            worker.submit([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
                if (i == 4) allDone.set_value();
            });
        ASSERT_EQ(allDone.get_future().wait_for(10s), std::future_status::ready);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads.front()) << "one worker thread";
    }
}

TEST(BackgroundWorker, GoingAwayWaitsForTheRunningJobAndDropsTheRest) {
    std::atomic<bool> firstFinished = false;
    std::atomic<int> laterRan = 0;
    std::promise<void> firstStarted;
    {
        BackgroundWorker worker;
        worker.submit([&] {
            firstStarted.set_value();
            // The sleep keeps this job running while the three others are queued and the scope
            // ends, so the destructor meets one running job and three waiting ones.
            std::this_thread::sleep_for(200ms);
            firstFinished = true;
        });
        for (int i = 0; i < 3; ++i)
            worker.submit([&] { ++laterRan; });
        // Without this wait the worker could go away before the first job starts and drop it too,
        // and firstFinished would stay false.
        ASSERT_EQ(firstStarted.get_future().wait_for(10s), std::future_status::ready);
    }
    EXPECT_TRUE(firstFinished) << "the running job was not cut off";
    EXPECT_EQ(laterRan, 0) << "jobs not started are dropped";
}

// A job that throws ends as a failure with its reason, on the worker, and the jobs after it still run.
TEST(BackgroundWorker, AJobThatThrowsReportsWhyAndTheWorkerGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> job;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"out of memory", [] { throw std::bad_alloc(); }, "bad_alloc"},
        {"a standard exception", [] { throw std::runtime_error("the picture is cursed"); },
         "the picture is cursed"},
        {"something else", [] { throw 42; }, "unknown kind"},
    };
    std::mutex mutex;
    std::vector<std::string> reasons;
    std::vector<std::thread::id> reportedOn;
    std::promise<void> afterwards;
    {
        BackgroundWorker worker;
        for (const Case& c : cases)
            worker.submit(c.job, [&](const std::string& reason) {
                std::lock_guard lock(mutex);
                reasons.push_back(reason);
                reportedOn.push_back(std::this_thread::get_id());
            });
        // Submitted without a failure callback: the exception must not end the worker, and reasons
        // must still hold just the three entries of the cases.
        worker.submit([] { throw std::runtime_error("and no one listens"); });
        // Jobs run in order, so once this one runs, the four throwing jobs before it are over.
        worker.submit([&] { afterwards.set_value(); });
        ASSERT_EQ(afterwards.get_future().wait_for(10s), std::future_status::ready) << "the worker went on";
    }
    ASSERT_EQ(reasons.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NE(reasons[i].find(cases[i].reason), std::string::npos) << reasons[i];
        EXPECT_NE(reportedOn[i], std::this_thread::get_id());
    }
}

} // namespace
