#pragma once

// What the path table (BoostedPathTest.cpp) reads around the client: a far end of the test's own
// that stamps each datagram as the kernel received it, the client's CPU apart from the programs
// that share its process, and what the window's pages say of the game.

#include "BoostedGameFixture.h"
#include "WindowUser.h"

#include <sys/resource.h>
#include <time.h>

#include <condition_variable>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sstream>

namespace lifecycletest {

using PathClock = std::chrono::steady_clock;

// The threads of this process that are not the client's: the local service's (a program of its
// own in the world) and the far end's. A client frozen as a whole stops every other thread.
inline const std::vector<std::string> kOtherPrograms { "relay-", "service-", "far-end" };

// A UDP echo on the final server's address that keeps, for each datagram of the pace program,
// its number, the game's send stamp, the kernel's receive stamp and the bridge that brought it
// (0: it came directly).
class FarEnd {
public:
    struct Arrival {
        std::uint64_t sequence = 0;
        PathClock::time_point sent;
        PathClock::time_point arrived;
        libbrevano::BridgeServerID bridge = 0;
    };

    explicit FarEnd(std::map<std::uint32_t, libbrevano::BridgeServerID> bridges)
        : bridgeAt(std::move(bridges))
    {
        open(0);
    }
    ~FarEnd() { close(); }

    bool listening() const { return fd >= 0; }
    std::uint16_t port() const { return boundPort; }

    // Closes its port (what the game sends is answered by the system's port unreachable), and
    // opens the same one again.
    void close()
    {
        if (reader.joinable()) {
            stopping = true;
            reader.join();
            stopping = false;
        }
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void reopen() { open(boundPort); }

    std::vector<Arrival> arrivals() const
    {
        std::lock_guard lock(mutex);
        return seen;
    }
    // Datagrams that came without the kernel's receive stamp.
    std::size_t unstamped() const { return withoutStamp.load(); }

    // Waits, without running an event loop (the client's GUI thread may be the one stopped), until
    // `enough` holds of the arrivals.
    bool waitFor(const std::function<bool(const std::vector<Arrival>&)>& enough)
    {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, testsupport::walkStepBound, [&] { return enough(seen); });
    }

private:
    void open(std::uint16_t port)
    {
        // Kept from the programs the test starts, which would hold the port open.
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "192.168.77.17", &address.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        reader = std::thread([this] { read(); });
    }

    // The kernel stamps on the system's clock; the game on the steady one. The two are read
    // together to carry the stamp over.
    static PathClock::time_point steadyOf(const timespec& stamp)
    {
        timespec wall {};
        ::clock_gettime(CLOCK_REALTIME, &wall);
        const auto now = PathClock::now();
        const auto ago
            = std::chrono::seconds(wall.tv_sec - stamp.tv_sec) + std::chrono::nanoseconds(wall.tv_nsec - stamp.tv_nsec);
        return now - std::chrono::duration_cast<PathClock::duration>(ago);
    }

    void read()
    {
        ::pthread_setname_np(::pthread_self(), "far-end");
        char buffer[2048];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        while (!stopping.load()) {
            pollfd readable { fd, POLLIN, 0 };
            if (::poll(&readable, 1, 20) <= 0)
                continue;
            sockaddr_in from {};
            iovec part { buffer, sizeof buffer };
            msghdr message {};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const auto n = ::recvmsg(fd, &message, 0);
            if (n <= 0)
                continue;
            ::sendto(
                fd, buffer, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), message.msg_namelen);
            std::optional<timespec> received;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp {};
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    received = stamp;
                }
            // The pace program's datagrams carry their number and their send time on the steady
            // clock; its warm-up datagram carries neither.
            struct {
                std::uint64_t sequence;
                std::int64_t sentNs;
            } stamp {};
            if (static_cast<std::size_t>(n) < sizeof stamp)
                continue;
            if (!received) {
                ++withoutStamp;
                continue;
            }
            std::memcpy(&stamp, buffer, sizeof stamp);
            const auto bridge = bridgeAt.find(ntohl(from.sin_addr.s_addr));
            std::lock_guard lock(mutex);
            seen.push_back({ stamp.sequence, PathClock::time_point(PathClock::duration(stamp.sentNs)),
                steadyOf(*received), bridge == bridgeAt.end() ? 0 : bridge->second });
            arrived.notify_all();
        }
    }

    const std::map<std::uint32_t, libbrevano::BridgeServerID> bridgeAt;
    int fd = -1;
    std::uint16_t boundPort = 0;
    std::atomic<bool> stopping { false };
    std::atomic<std::size_t> withoutStamp { 0 };
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Arrival> seen;
};

// Arrivals sent at `from` or later that satisfy `which`.
inline std::size_t countSentSince(const std::vector<FarEnd::Arrival>& arrivals, PathClock::time_point from,
    const std::function<bool(const FarEnd::Arrival&)>& which)
{
    return static_cast<std::size_t>(std::count_if(
        arrivals.begin(), arrivals.end(), [&](const FarEnd::Arrival& a) { return a.sent >= from && which(a); }));
}

