#pragma once

// Pingers whose outcomes a test writes down: each probe takes the next answer of a shared script,
// or of its target address's own list where the test wrote one (an RTT, or nothing for a failure;
// a failure once the list is used up), and delivers it from the event loop, as a real probe
// would. Every probe's target is recorded, and so is every pinger made, with its kind and port.
#include "diagnostics/pingers/PingerFactory.h"

#include <QPointer>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct PingerScript {
    std::deque<std::optional<int>> answers;
    // Answers of one address, in its own order; an address listed here never takes the shared ones.
    std::map<QString, std::deque<std::optional<int>>> answersByAddress;
    std::vector<QHostAddress> targets;
    std::vector<std::string> made; // "icmp", "tcp <port>" or "udp <port>"
};

class ScriptedPinger : public Pinger {
public:
    ScriptedPinger(std::shared_ptr<PingerScript> script, QObject* parent)
        : Pinger(parent)
        , script(std::move(script))
    {
    }
    void ping(const QHostAddress& target, std::chrono::milliseconds) override
    {
        script->targets.push_back(target);
        const auto own = script->answersByAddress.find(target.toString());
        auto& queue = own != script->answersByAddress.end() ? own->second : script->answers;
        std::optional<int> answer;
        if (!queue.empty()) {
            answer = queue.front();
            queue.pop_front();
        }
        QTimer::singleShot(0, this, [this, answer] {
            if (answer)
                Q_EMIT success(*answer, 64);
            else
                Q_EMIT failed(QAbstractSocket::SocketTimeoutError);
        });
    }

private:
    std::shared_ptr<PingerScript> script;
};

inline PingerFactory scriptedPingers(const std::shared_ptr<PingerScript>& script)
{
    PingerFactory factory;
    factory.icmp = [script](QObject* parent) -> Pinger* {
        script->made.push_back("icmp");
        return new ScriptedPinger(script, parent);
    };
    factory.tcp = [script](std::uint16_t port, QObject* parent) -> Pinger* {
        script->made.push_back("tcp " + std::to_string(port));
        return new ScriptedPinger(script, parent);
    };
    factory.udpBridge = [script](std::uint16_t port, QObject* parent) -> Pinger* {
        script->made.push_back("udp " + std::to_string(port));
        return new ScriptedPinger(script, parent);
    };
    return factory;
}

} // namespace testsupport
