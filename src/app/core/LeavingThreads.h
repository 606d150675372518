#pragma once

#include <chrono>

// Qt waits for the end of a pooled thread's work, not of the thread: those its pools ended with
// the application are still leaving as it returns, and what Qt keeps for each is freed in their
// last steps (a process that ended meanwhile left it unfreed: leaks at exit under load). Waits,
// bounded, until no thread is left but the calling one and the D-Bus thread that Qt keeps to the
// program's end once its tray or its network information has used a bus.
void awaitLeavingThreads(std::chrono::milliseconds bound);