inline bool direct(const FarEnd::Arrival& a)
{
    return a.bridge == 0;
}
inline bool bridged(const FarEnd::Arrival& a)
{
    return a.bridge != 0;
}

// The CPU time the client's threads took since this was made, read from /proc (which counts in
// the kernel's ticks): the process's, less what the threads of the programs beside it took; and
// of that, its GUI thread's (the test's own, which draws the window).
class ClientCpu {
public:
    ClientCpu()
        : start(now())
    {
    }

    struct Taken {
        std::chrono::milliseconds client;
        std::chrono::milliseconds gui;
    };
    Taken taken() const
    {
        const auto end = now();
        return { end.client - start.client, end.gui - start.gui };
    }

private:
    static Taken now()
    {
        rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return std::chrono::milliseconds(t.tv_sec * 1000 + t.tv_usec / 1000); };
        Taken taken { ms(usage.ru_utime) + ms(usage.ru_stime), {} };
        const long perSecond = ::sysconf(_SC_CLK_TCK);
        const auto ticks = [&](const std::string& task) {
            // The fields after the name: utime is the 14th, stime the 15th.
            std::string stat;
            std::getline(std::ifstream(task + "/stat"), stat);
            std::istringstream fields(stat.substr(std::min(stat.size(), stat.rfind(')') + 2)));
            std::string field;
            long long sum = 0;
            for (int i = 3; i <= 15 && fields >> field; ++i)
                if (i >= 14)
                    sum += std::stoll(field);
            return std::chrono::milliseconds(sum * 1000 / perSecond);
        };
        const std::string gui = std::to_string(::getpid());
        DIR* tasks = ::opendir("/proc/self/task");
        while (const dirent* entry = tasks ? ::readdir(tasks) : nullptr) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = std::string("/proc/self/task/") + entry->d_name;
            std::string name;
            std::getline(std::ifstream(task + "/comm"), name);
            if (entry->d_name == gui)
                taken.gui = ticks(task);
            else if (std::any_of(kOtherPrograms.begin(), kOtherPrograms.end(),
                         [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; }))
                taken.client -= ticks(task);
        }
        if (tasks)
            ::closedir(tasks);
        return taken;
    }

    const Taken start;
};

// What the window says of the game's path, page by page as a person reads it: home's switch, the
// game page's state (its line, its dot, its buttons, its empty state, as the QML tables read
// them), the game's card on the connection page; and the states those read
// (AppController.directApps, the apps model's goesDirectly). Each check waits `bound` at most for
// its page to agree. GUI thread.
class PathPages {
public:
    PathPages(QQuickWindow* window, BrevanoApp& app, services::AppsModel& model, int game)
        : window(window)
        , user(window)
        , app(app)
        , model(model)
        , game(game)
    {
    }

    // What said otherwise by `deadline` (empty when all agreed) that the game goes directly
    // (`direct`) or through a bridge: the states, and the game page as it is shown, opened at an
    // earlier step and kept; read at a switch, against the moment the far end saw it.
    std::vector<std::string> followedBy(bool direct, PathClock::time_point deadline)
    {
        std::vector<std::string> wrong;
        const auto says = [&](const std::string& what, const std::function<bool()>& agrees) {
            const auto left = std::max(PathClock::duration::zero(), deadline - PathClock::now());
            if (!testsupport::waitUntil(agrees, std::chrono::duration_cast<std::chrono::milliseconds>(left)))
                wrong.push_back(what + " (" + shown().toStdString() + ")");
        };
        says("AppController.directApps", [&] { return screensCallDirect() == direct; });
        says("the application's directApps", [&] { return app.directApps().contains(game) == direct; });
        says("the apps model's goesDirectly", [&] { return model.goesDirectly(game) == direct; });
        if (currentPage() == QLatin1String("GamePage"))
            says("the game page opened before", [&] { return gamePageSays(direct); });
        return wrong;
    }

