/*
 * Checks that jobs run one at a time in the order submitted, on a single thread that is not the
 * caller's, and that destroying the worker lets the running job finish but drops those still
 * queued.
 */
#include "engine/platform/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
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
        // Destroying the worker drops jobs that have not started, so the last job must have
        // signalled before the block ends.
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
            // Keeps the only worker thread busy, so the three later jobs are still queued when the
            // worker is destroyed.
            std::this_thread::sleep_for(200ms);
            firstFinished = true;
        });
        for (int i = 0; i < 3; ++i)
            worker.submit([&] { ++laterRan; });
        ASSERT_EQ(firstStarted.get_future().wait_for(10s), std::future_status::ready);
    }
    EXPECT_TRUE(firstFinished) << "the running job was not cut off";
    EXPECT_EQ(laterRan, 0) << "jobs not started are dropped";
}

} // namespace
