#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class ClientBase;

// Asks again and again whether the service's web service answers, while a sign-in lasts: every
// period a ping of the runtime's web-service endpoints runs on the thread pool (it blocks for
// at most the ping's time-out, so never on the GUI thread; one question at a time), and each
// answer is signalled. The runtime is held weakly: once it has gone nothing is asked.
//
// GUI thread: made, asked and destroyed there; `answered` comes there. A watch destroyed while
// a question runs drops its answer.
class ServiceWatch : public QObject {
    Q_OBJECT
public:
    ServiceWatch(std::weak_ptr<ClientBase> runtime, std::chrono::milliseconds period, QObject* parent);
    ~ServiceWatch() override;

    // Asks every `period` from now on (the next question one period from now).
    void setPeriod(std::chrono::milliseconds period);

Q_SIGNALS:
    // After each question: whether some endpoint answered.
    void answered(bool answering);

private:
    void ask();

    const std::weak_ptr<ClientBase> runtime;
    QTimer timer;
    bool asking = false;
};
