#pragma once

#include "app/log/Log.h"
#include "runtime/http/RequestTracker.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>

#include <string>

// What a fetcher's buildRequest returns: the request with its headers (the client sets the
// address) and the path appended to each web-service endpoint.
struct WsRequest {
    QNetworkRequest request;
    QString path;
};

// The request cycle of the remote-content fetchers (remote configuration, banners, surveys), on
// top of the fetcher interface `Interface` (a services::SimpleWsClientBase). One GET at a time:
// every fetch makes a fresh web-service client (so no retry state leaks from one fetch into the
// next), tracks each attempt's reply under the fetcher's name, and ends with exactly one of
// requestFinished (handleReply accepted the reply) or errorOccurred. A fetch without any
// web-service endpoint ends the same way, with a failed reply, from the event loop. GUI thread.
template <class Interface> class SimpleWsClient : public Interface {
public:
    explicit SimpleWsClient(QObject* parent)
        : Interface(parent)
    {
    }

    void fetch() override
    {
        if (fetching)
            return;
        fetching = true;
        finishedOnce = false;
        const std::string fetcher = name();
        manager = new WsNetworkAccessManager(fetcher, this);
        manager->timing = requestTiming;
        manager->onConnectionAhead = onConnectionAhead;
        QObject::connect(manager, &WsNetworkAccessManager::finished, this,
            [this](QNetworkReply* reply) { onRequestFinished(reply); });
        QObject::connect(manager, &WsNetworkAccessManager::replyCreated, this,
            [fetcher](QNetworkReply* reply) { new RequestTracker(reply, fetcher); });
        const WsRequest request = buildRequest();
        manager->get(request.request, request.path);
        LOG(debug, "[" + fetcher + "] Fetching...");
    }

    // Drops a request in flight (its outcome never arrives) and fetches again from the event loop,
    // when the fetcher allows refetching.
    void refetch() override
    {
        if (!canRefetch())
            return;
        if (fetching) {
            if (manager) {
                QObject::disconnect(manager, nullptr, this, nullptr);
                manager->deleteLater();
            }
            manager = nullptr;
            fetching = false;
        }
        QMetaObject::invokeMethod(
            this, [this] { fetch(); }, Qt::QueuedConnection);
    }

    bool completedOnce() const override { return finishedOnce; }
    bool isFetching() const { return fetching; }

    // The deadline, transfer time-out and retry pauses of each fetch's client; tests shorten them.
    WsNetworkAccessManager::Timing requestTiming;
    // Each fetch goes on the connection made ahead (WsNetworkAccessManager::onConnectionAhead).
    bool onConnectionAhead = false;

protected:
    // True when the fetch succeeded. Called once per completed fetch with the reply (failed or
    // not, body unread), which is released after the call.
    virtual bool handleReply(QNetworkReply* reply) = 0;
    virtual WsRequest buildRequest() = 0;
    // A constant name: the log prefix and the name of the client's and trackers' lines.
    virtual std::string name() const = 0;
    virtual bool canRefetch() const { return false; }

private:
    void onRequestFinished(QNetworkReply* reply)
    {
        reply->deleteLater();
        if (manager)
            manager->deleteLater();
        manager = nullptr;
        const bool accepted = handleReply(reply);
        // The signal goes out while the fetch still counts as running, so a fetch() from its
        // slot is ignored.
        if (accepted)
            Q_EMIT this->requestFinished();
        else
            Q_EMIT this->errorOccurred();
        fetching = false;
        finishedOnce = true;
    }

    bool fetching = false;
    bool finishedOnce = false;
    QPointer<WsNetworkAccessManager> manager;
};
