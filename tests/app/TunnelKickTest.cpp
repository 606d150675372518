// The connection-restart hot key: registered with an X server of the test's own (Xvfb), pressed
// through the server's test extension, and reported unavailable without a display.
#include "app/builtin/HotKeyTunnelKick.h"
#include "app/hotkey/HotKey.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QSignalSpy>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int defaultKey = 0x6000051; // Ctrl+Shift+Q
constexpr int defaultModifiers = 0x6000000;

// An X server of this test on a display number it picks itself; DISPLAY points at it meanwhile.
class OwnXServer {
public:
    OwnXServer()
    {
        int numberPipe[2];
        if (::pipe(numberPipe) != 0)
            return;
        server = ::fork();
        if (server == 0) {
            ::close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            // Without -noreset the server resets when its last client leaves, and a connection opened
            // meanwhile (the hot key re-binding on a connection of its own) is refused.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
                "320x240x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(numberPipe[1]);
        std::string number;
        char c = 0;
        while (::read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        ::close(numberPipe[0]);
        if (number.empty())
            return;
        const char* old = std::getenv("DISPLAY");
        previous = old ? old : "";
        hadPrevious = old != nullptr;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        running = true;
    }
    ~OwnXServer()
    {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        if (hadPrevious)
            ::setenv("DISPLAY", previous.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

    // Presses and releases `keysyms` in order, as a person would, through XTEST.
    bool press(std::initializer_list<KeySym> keysyms)
    {
        using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
        void* library = ::dlopen("libXtst.so.6", RTLD_NOW);
        const auto fakeKey = library ? reinterpret_cast<FakeKey>(::dlsym(library, "XTestFakeKeyEvent")) : nullptr;
        Display* display = XOpenDisplay(nullptr);
        if (!fakeKey || !display)
            return false;
        for (const KeySym sym : keysyms)
            fakeKey(display, XKeysymToKeycode(display, sym), True, 0);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            fakeKey(display, XKeysymToKeycode(display, *it), False, 0);
        XSync(display, False);
        XCloseDisplay(display);
        return true;
    }

    bool running = false;

private:
    pid_t server = -1;
    std::string previous;
    bool hadPrevious = false;
};

class NoDisplay {
public:
    NoDisplay()
    {
        if (const char* old = std::getenv("DISPLAY"))
            previous = old;
        ::unsetenv("DISPLAY");
    }
    ~NoDisplay()
    {
        if (!previous.empty())
            ::setenv("DISPLAY", previous.c_str(), 1);
    }

private:
    std::string previous;
};

// A loopback TCP connection of this process: the accepted end and the connecting end.
struct OwnConnection {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int accepted = -1;
    OwnConnection()
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        accepted = ::accept(listener, nullptr, nullptr);
    }
    ~OwnConnection()
    {
        for (const int fd : { listener, client, accepted })
            ::close(fd);
    }
};

std::string logText(const testsupport::LogCapture& log)
{
    std::string text = "log:\n";
    for (const std::string& line : log.lines())
        text += line + '\n';
    return text;
}

template <typename Predicate> bool waitFor(Predicate predicate)
{
    const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST(TunnelKickTest, WithoutADisplayTheHotKeyIsReportedUnavailable)
{
    NoDisplay none;
    testsupport::LogCapture log;
    EXPECT_FALSE(HotKey::available());
    services::HotKeyTunnelKick kick(nullptr, [] { return 0u; });
    QSignalSpy assigned(&kick, &services::HotKeyTunnelKick::key_sequence_changed);
    EXPECT_TRUE(kick.set_key_sequence(defaultKey, defaultModifiers)) << "kept while off";
    EXPECT_FALSE(kick.set_enabled(true)) << "switching on says it registered nothing";
    EXPECT_TRUE(kick.is_enabled()) << "on, with nothing registered; a later change tries again";
    EXPECT_TRUE(kick.key_description().isEmpty());
    EXPECT_EQ(assigned.count(), 0);
    EXPECT_TRUE(log.contains("Global hot keys are unavailable: no X display"));
}

TEST(TunnelKickTest, TheHotKeyRegistersAndResetsTheForegroundProcesssConnections)
{
    OwnXServer x;
    if (!x.running)
        GTEST_SKIP() << "Xvfb could not be started";
    testsupport::LogCapture log;
    int pressed = 0;
    services::HotKeyTunnelKick kick(nullptr, [&] {
        ++pressed;
        return static_cast<std::uint32_t>(::getpid());
    });
    QSignalSpy assigned(&kick, &services::HotKeyTunnelKick::key_sequence_changed);

    // A key that cannot be registered (Space) is refused with a message; nothing is assigned.
    kick.set_key_sequence(0x20, defaultModifiers);
    kick.set_enabled(true);
    EXPECT_EQ(assigned.count(), 0);
    EXPECT_TRUE(log.contains("Cannot register the restart shortcut: key code 32 "));
    EXPECT_TRUE(kick.key_description().isEmpty());

    // A function key, as the settings capture it, registers and fires.
    kick.set_key_sequence(0x01000034 /* F5 */, defaultModifiers);
    ASSERT_EQ(assigned.count(), 1) << logText(log);
    EXPECT_EQ(kick.key_description(), QKeySequence(0x01000034 | defaultModifiers).toString(QKeySequence::NativeText));
    {
        OwnConnection connection;
        ASSERT_TRUE(x.press({ XK_Control_L, XK_Shift_L, XK_F5 }));
        ASSERT_TRUE(waitFor([&] { return pressed == 1; })) << "the function key fired";
    }
    pressed = 0;

    kick.set_key_sequence(defaultKey, defaultModifiers);
    ASSERT_EQ(assigned.count(), 2) << logText(log);
    const QString ctrlShiftQ = QKeySequence(defaultKey).toString(QKeySequence::NativeText);
    EXPECT_EQ(kick.key_description(), ctrlShiftQ);
    EXPECT_EQ(assigned.at(1).at(2).toString(), ctrlShiftQ);
    EXPECT_TRUE(log.contains("Assigned new sequence for TunnelKick: " + ctrlShiftQ.toStdString()));
    kick.set_enabled(true);
    EXPECT_EQ(assigned.count(), 2) << "switched on twice, registered once";

    OwnConnection connection;
    ASSERT_GE(connection.accepted, 0);
    ASSERT_TRUE(x.press({ XK_Control_L, XK_Shift_L, XK_Q }));
    ASSERT_TRUE(waitFor([&] { return pressed == 1; })) << "the hot key fired";
    const bool reset = log.contains("[TunnelKick] Closed TCP-connection");
    const bool denied = log.contains("Denied to modify TCP-tables of another processes");
    EXPECT_TRUE(reset || denied) << "the process's own IPv4 TCP entries were tried";

    // Q alone, or the combination it had before, no longer fires after a change to Ctrl+Alt+Q
    // (a key code with no modifiers takes Ctrl+Alt).
    kick.set_key_sequence(0x51, 0);
    ASSERT_EQ(assigned.count(), 3) << logText(log);
    EXPECT_EQ(kick.key_description(), QKeySequence(0xc000051).toString(QKeySequence::NativeText));
    ASSERT_TRUE(x.press({ XK_Control_L, XK_Shift_L, XK_Q }));
    ASSERT_TRUE(x.press({ XK_Control_L, XK_Alt_L, XK_Q }));
    ASSERT_TRUE(waitFor([&] { return pressed == 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(pressed, 2) << "the old combination was released";

    kick.set_enabled(false);
    EXPECT_TRUE(kick.key_description().isEmpty());
}

// A change to a combination another program holds is refused: the earlier combination stays
// registered under the id the kick listens for, still fires, and is the one described.
TEST(TunnelKickTest, ARefusedChangeKeepsTheEarlierShortcut)
{
    OwnXServer x;
    if (!x.running)
        GTEST_SKIP() << "Xvfb could not be started";
    testsupport::LogCapture log;
    int pressed = 0;
    services::HotKeyTunnelKick kick(nullptr, [&] {
        ++pressed;
        return 0u;
    });
    ASSERT_TRUE(kick.set_key_sequence(defaultKey, defaultModifiers));
    ASSERT_TRUE(kick.set_enabled(true)) << logText(log);
    const QString before = kick.key_description();
    HotKey holder;
    ASSERT_NE(holder.bind(HotKey::modControl | HotKey::modShift, 'W'), 0);

    EXPECT_FALSE(kick.set_key_sequence(0x6000057 /* Ctrl+Shift+W */, defaultModifiers));
    EXPECT_EQ(kick.key_description(), before);
    ASSERT_TRUE(x.press({ XK_Control_L, XK_Shift_L, XK_Q }));
    ASSERT_TRUE(waitFor([&] { return pressed == 1; })) << "the earlier combination still fires\n" << logText(log);
    EXPECT_TRUE(kick.set_key_sequence(0x400004b /* Ctrl+K */, 0x4000000)) << "a free combination is taken";
}

// Global hot keys themselves: one id per registration, never reused; the same combination again
// costs nothing; a combination another client holds fails and gives the earlier one back.
TEST(HotKeyTest, idsAreFreshAndAFailedRebindRestoresTheEarlierCombination)
{
    OwnXServer x;
    if (!x.running)
        GTEST_SKIP() << "Xvfb could not be started";
    testsupport::LogCapture log;
    constexpr unsigned ctrlShift = HotKey::modControl | HotKey::modShift;
    HotKey holder;
    HotKey user;
    const int held = holder.bind(ctrlShift, 'Q');
    ASSERT_NE(held, 0);
    EXPECT_EQ(holder.bind(ctrlShift, 'Q'), held) << "the same combination again";
    EXPECT_EQ(log.matching("Registered HotKey #").size(), 1u);

    const int first = user.bind(ctrlShift, 'W');
    ASSERT_GT(first, held);
    // Q is the holder's: the user's rebind fails and W is registered again, under the id the
    // user still holds.
    EXPECT_EQ(user.bind(ctrlShift, 'Q'), 0);
    EXPECT_TRUE(log.contains("Unregistered HotKey #" + std::to_string(first)));
    EXPECT_TRUE(log.contains("Failed to rebind to hot key {6, 81}"));
    HotKey third;
    EXPECT_EQ(third.bind(ctrlShift, 'W'), 0) << "W is the user's again";
    QSignalSpy fired(&user, &HotKey::activated);
    ASSERT_TRUE(x.press({ XK_Control_L, XK_Shift_L, XK_W }));
    ASSERT_TRUE(waitFor([&] { return fired.count() == 1; })) << "the restored combination fires";
    EXPECT_EQ(fired.at(0).at(0).toInt(), first) << "with the id its caller kept";
    // A later bind takes a fresh id even for the user's own earlier combination.
    const int again = user.bind(ctrlShift, 'E');
    EXPECT_GT(again, first + 1);
}

} // namespace
