#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QSaveFile;

// Downloads one URL into one local file and reports once how it ended.
//
// Contract: GUI thread only. start() refuses (completed with a text, within the call) while a
// download runs or when the file cannot be opened; otherwise the outcome arrives later through
// completed, an empty text meaning success. The file appears whole or not at all: the bytes go to
// a file of their own beside it, which takes its name only once the download has succeeded, so a
// reader (of this process or another) never finds a part of it; until then the path keeps what
// it held. A failed download (network or HTTP error, time-out, a write that fails) leaves the
// path as it was: what it held, or nothing. The downloader may be reused after completed.
class FileDownloader : public QObject {
    Q_OBJECT
public:
    // With a null manager the application's shared one (WebServiceContext) is used.
    explicit FileDownloader(QObject* parent = nullptr, QNetworkAccessManager* manager = nullptr);
    ~FileDownloader() override;

    // timeoutMs: transfer time-out, 0 or less for none.
    void start(const QString& url, const QString& path, int timeoutMs);

public Q_SLOTS:
    // Aborts the running download, which then completes with the abort's network error.
    void cancel();

Q_SIGNALS:
    void progress_changed(qlonglong bytes_received, qlonglong bytes_total);
    void completed(const QString& error = QString());

private:
    void onReadyRead(QSaveFile* file);
    void onFinished(QSaveFile* file);
    void failWrite(QSaveFile* file);
    static void discard(QSaveFile* file);

    QPointer<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    QString writeError;
};
