#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlNetworkAccessManagerFactory>

// Makes every network request that QML issues by itself fail, so all traffic of the user
// interface goes through native controllers. Stateless: the engine may call create() from
// several threads.
class QmlNetworkGuard : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;

    class GuardedNam : public QNetworkAccessManager {
    public:
        using QNetworkAccessManager::QNetworkAccessManager;

    protected:
        QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
    };

    // Finished, with OperationCanceledError, on the next event-loop pass; never has data.
    class ErrorReply : public QNetworkReply {
    public:
        ErrorReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent);
        void abort() override { }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64) override { return -1; }
    };
};
