#include "runtime/net/HostLookup.h"

#include <QHash>
#include <QMutex>
#include <QPointer>

namespace hostlookup {

namespace {

// The lookups under way, by id, on whichever thread their receivers live.
QMutex mutex;
QHash<int, QPointer<Answer>>& pending()
{
    static QHash<int, QPointer<Answer>> answers;
    return answers;
}

} // namespace

Answer::Answer(QObject* receiver, std::function<void(const QHostInfo&)> done)
    : QObject(receiver)
    , done(std::move(done))
{
}

Answer::~Answer()
{
    const QMutexLocker lock(&mutex);
    pending().remove(id);
}

void Answer::answered(const QHostInfo& info)
{
    const auto call = std::move(done);
    done = nullptr;
    deleteLater();
    if (call)
        call(info);
}

int start(const QString& name, QObject* receiver, std::function<void(const QHostInfo&)> done)
{
    auto* answer = new Answer(receiver, std::move(done));
    // Registered before Qt can answer: the answer is queued to the receiver's thread.
    const QMutexLocker lock(&mutex);
    answer->id = QHostInfo::lookupHost(name, answer, SLOT(answered(QHostInfo)));
    pending().insert(answer->id, answer);
    return answer->id;
}

void drop(int id)
{
    QHostInfo::abortHostLookup(id);
    QPointer<Answer> answer;
    {
        const QMutexLocker lock(&mutex);
        answer = pending().take(id);
    }
    delete answer.data();
}

} // namespace hostlookup
