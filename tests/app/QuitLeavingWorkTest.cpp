// The end of a process whose work still runs after its application: each case runs in a child
// process, which ends as the program's would.
#include "app/QuitLeavingWork.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAKS_ARE_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LEAKS_ARE_CHECKED 1
#endif

namespace {

// Says so when the statics' destructors run, which an end at once skips.
struct SaysWhenDestroyed {
    ~SaysWhenDestroyed() { std::fprintf(stderr, "a static object destroyed\n"); }
};

[[noreturn]] void quit(int result, const std::vector<std::string>& running)
{
    static SaysWhenDestroyed kept;
    (void)kept;
    quitleavingwork::endIfStillRunning(result, running);
    std::exit(0);
}

TEST(QuitLeavingWork, EndsAtOnceWithTheResultAndSaysWhatRanAndWhatItSkipped)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string skipped = " on a thread of its own; the static objects' destructors and the wait for the "
                                "threads leaving are skipped";
    struct Case {
        const char* name;
        int result;
        std::vector<std::string> running;
        // The whole end of the child's error output.
        std::string ending;
    };
    const Case cases[] = {
        { "nothing runs: an ordinary exit", 3, {}, "a static object destroyed\n$" },
        { "a capture engine's stop", 3, { "a capture engine's stop" },
            "Ending at once with exit code 3: a capture engine's stop still runs" + skipped },
        { "both", 4, { "a capture engine's stop", "an apps task" },
            "Ending at once with exit code 4: a capture engine's stop and an apps task still run" + skipped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = c.running.empty() ? 0 : c.result;
        std::string ending = c.ending;
        if (!c.running.empty()) {
#ifdef LEAKS_ARE_CHECKED
            ending += " [(]the leak check runs now[)]";
#endif
            // Nothing after it: the statics' destructors did not run.
            ending += "\n$";
        }
        EXPECT_EXIT(quit(c.result, c.running), testing::ExitedWithCode(code), ending);
    }
}

#ifdef LEAKS_ARE_CHECKED
// A block of our own that nothing points to once its thread has ended.
__attribute__((noinline)) void plantALeakOfOurs()
{
    static char* volatile block;
    block = new char[4096];
    block[0] = 1;
    block = nullptr;
}

TEST(QuitLeavingWork, ASanitizedEndAtOnceReportsTheProgramsOwnLeaks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto leaked = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 3; };
    EXPECT_EXIT(
        {
            std::thread(plantALeakOfOurs).join();
            quit(3, { "an apps task" });
        },
        leaked, "LeakSanitizer: detected memory leaks(.|\n)*plantALeakOfOurs");
}
#endif

} // namespace
