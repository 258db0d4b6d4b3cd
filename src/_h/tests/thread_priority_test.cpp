/*
 * Checks that set_this_thread_priority sets the scheduling policy and nice value of the calling
 * thread only, and that threads it later starts inherit the policy. Each priority is applied on a
 * fresh thread, and the test's own thread must still be SCHED_OTHER at nice 0 afterwards.
 */
#include "thread_priority.h"

#include <gtest/gtest.h>

#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Seen {
    // These defaults are not valid policies or nice values, so a field that is never filled in
    // fails its check.
    int policy = -1;
    int nice = -100;
    int started_policy = -1;  // of a thread the set thread starts
};

// What a thread set to the priority, and a thread it starts, run with; the
// test's own thread is left as it was.
Seen seen_with(ThreadPriority priority)
{
    Seen seen;
    std::thread([&] {
        set_this_thread_priority(priority);
        sched_param param{};
        pthread_getschedparam(pthread_self(), &seen.policy, &param);
        // getpriority with the kernel thread id reads that single thread's nice value, not the
        // process's.
        seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        std::thread([&] { pthread_getschedparam(pthread_self(), &seen.started_policy, &param); }).join();
    }).join();
    return seen;
}

}  // namespace

TEST(ThreadPriorityTest, EachSettingIsTheCallingThreadsAndItsNewThreadsAlone)
{
    const struct {
        ThreadPriority priority;
        int policy;
        int nice;
    } cases[] = {
        {ThreadPriority::below_window, SCHED_BATCH, 10},
        {ThreadPriority::lowest, SCHED_OTHER, 19},
        {ThreadPriority::when_idle, SCHED_IDLE, 0},
    };
    const int own_nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    // The expected nice values are absolute, so they only hold when the test starts from nice 0.
    if (own_nice != 0)
        GTEST_SKIP() << "the nice values set are absolute; this test runs at nice " << own_nice;
    for (const auto& expected : cases) {
        const Seen seen = seen_with(expected.priority);
        EXPECT_EQ(seen.policy, expected.policy);
        EXPECT_EQ(seen.nice, expected.nice);
        EXPECT_EQ(seen.started_policy, expected.policy) << "threads it starts inherit it";
    }
    int policy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    EXPECT_EQ(policy, SCHED_OTHER);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), 0);
}
