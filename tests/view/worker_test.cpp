// The worker thread: the job away from the user-interface thread, its end back on it, only
// from the event loop, and never to a receiver that has gone.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "platform/worker.h"

// Wait covers only the job; the end callback still needs a pass of the event loop. Both callbacks
// write to locals by reference, which holds because they have run before the test returns.
TEST(ThreadWorkerTest, JobRunsOnItsOwnThreadAndItsEndComesFromTheEventLoop) {
    QObject receiver;
    ThreadWorker worker;
    std::thread::id jobThread;
    std::thread::id finishedThread;
    worker.Start([&] { jobThread = std::this_thread::get_id(); }, &receiver,
                 [&] { finishedThread = std::this_thread::get_id(); });
    worker.Wait();
    EXPECT_NE(jobThread, std::this_thread::get_id());
    // A default-constructed id belongs to no thread, so equality here shows that the callback has
    // not run.
    EXPECT_EQ(finishedThread, std::thread::id()) << "the end came before the loop ran";
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedThread, std::this_thread::get_id());
}

TEST(ThreadWorkerTest, NextJobWaitsForTheOneRunningAndEndsComeInOrder) {
    QObject receiver;
    ThreadWorker worker;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<int> ends;
    for (int job = 0; job < 3; ++job) {
        // The loop variable is captured by value in the end callback, since all three callbacks
        // run after the loop is over.
        worker.Start(
            [&] {
                // The increment and its result are one atomic step, so a second job entering
                // during the sleep of the first sees 2.
                if (++running > 1) overlapped = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --running;
            },
            &receiver, [&ends, job] { ends.push_back(job); });
    }
    worker.Wait();
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(ends, (std::vector<int>{0, 1, 2}));
}

TEST(ThreadWorkerTest, EndOfAJobIsDroppedWhenItsReceiverHasGone) {
    auto receiver = std::make_unique<QObject>();
    ThreadWorker worker;
    bool finished = false;
    worker.Start([] {}, receiver.get(), [&] { finished = true; });
    worker.Wait();
    // The receiver goes after the job has ended but before its callback is delivered, which is the
    // gap this test is about.
    receiver.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
}
