#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into an orderly quit of the event loop, so that shutdown runs
// when the session ends. One instance at a time. A signal caught before the instance exists
// waits until the event loop runs.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Catches the signals from now on; called first thing at start-up.
    static void install();

private:
    QSocketNotifier* notifier = nullptr;
};
