#include "runtime/http/FileDownloader.h"

#include "app/log/Log.h"
#include "runtime/http/ReplyEnding.h"
#include "runtime/http/WebServiceContext.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

FileDownloader::FileDownloader(QObject* parent, QNetworkAccessManager* manager)
    : QObject(parent)
    , manager(manager)
{
}

FileDownloader::~FileDownloader()
{
    delete reply.data();
}

void FileDownloader::start(const QString& url, const QString& path, int timeoutMs)
{
    if (reply) {
        Q_EMIT completed(QStringLiteral("File \"%1\" cannot be downloaded, active download exists").arg(path));
        return;
    }
    QNetworkAccessManager* network = manager;
    if (!network)
        network = WebServiceContext::current().networkAccessManager();
    if (!network) {
        Q_EMIT completed(tr("Network access is not available"));
        return;
    }
    auto* file = new QSaveFile(path, this);
    if (!file->open(QIODevice::WriteOnly)) {
        file->deleteLater();
        Q_EMIT completed(QStringLiteral("File \"%1\" is not writable").arg(path));
        return;
    }

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    if (timeoutMs > 0)
        request.setTransferTimeout(timeoutMs);
    writeError.clear();
    // The reply stays the manager's child, so that a manager that ends first ends it first, as
    // it does its own: taken away, a reply whose TLS handshake had just ended kept the manager's
    // network thread waiting on this thread to hand it `encrypted`, while this thread waited
    // (five seconds) for that thread's end; the thread then closed its connections after the
    // application had gone.
    reply = network->get(request);

    const QPointer<QSaveFile> guardedFile(file);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::progress_changed);
    connect(reply, &QIODevice::readyRead, file, [this, guardedFile] {
        if (reply && guardedFile)
            onReadyRead(guardedFile);
    });
    connect(reply, &QNetworkReply::finished, this, [this, guardedFile] { onFinished(guardedFile); });
}

void FileDownloader::cancel()
{
    replyending::endEarly(reply);
}

void FileDownloader::onReadyRead(QSaveFile* file)
{
    if (!writeError.isEmpty())
        return;
    const QByteArray data = reply->readAll();
    // Flushed at once, so that a full disk shows here and not only when the file is closed.
    if (file->write(data) != data.size() || !file->flush())
        failWrite(file);
}

void FileDownloader::failWrite(QSaveFile* file)
{
    writeError = QStringLiteral("File \"%1\" cannot be written: %2").arg(file->fileName(), file->errorString());
    LOG(error, "[FileDownloader] " + writeError.toStdString());
    // Ends the transfer; its finished reports the write error.
    replyending::endEarly(reply);
}

void FileDownloader::onFinished(QSaveFile* file)
{
    QNetworkReply* done = reply;
    if (!done)
        return;
    if (file && writeError.isEmpty() && done->error() == QNetworkReply::NoError && done->bytesAvailable() > 0)
        onReadyRead(file);
    const auto code = done->error();
    const QString text = done->errorString();
    done->deleteLater();
    reply = nullptr;

    QString error = writeError;
    if (error.isEmpty() && code != QNetworkReply::NoError)
        error = tr("Network error %1: %2").arg(QString::number(int(code)), text);
    if (file) {
        if (error.isEmpty() && !file->commit()) {
            writeError = QStringLiteral("File \"%1\" cannot be written: %2").arg(file->fileName(), file->errorString());
            error = writeError;
        }
        if (!error.isEmpty())
            discard(file);
        file->deleteLater();
    }
    writeError.clear();
    Q_EMIT completed(error);
}

void FileDownloader::discard(QSaveFile* file)
{
    // The bytes written go with the file of their own. What the path held stays: another process
    // (a second client of the user, sharing the folder) may have put it there whole and be
    // reading it.
    file->cancelWriting();
    file->commit();
}
