#pragma once

#include <string>
#include <vector>

// The end of a process whose application has ended while work of its still runs on a thread of
// its own: a capture stop that outlasted the application's wait, an apps task it left behind.
// Such a thread could meet the statics' destructors half done, so the process ends at once.
namespace quitleavingwork {

// What still runs, each as the log says it; empty when nothing does.
std::vector<std::string> stillRunning();

// Ends the process with `result` when `running` is not empty, and says what still ran and what the
// end skips: the static objects' destructors and the wait for the threads leaving. A sanitized
// build checks for leaks first, which its exit would otherwise never do. Returns when `running` is
// empty.
void endIfStillRunning(int result, const std::vector<std::string>& running);

} // namespace quitleavingwork
