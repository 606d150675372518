#pragma once

#include <chrono>

// Periods of a client runtime (ClientBase); tests shorten them. Exceptions that escape the event
// loop: the first few re-run it at once, further ones pause (doubling from `firstPause` up to
// `longestPause`), and after `maxFailures` within `window` of each other the I/O thread gives
// up: the runtime then counts as stopping and the thread ends. A waiting `runAndWait` logs once
// per `waitSlice`.
struct RuntimeTuning {
    int maxFailures = 20;
    int restartsWithoutPause = 3;
    std::chrono::milliseconds window { 10'000 };
    std::chrono::milliseconds firstPause { 10 };
    std::chrono::milliseconds longestPause { 1'000 };
    std::chrono::milliseconds waitSlice { 1'000 };
};
