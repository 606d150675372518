/*
 * Aborts a reply at once or after a silent period, with both ways meeting in endEarly. The idle
 * timer is a child of the reply, found again by its name, so no other record of the limit is kept.
 */
#include "runtime/http/ReplyEnding.h"

#include <QEvent>
#include <QNetworkReply>
#include <QTimer>

namespace replyending {

namespace {

const char* const idleTimerName = "replyending-idle";

// Swallows the queued calls to the reply it watches, once the client has ended it: a failure its
// network thread reports then would fail it again.
class QueuedCallsDropped : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the event. Signals emitted directly, such as those of abort, and the
    // deletion asked for by deleteLater are not MetaCall events and still get through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MetaCall; }
};

} // namespace

void endEarly(QNetworkReply* reply)
{
    if (!reply || reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return;
    // Installed before the abort, so calls already queued are covered; the reply owns the filter.
    reply->installEventFilter(new QueuedCallsDropped(reply));
    reply->abort();
}

void endWhenIdle(QNetworkReply* reply, std::chrono::milliseconds idle)
{
    auto* timer = new QTimer(reply);
    timer->setObjectName(QLatin1String(idleTimerName));
    timer->setSingleShot(true);
    timer->setInterval(idle);
    // Starting a running timer begins its interval anew: with 30 s idle and the last bytes at 20
    // s, the end comes at 50 s.
    const auto again = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, again);
    QObject::connect(reply, &QIODevice::readyRead, timer, again);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, again);
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, again);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { endEarly(reply); });
    timer->start();
}

std::chrono::milliseconds idleLimit(const QNetworkReply* reply)
{
    const auto* timer
        = reply ? reply->findChild<QTimer*>(QLatin1String(idleTimerName), Qt::FindDirectChildrenOnly) : nullptr;
    return timer ? timer->intervalAsDuration() : std::chrono::milliseconds(0);
}

} // namespace replyending
