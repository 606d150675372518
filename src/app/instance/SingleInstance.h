#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace instance {
inline constexpr wchar_t mutexName[] = L"Global\\{40a0c09c-965f-4cc1-9c33-27055e8d75c4}";
inline const QString serverName = QStringLiteral("BrevanoInstanceServer");
inline const QByteArray showMessage = QByteArrayLiteral("show");
inline constexpr std::chrono::milliseconds connectWait { 500 };
inline constexpr std::chrono::milliseconds writeWait { 500 };

// The instance lock and activation socket live in the app-data folder, beside the storage.db
// they guard: two starts that would share the settings always meet at one lock, whatever else
// their environments say (a runtime folder is set in a desktop session and missing under ssh,
// su or cron). The socket's path in that folder:
QString serverPath(const QString& folder);

// The second-instance path: asks the running instance to show its window. Gives up silently
// when it does not answer in time.
void sendShowToRunningInstance(const QString& name = serverName);

// The first instance's side: every connection is read once; exactly "show" brings the main
// window forward. The bytes may arrive over several reads.
class ActivationHandler : public QObject {
    Q_OBJECT
public:
    // Connects to the server's new connections; the handler is a child of `context`.
    ActivationHandler(QLocalServer* server, QObject* context);

Q_SIGNALS:
    void showRequested();

private:
    void accept(QLocalServer* server);
};
} // namespace instance
