#include "app/core/PostToMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

void postToMainThread(QObject* context, std::function<void()> work)
{
    if (!context)
        return;
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // A queued call on the application object does the job of a per-call single-shot timer
    // without allocating a QObject on hot paths.
    QMetaObject::invokeMethod(
        app,
        [guard = QPointer<QObject>(context), work = std::move(work)] {
            if (guard)
                work();
        },
        Qt::QueuedConnection);
}
