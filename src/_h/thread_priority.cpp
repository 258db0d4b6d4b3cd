/*
 * Maps each ThreadPriority to a Linux scheduling policy and nice value and applies them to the
 * calling thread; on other systems the call does nothing.
 */
#include "thread_priority.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void set_this_thread_priority(ThreadPriority priority)
{
#if defined(__linux__)
    int policy = SCHED_OTHER;
    int nice = 0;
    switch (priority) {
    case ThreadPriority::below_window:
        policy = SCHED_BATCH;
        nice = 10;
        break;
    case ThreadPriority::lowest:
        nice = 19;
        break;
    case ThreadPriority::when_idle:
        policy = SCHED_IDLE;
        break;
    }
    // On Linux the nice value belongs to the thread, not the process.
    if (nice != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
    if (policy != SCHED_OTHER) {
        // SCHED_BATCH and SCHED_IDLE take only a static priority of zero, which the zero-filled
        // parameter gives.
        sched_param param{};
        pthread_setschedparam(pthread_self(), policy, &param);
    }
#else
    (void)priority;
#endif
}
