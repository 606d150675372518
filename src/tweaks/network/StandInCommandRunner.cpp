#include "tweaks/network/StandInCommandRunner.h"

#include <win/StandInStore.h>

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>

namespace {

constexpr std::size_t sequenceDigits = 10;

} // namespace

StandInCommandRunner::StandInCommandRunner(std::string storeFolder, QObject* parent)
    : CommandRunner(parent)
    , storeFolder(std::move(storeFolder))
{
}

void StandInCommandRunner::start(const QString& program, const QStringList& arguments)
{
    const quint64 started = ++generation;
    QString failure;
    try {
        win::StandInStore store(storeFolder.empty() ? win::StandInStore::defaultFolder() : storeFolder);
        // A reset runs a dozen commands, several of them the same program: each keeps its record.
        const auto names = store.names("commands");
        std::uint64_t next = 1;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (it->size() == sequenceDigits && std::all_of(it->begin(), it->end(), ::isdigit)) {
                next = std::stoull(*it) + 1;
                break;
            }
        }
        std::string name = std::to_string(next);
        name.insert(0, sequenceDigits > name.size() ? sequenceDigits - name.size() : 0, '0');
        store.put("commands", name,
            { { "program", program.toStdString() }, { "arguments", arguments.join(QLatin1Char(' ')).toStdString() },
                { "time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() } });
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(
        this,
        [this, started, failure] {
            if (started != generation)
                return;
            if (failure.isEmpty())
                Q_EMIT finished(0, false);
            else
                Q_EMIT failedToStart(failure);
        },
        Qt::QueuedConnection);
}

void StandInCommandRunner::kill()
{
    ++generation;
}
