#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

// Queues `function` to run later on the thread of `context` (for the application's objects, the
// GUI thread). Callable from any thread, never blocks; the call is dropped when `context` is
// destroyed before it runs. The caller must know that `context` is alive when it calls.
template <class Function> void postToMainThread(QObject* context, Function&& function)
{
    if (!context)
        return;
    QMetaObject::invokeMethod(context, std::forward<Function>(function), Qt::QueuedConnection);
}
