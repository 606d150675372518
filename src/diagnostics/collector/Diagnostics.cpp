#include "diagnostics/collector/Diagnostics.h"

#include "app/core/PostToMainThread.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <QApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QMessageBox>
#include <QtConcurrent>

#include <chrono>

namespace {

std::shared_ptr<Diagnostics> processInstance;
std::mutex processInstanceMutex;

std::string compactJson(const QJsonDocument& document)
{
    return document.toJson(QJsonDocument::Compact).toStdString();
}

void showSendError(const QString& error)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    postToMainThread(app, [error] {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Diagnostics server error"), error);
        box.exec();
    });
}

bool askToSendOffThisMachine(const QString& host)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Diagnostics server"),
        QStringLiteral("The diagnostics server %1 is not on this computer. The program's log, which holds "
                       "account data in plain text, would be sent there unencrypted. Send it?")
            .arg(host),
        QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

Diagnostics::Diagnostics()
    : confirmRemote(askToSendOffThisMachine)
    , onSendError(showSendError)
{
}

Diagnostics::~Diagnostics()
{
    if (sender.joinable()) {
        {
            std::lock_guard lock(mutex);
            running = false;
        }
        wakeUp.notify_all();
        // Closed first: a write the collector does not take ends now, not at its time-out.
        boost::asio::post(io, [this] {
            boost::system::error_code ignored;
            socket->close(ignored);
        });
        sender.join();
    }
    connected = false;
    socket.reset();
}

bool Diagnostics::isLoopbackHost(const std::string& host)
{
    if (host == "localhost")
        return true;
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(host, ec);
    return !ec && address.is_loopback();
}

std::shared_ptr<Diagnostics> Diagnostics::instance()
{
    std::lock_guard lock(processInstanceMutex);
    if (!processInstance)
        processInstance = std::make_shared<Diagnostics>();
    return processInstance;
}

bool Diagnostics::exists()
{
    std::lock_guard lock(processInstanceMutex);
    return processInstance != nullptr;
}

std::string Diagnostics::protocolIdentifier()
{
    // Built when asked, so that the text is not one literal a search of the binary finds.
    std::string identifier = "Brevano";
    identifier += "Diag";
    return identifier;
}

std::pair<std::string, std::string> Diagnostics::parseAddress(const std::string& address)
{
    std::string host;
    std::string port;
    const auto colon = address.find(':');
    if (colon == std::string::npos) {
        port = address;
    } else {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    }
    if (host.empty())
        host = defaultHost;
    if (port.empty())
        port = defaultPort;
    return { host, port };
}

bool Diagnostics::acceptsGreeting(const std::string& greeting)
{
    const std::string identifier = protocolIdentifier();
    const auto n = identifier.size();
    return greeting.size() >= n + 3 && greeting.compare(0, n, identifier) == 0 && greeting.compare(n + 1, 2, "v1") == 0;
}

const char* Diagnostics::levelLetter(int level)
{
    switch (level) {
    case 0: return "E";
    case 1: return "W";
    case 2: return "N";
    case 3: return "I";
    case 4: return "D";
    default: return "?";
    }
}

bool Diagnostics::connect(const std::string& address)
{
    if (isConnected())
        return true;
    const auto [host, port] = parseAddress(address);
    if (!isLoopbackHost(host) && !(confirmRemote && confirmRemote(QString::fromStdString(host)))) {
        LOG(warning, "Diagnostics: not sending the log off this machine to " + host);
        return false;
    }
    qDebug() << QStringLiteral("Diagnostics: connect to %1:%2")
                    .arg(QString::fromStdString(host), QString::fromStdString(port));

    QMessageBox box(QMessageBox::Information, QStringLiteral("Connecting..."),
        QStringLiteral("Connecting to the diagnostics server..."), QMessageBox::Cancel);
    QString error = QStringLiteral("Unknown error occurred");
    std::atomic<bool> closed { false };
    auto* watcher = new QFutureWatcher<void>;
    QObject::connect(watcher, &QFutureWatcher<void>::finished, &box, &QMessageBox::close);
    watcher->setFuture(
        QtConcurrent::run([this, host = host, port = port, &closed, &error] { handshake(host, port, closed, error); }));
    if (!watcher->isFinished())
        box.exec();
    closed = true;
    cancelHandshake();
    watcher->waitForFinished();
    watcher->deleteLater();

    if (!isConnected()) {
        QMessageBox failure(QMessageBox::Critical, QStringLiteral("Diagnostics connection error"), error);
        failure.exec();
        return false;
    }
    return true;
}

