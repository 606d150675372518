#pragma once

// Stops chosen threads of this process where they wait, as a stopped process (SIGSTOP, a
// debugger) stops all of its own, and lets them go on: each is sent a signal of its own whose
// handler waits until the thaw. A thread is stopped only while it sleeps (waiting on a socket, a
// timer or a lock), so it holds nothing another thread of the test needs meanwhile; what it
// waited for is then seen late, as after SIGCONT (a wait it was in may end early, EINTR).
//
// The thread that freezes (the test's) goes on; a test that stands for a client whose GUI thread
// stops too does not run its event loop until the thaw. A whole client in the test's process is
// stopped as every thread but those of the other programs it stands beside (`Pick::AllBut`).
//
//     ThreadFreezer freezer({ "nf-broker", "client-io" });
//     ASSERT_TRUE(freezer.freeze());
//     ... // what a program sees of a stopped client
//     freezer.thaw();

#include "support/TestSupport.h"

#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ThreadFreezer {
public:
    // Which threads the names pick: those named so, or every thread but those.
    enum class Pick { Named, AllBut };

    // Threads whose names (/proc/self/task/N/comm) start with one of `prefixes` (or every other
    // thread).
    explicit ThreadFreezer(std::vector<std::string> prefixes, Pick pick = Pick::Named)
        : prefixes(std::move(prefixes))
        , spare(pick == Pick::AllBut)
    {
        struct sigaction action { };
        action.sa_handler = &ThreadFreezer::hold;
        action.sa_flags = SA_RESTART;
        sigfillset(&action.sa_mask);
        ::sigaction(signal(), &action, nullptr);
    }
    ~ThreadFreezer() { thaw(); }
    ThreadFreezer(const ThreadFreezer&) = delete;
    ThreadFreezer& operator=(const ThreadFreezer&) = delete;

    // Stops every such thread once it sleeps; false when none was found, or one did not sleep or
    // did not stop within `wait`.
    bool freeze(std::chrono::milliseconds wait = testsupport::walkStepBound)
    {
        gate().store(1);
        const auto deadline = std::chrono::steady_clock::now() + wait;
        int sent = 0;
        // Until no thread is left to stop: one that is running may start another meanwhile.
        std::vector<int> signalled;
        for (auto left = threads(); !left.empty(); left = threads()) {
            std::erase_if(
                left, [&](int tid) { return std::find(signalled.begin(), signalled.end(), tid) != signalled.end(); });
            if (left.empty())
                break;
            for (const int tid : left) {
                while (!sleeping(tid)) {
                    if (std::chrono::steady_clock::now() > deadline)
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                signalled.push_back(tid);
                if (::syscall(SYS_tgkill, ::getpid(), tid, signal()) == 0)
                    ++sent;
            }
        }
        while (held().load() < sent) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frozen = sent;
        return sent > 0;
    }

    // Lets them go on, and waits until each has.
    void thaw()
    {
        gate().store(0);
        ::syscall(SYS_futex, gateWord(), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
        while (held().load() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frozen = 0;
    }

    int count() const { return frozen; }

private:
    static int signal() { return SIGRTMIN + 6; }
    static int* gateWord()
    {
        static int word = 0;
        return &word;
    }
    static std::atomic_ref<int> gate() { return std::atomic_ref<int>(*gateWord()); }
    static std::atomic<int>& held()
    {
        static std::atomic<int> count { 0 };
        return count;
    }
    // Async-signal-safe: atomics and the futex system call only.
    static void hold(int)
    {
        const int saved = errno;
        held().fetch_add(1);
        while (gate().load() == 1)
            ::syscall(SYS_futex, gateWord(), FUTEX_WAIT_PRIVATE, 1, nullptr, nullptr, 0);
        held().fetch_sub(1);
        errno = saved;
    }

    std::vector<int> threads() const
    {
        std::vector<int> found;
        DIR* tasks = ::opendir("/proc/self/task");
        if (!tasks)
            return found;
        const int self = static_cast<int>(::syscall(SYS_gettid));
        while (const dirent* entry = ::readdir(tasks)) {
            const int tid = std::atoi(entry->d_name);
            if (tid <= 0 || tid == self)
                continue;
            std::string name;
            std::getline(std::ifstream("/proc/self/task/" + std::to_string(tid) + "/comm"), name);
            const bool named = std::any_of(prefixes.begin(), prefixes.end(),
                [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
            if (named != spare)
                found.push_back(tid);
        }
        ::closedir(tasks);
        return found;
    }
    // The thread's state in /proc: S (sleeping in the kernel), or gone.
    static bool sleeping(int tid)
    {
        std::string stat;
        std::getline(std::ifstream("/proc/self/task/" + std::to_string(tid) + "/stat"), stat);
        const auto end = stat.rfind(')');
        return end == std::string::npos || (end + 2 < stat.size() && stat[end + 2] == 'S');
    }

    std::vector<std::string> prefixes;
    bool spare = false;
    int frozen = 0;
};

} // namespace testsupport
