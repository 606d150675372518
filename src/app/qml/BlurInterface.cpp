/*
 * Turns calls from native code into signals by queuing a lambda on the object's event loop. The
 * lambda holds its own copies of the texts, so the caller's strings may be gone when it runs.
 */
#include "app/qml/BlurInterface.h"

#include <QMetaObject>

BlurInterface* BlurInterface::instance()
{
    static BlurInterface* blur = new BlurInterface;
    return blur;
}

void BlurInterface::postDisplayBlur(const QString& text, const QString& progress)
{
    // Queued even for a caller on the GUI thread, so the signal comes after this method has
    // returned.
    QMetaObject::invokeMethod(
        this, [this, text, progress] { Q_EMIT displayBlur(text, progress); }, Qt::QueuedConnection);
}

void BlurInterface::postUpdateProgress(const QString& progress, bool isFinished)
{
    QMetaObject::invokeMethod(
        this, [this, progress, isFinished] { Q_EMIT updateProgress(progress, isFinished); }, Qt::QueuedConnection);
}

void BlurInterface::postHideBlur()
{
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT hideBlur(); }, Qt::QueuedConnection);
}
