#pragma once

#include <QObject>
#include <QString>

// QML singleton "BlurInterface": native code asks the shell to cover the window with a blurred
// overlay showing a status and a progress text, and to remove it. The post operations are safe
// from any thread; the signals are emitted on the interface's own (GUI) thread, in posting order.
class BlurInterface : public QObject {
    Q_OBJECT
public:
    // Created on first use; call it first on the GUI thread so the interface lives there.
    static BlurInterface* instance();

    void postDisplayBlur(const QString& text, const QString& progress = {});
    void postUpdateProgress(const QString& progress, bool isFinished);
    void postHideBlur();

Q_SIGNALS:
    void displayBlur(const QString& initialStatusText, const QString& initialStatusProgress);
    void hideBlur();
    void updateProgress(const QString& newStatusProgress, bool isFinished);
};
