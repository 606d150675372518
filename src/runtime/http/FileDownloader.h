#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QFile;
class QNetworkAccessManager;

// Downloads one URL into one local file and reports once how it ended.
//
// Contract: GUI thread only. start() refuses (completed with a text, within the call) while a
// download runs or when the file cannot be opened; otherwise the outcome arrives later through
// completed, an empty text meaning success. A failed download (network or HTTP error, time-out,
// a write that fails) leaves no file behind. The downloader may be reused after completed.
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
    void onReadyRead(QFile* file);
    void onFinished(QFile* file);
    void failWrite(QFile* file);
    static void discard(QFile* file);

    QPointer<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    QString writeError;
};