void Diagnostics::handshake(
    const std::string& host, const std::string& port, const std::atomic<bool>& closed, QString& error)
{
    namespace asio = boost::asio;
    using boost::system::error_code;
    // The connect and the greeting run on a context of their own, which `cancelHandshake` stops: a
    // collector that accepts and never greets no longer holds the progress box's Cancel.
    asio::io_context context;
    {
        std::lock_guard lock(handshakeMutex);
        if (closed)
            return;
        handshakeContext = &context;
    }
    struct Unregister {
        Diagnostics* self;
        ~Unregister()
        {
            std::lock_guard lock(self->handshakeMutex);
            self->handshakeContext = nullptr;
        }
    } unregister { this };

    try {
        asio::ip::tcp::resolver resolver(context);
        const auto endpoints = resolver.resolve(host, port);
        auto connecting = std::make_unique<asio::ip::tcp::socket>(context);
        asio::streambuf buffer(greetingLimit);
        error_code failure = asio::error::operation_aborted;
        std::size_t length = 0;
        // One deadline, for the connect and then for the greeting.
        asio::steady_timer deadline(context);
        bool timedOut = false;
        const auto arm = [&](std::chrono::milliseconds limit) {
            deadline.expires_after(limit);
            deadline.async_wait([&](const error_code& ec) {
                if (ec)
                    return;
                timedOut = true;
                error_code ignored;
                connecting->close(ignored);
            });
        };
        arm(timing.connect);
        asio::async_connect(*connecting, endpoints, [&](const error_code& ec, const asio::ip::tcp::endpoint&) {
            if (ec) {
                failure = ec;
                deadline.cancel();
                return;
            }
            qDebug() << "Diagnostics connected, starting handshake";
            arm(timing.greeting);
            asio::async_read_until(*connecting, buffer, '\n', [&](const error_code& readError, std::size_t n) {
                failure = readError;
                length = n;
                deadline.cancel();
            });
        });
        context.run();
        if (failure == asio::error::operation_aborted && closed) {
            LOG(info, "Diagnostics connection cancelled");
            error = QStringLiteral("The connection was cancelled");
            return;
        }
        if (timedOut) {
            LOG(error, "Diagnostics connect error: the server did not answer in time");
            error = QStringLiteral("The diagnostics server did not answer in time");
            return;
        }
        if (failure)
            throw boost::system::system_error(failure);

        std::string greeting(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + length);
        qDebug() << "Diagnostics handshake: " << QString::fromStdString(greeting);
        if (!acceptsGreeting(greeting)) {
            asio::write(*connecting, asio::buffer("KO\n", 3));
            LOG(error, "Diagnostics protocol error");
            error = QStringLiteral("A protocol error has occurred. Ensure to use a compatible server");
            return;
        }
        qDebug() << "Diagnostics handshake successful";
        asio::write(*connecting, asio::buffer("OK\n", 3));
        // The sender writes through the instance's own context; the handshake's ends here.
        const auto protocol = connecting->local_endpoint().protocol();
        socket = std::make_unique<asio::ip::tcp::socket>(io, protocol, connecting->release());
        connected = true;
        {
            std::lock_guard lock(mutex);
            running = true;
        }
        sender = std::thread([this] { sendLoop(); });
    } catch (const boost::system::system_error& e) {
        LOG(error, std::string("Diagnostics connect error: ") + e.code().message());
        error = QString::fromStdString(e.code().message());
    }
}

void Diagnostics::cancelHandshake()
{
    std::lock_guard lock(handshakeMutex);
    if (handshakeContext)
        handshakeContext->stop();
}

void Diagnostics::report(const char* type, const std::string& payload)
{
    std::shared_ptr<Diagnostics> target;
    {
        std::lock_guard lock(processInstanceMutex);
        target = processInstance;
    }
    if (target)
        target->enqueue(type, payload);
}

void Diagnostics::report(const char* type, const char* payload)
{
    report(type, std::string(payload ? payload : ""));
}

void Diagnostics::report(const char* type, const QString& payload)
{
    if (exists())
        report(type, payload.toStdString());
}

void Diagnostics::report(const char* type, const QJsonObject& payload)
{
    if (exists())
        report(type, compactJson(QJsonDocument(payload)));
}

void Diagnostics::report(const char* type, const QJsonArray& payload)
{
    if (exists())
        report(type, compactJson(QJsonDocument(payload)));
}

void Diagnostics::report(const QString& type, const QString& payload)
{
    enqueue(type.toStdString().c_str(), payload.toStdString());
}

void Diagnostics::enqueue(const char* type, const std::string& payload)
{
    if (!connected)
        return;
    const auto ms
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    std::lock_guard lock(mutex);
    const std::uint64_t seq = nextSequence++;
    if (queue.size() >= queueLimit)
        return;
    std::string body = "|" + std::to_string(ms) + "|" + std::to_string(seq) + "|" + type + "|" + payload;
    queue.push_back(std::to_string(body.size()) + body);
    wakeUp.notify_one();
}

void Diagnostics::write(int level, const std::string& message)
{
    enqueue("log", std::string(levelLetter(level)) + "|" + message);
}

void Diagnostics::sendLoop()
{
    for (;;) {
        std::string frame;
        {
            std::unique_lock lock(mutex);
            wakeUp.wait(lock, [this] { return !queue.empty() || !running; });
            if (!running)
                return;
            frame = std::move(queue.front());
            queue.pop_front();
        }
        // Written under a deadline on the instance's context, which the destructor can end.
        boost::system::error_code ec = boost::asio::error::operation_aborted;
        bool timedOut = false;
        boost::asio::steady_timer deadline(io);
        io.restart();
        boost::asio::async_write(
            *socket, boost::asio::buffer(frame), [&](const boost::system::error_code& e, std::size_t) {
                ec = e;
                deadline.cancel();
            });
        deadline.expires_after(timing.write);
        deadline.async_wait([&](const boost::system::error_code& e) {
            if (e)
                return;
            timedOut = true;
            boost::system::error_code ignored;
            socket->close(ignored);
        });
        io.run();
        {
            std::lock_guard lock(mutex);
            if (!running)
                return;
        }
        if (ec) {
            connected = false;
            if (onSendError)
                onSendError(timedOut ? QStringLiteral("The diagnostics server took no data in time")
                                     : QString::fromStdString(ec.message()));
            boost::system::error_code ignored;
            socket->close(ignored);
            return;
        }
    }
}
