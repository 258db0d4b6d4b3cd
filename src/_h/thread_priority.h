// How much a thread of ours asks of the processors beside the window's
// thread. A call sets the calling thread, and the threads it starts later
// inherit the setting; where the system has no such setting it does nothing.
#pragma once

enum class ThreadPriority {
    // Gives way to the window when the processors are busy, and as a batch
    // thread is never run ahead of the window when the window wakes it.
    below_window,
    // Gives way to anything else that wants the processor, yet still moves
    // on a machine kept busy.
    lowest,
    // Runs only on a processor nothing else wants: whatever wakes takes the
    // processor from it at once.
    when_idle,
};

void set_this_thread_priority(ThreadPriority priority);
