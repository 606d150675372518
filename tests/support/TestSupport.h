#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace testsupport {

// A folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const QString& path() const { return dir; }
    QString file(const QString& name) const { return dir + "/" + name; }

private:
    QString dir;
};

// How long a test waits for the event of one step at most, a step of a whole-client walk or of a
// unit's test alike: a bound that only a hang reaches, on a machine that other builds and test
// runs load (where a window's step took more than 20 s, and a wait of 10 s for a popup's entry
// ran out). Every wait for an event takes this one (the QML tests' `stepBound` too), never a
// bound of its own: a short one fails on a loaded machine, and a wait that must pass without its
// event (nothing else came) is `passTimers`, not a wait for an event.
inline constexpr std::chrono::seconds walkStepBound { 60 };
// The same in milliseconds, for Qt's waits that take a number (QSignalSpy::wait, QProcess's, the
// QTRY_ macros').
inline constexpr int walkStepBoundMs = static_cast<int>(std::chrono::milliseconds(walkStepBound).count());

// Runs the Qt event loop until the predicate holds or the time is up; returns the predicate.
bool waitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = walkStepBound);

// The fence of a test that checks that something did not happen: runs the Qt event loop until a
// timer started now, a little longer than `interval`, has fired, then delivers what was posted
// before. This thread's timers fire in the order of their deadlines (a coarse one at most 5 % of
// its interval off) and posted calls in their order, so whatever a timer of at most `interval`
// started before, or a call queued before, was to do on this thread is done when it returns,
// however late a loaded machine runs it. False only when the fence did not fire within `bound`.
bool passTimers(std::chrono::milliseconds interval, std::chrono::milliseconds bound = std::chrono::seconds(30));

// Path of a built program of this project (in the build folder's bin/).
QString builtProgram(const QString& name);

// Path of a file of the source tree.
QString sourcePath(const QString& relative);

QStringList readLines(const QString& path);

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Replaces the file's content; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& content);

// Whether a thread of this process has the name (as the system keeps it, 15 characters at most).
bool threadNamed(const QByteArray& name);

} // namespace testsupport