    // What said otherwise within `bound` of each page opened anew: home's switch, the game's card on
    // the connection page and the game page, which stays shown for the next step. How long a page
    // takes to open is no part of it: a loaded machine's GUI thread may take longer than the bound.
    std::vector<std::string> disagreeing(bool direct, std::chrono::milliseconds bound)
    {
        std::vector<std::string> wrong = followedBy(direct, PathClock::now() + bound);
        const QString directly = QStringLiteral("Direct connection");
        const auto says = [&](const std::string& what, const std::function<bool()>& agrees) {
            if (!testsupport::waitUntil(agrees, bound))
                wrong.push_back(what + " (" + shown().toStdString() + ")");
        };
        if (open("views/HomePage/HomePage.qml", "HomePage", testsupport::walkStepBound))
            says("home's switch",
                [&] { return text("proxySwitch", "message") == (direct ? directly : QStringLiteral("Brevano ON")); });
        else
            wrong.emplace_back("the home page did not open");
        if (open("views/ConnectionPage/ConnectionPage.qml", "ConnectionPage", testsupport::walkStepBound))
            says("the game's card on the connection page", [&] {
                const QString route = text("cardRoute", "text");
                return direct ? route == directly : !route.isEmpty() && route != directly;
            });
        else
            wrong.emplace_back("the connection page did not open");
        if (open("views/GamePage/GamePage.qml", "GamePage", testsupport::walkStepBound,
                QVariantMap { { QStringLiteral("appId"), game } }))
            says("the game page opened now", [&] { return gamePageSays(direct); });
        else
            wrong.emplace_back("the game page did not open");
        return wrong;
    }

private:
    QString text(const char* name, const char* property) const
    {
        QObject* found = user.find(QString::fromLatin1(name));
        return found ? found->property(property).toString() : QString();
    }

    // One state in every part of the game page, as the page's own state names it: boosted, its
    // line counts the session's time beside a green dot, no empty state shows and "Re-optimize" is
    // on; going directly (no route carries it, or the service was found gone), its line says so
    // beside an orange dot, the empty state says which of the two and "Re-optimize" is off.
    bool gamePageSays(bool direct) const
    {
        const QString route = text("gamePageItem", "routeState");
        const QString state = text("textTimer", "text");
        const QString dot = text("indicatorDot", "color");
        QQuickItem* empty = user.find(QStringLiteral("emptyStateServerUnavailable"));
        const bool emptyShown = empty && empty->isVisible();
        QQuickItem* optimize = user.find(QStringLiteral("optimizeroutesButton"));
        const bool optimizes = optimize && optimize->isEnabled();
        if (direct) {
            const bool serviceGone = route == QLatin1String("serviceGone");
            const QString why = text("emptyStateServerUnavailable", "noResultText");
            return (route == QLatin1String("direct") || serviceGone) && state == QLatin1String("Direct connection")
                && dot == QLatin1String("#eb8322") && !optimizes && emptyShown
                && why
                == (serviceGone ? QLatin1String("Brevano service unreachable") : QLatin1String("Direct connection"));
        }
        return route == QLatin1String("boosted") && !state.isEmpty() && state != QLatin1String("Direct connection")
            && state != QLatin1String("Paused") && dot == QLatin1String("#22eba3") && optimizes && !emptyShown;
    }

    QString currentPage() const
    {
        QObject* pages = user.object(QStringLiteral("pagesLoader"));
        return pages ? pages->property("currentPage").toString() : QString();
    }

    bool open(const char* page, const char* name, std::chrono::milliseconds bound,
        const QVariant& properties = QVariantMap {})
    {
        QObject* pages = user.object(QStringLiteral("pagesLoader"));
        return pages
            && QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QString::fromLatin1(page)),
                Q_ARG(QVariant, QString::fromLatin1(name)), Q_ARG(QVariant, properties), Q_ARG(QVariant, false))
            && testsupport::waitUntil(
                [&] {
                    return pages->property("currentPage").toString() == QLatin1String(name)
                        && pages->property("x").toReal() == 0;
                },
                bound);
    }

    // Whether the game is among the apps the screens read as going directly, read as they read
    // it (the window's context imports the singleton).
    bool screensCallDirect() const
    {
        const QVariantList apps = evaluateIn(window, QStringLiteral("AppController.directApps")).toList();
        return std::any_of(apps.begin(), apps.end(), [&](const QVariant& id) { return id.toInt() == game; });
    }

    // What the texts read now, for a failure's message.
    QString shown() const
    {
        QStringList texts { QStringLiteral("page: ") + currentPage() };
        if (QObject* page = user.find(QStringLiteral("gamePageItem")))
            texts << QStringLiteral("route state: ") + page->property("routeState").toString();
        for (const char* name : { "proxySwitch", "textTimer", "indicatorDot", "cardRoute" })
            if (QObject* found = user.find(QString::fromLatin1(name)))
                texts << QStringLiteral("%1: %2").arg(QString::fromLatin1(name),
                    found
                        ->property(std::strcmp(name, "proxySwitch") == 0 ? "message"
                                : std::strcmp(name, "indicatorDot") == 0 ? "color"
                                                                         : "text")
                        .toString());
        if (QQuickItem* empty = user.find(QStringLiteral("emptyStateServerUnavailable")); empty && empty->isVisible())
            texts << QStringLiteral("empty state: ") + empty->property("noResultText").toString();
        if (QQuickItem* optimize = user.find(QStringLiteral("optimizeroutesButton")))
            texts << QStringLiteral("Re-optimize ") + (optimize->isEnabled() ? "on" : "off");
        return texts.join(", ");
    }

    QQuickWindow* window;
    WindowUser user;
    BrevanoApp& app;
    services::AppsModel& model;
    const int game;
};

} // namespace lifecycletest
