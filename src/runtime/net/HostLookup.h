#pragma once

#include <QHostInfo>
#include <QObject>
#include <QString>

#include <functional>

// Host name lookups whose answer reaches a function and that may be dropped. Qt 6.4 never frees
// what QHostInfo::lookupHost's overloads that take a function allocate for it (the function with
// all it holds, and a pointer to its context) when the lookup is aborted or its context has gone
// by the time it answers; that record points back at the caller's objects, so LeakSanitizer would
// spare them with it. Here Qt answers a slot, and the function stays with an object of ours that
// the drop, the answer or the receiver's end deletes. The receiver's thread, which needs an event
// loop.
namespace hostlookup {

// Looks `name` up (an address is looked up in reverse) and hands the answer to `done` on the
// receiver's thread, unless drop(id) or the receiver's end comes first. Returns the lookup's id,
// the answer's lookupId().
int start(const QString& name, QObject* receiver, std::function<void(const QHostInfo&)> done);

// The lookup's answer never comes, and nothing of it is kept. An id that has answered, or none,
// is ignored.
void drop(int id);

// Holds one lookup's function until Qt's answer: an implementation detail of start.
class Answer : public QObject {
    Q_OBJECT
public:
    Answer(QObject* receiver, std::function<void(const QHostInfo&)> done);
    ~Answer() override;

    int id = -1;

public Q_SLOTS:
    void answered(const QHostInfo& info);

private:
    std::function<void(const QHostInfo&)> done;
};

} // namespace hostlookup
