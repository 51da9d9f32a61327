#include "BackgroundPassCounter.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace {

// The first processor this process may run on.
int firstAllowedProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            return cpu;
    return -1;
}

bool pinToProcessor(int cpu)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0;
}

// Threads sharing one processor ask for passes in bursts; whoever is told
// to start one runs it at once, over and over while it is asked to. On one
// processor a thread is taken off at any instruction, between any two steps
// of a request or of the end of a pass. After every burst no pass runs, so
// the counter must be idle again: one left at 1 or 2 would start no pass
// ever again.
TEST(BackgroundPassCounter, BurstsOfRequestsOnOneProcessorAlwaysLeaveItIdle)
{
    const int cpu = firstAllowedProcessor();
    ASSERT_GE(cpu, 0);
    constexpr int kBursts = 150;
    constexpr int kThreads = 4;
    constexpr int kRequests = 50000;
    BackgroundPassCounter counter;
    for (int burst = 0; burst < kBursts; ++burst) {
        std::vector<std::thread> threads;
        std::atomic<int> pinned = 0;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                pinned += pinToProcessor(cpu) ? 1 : 0;
                for (int i = 0; i < kRequests; ++i) {
                    if (!counter.request())
                        continue;
                    do {
                        for (int step = 0; step < 4 && counter.runGoesOn(); ++step)
                            std::atomic_signal_fence(std::memory_order_seq_cst);
                    } while (counter.finishRun());
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        ASSERT_EQ(pinned.load(), kThreads);
        ASSERT_EQ(counter.value(), 0) << "stuck after burst " << burst;
        // A request after the burst starts a pass, which ends.
        ASSERT_TRUE(counter.request());
        EXPECT_FALSE(counter.finishRun());
    }
}

TEST(BackgroundPassCounter, ARequestDuringAPassRunsItOnceMore)
{
    BackgroundPassCounter counter;
    counter.askAgain();
    EXPECT_EQ(counter.value(), 0) << "asking again starts nothing";
    ASSERT_TRUE(counter.request());
    EXPECT_TRUE(counter.runGoesOn());
    EXPECT_FALSE(counter.request());
    EXPECT_FALSE(counter.request());
    EXPECT_FALSE(counter.runGoesOn());
    EXPECT_TRUE(counter.finishRun());
    EXPECT_TRUE(counter.runGoesOn());
    counter.askAgain();
    EXPECT_TRUE(counter.finishRun());
    EXPECT_FALSE(counter.finishRun());
    EXPECT_EQ(counter.value(), 0);
}

} // namespace
