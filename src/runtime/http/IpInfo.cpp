/*
 * Turns one HTTP request into public fields that describe an address. The create function sets the
 * binding and calls start, which sends the request; its end arrives in onRequestFinished, which
 * either parses the body into the fields or, for an IPv6 binding, changes host and calls start
 * again. The outcome is judged by a non-empty ip, not by the request having succeeded, so the
 * fields are complete only when finished is emitted.
 */
#include "runtime/http/IpInfo.h"

#include "app/log/Log.h"
#include "runtime/http/CustomHttpRequest.h"
#include "runtime/http/WebServiceContext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QUrl>

#include <cstring>

namespace {

// The service's web endpoints that have a sibling: (primary prefix, fallback prefix).
const std::pair<const char*, const char*> ipInfoFallbacks[] = {
    { "wsnode03", "wsnode01" },
    { "wsnode04", "wsnode02" },
};
const QByteArray ipInfoKeyHeader = QByteArrayLiteral("x-brevano-client");

} // namespace

IpInfo::IpInfo(QObject* parent)
    : QObject(parent)
{
    // Without an endpoint host stays empty, which start turns into a failed lookup.
    const QStringList endpoints = WebServiceContext::current().webServiceEndpoints();
    if (!endpoints.isEmpty()) {
        const QUrl url(endpoints.first());
        host = url.host(QUrl::FullyDecoded);
        port = url.port(443);
    }
}

IpInfo* IpInfo::create(QObject* parent, const QHostAddress& bindAddress, int interfaceIndex)
{
    auto* lookup = new IpInfo(parent);
    lookup->bindInterface = interfaceIndex;
    if (!bindAddress.isNull()) {
        lookup->bindAddress = bindAddress;
        lookup->label = bindAddress.toString();
    }
    // The caller has no object to connect to yet, so a failed start is told by the null result
    // alone.
    if (!lookup->start()) {
        LOG(error, makeFormat("[IpInfo][%1%] Socket bind failed") % lookup->label.toStdString());
        lookup->deleteLater();
        return nullptr;
    }
    return lookup;
}

QString IpInfo::fallbackHost(const QString& host)
{
    // Swaps the prefix and keeps the rest: "wsnode03-a" becomes "wsnode01-a". No fallback prefix
    // is itself a primary one, so a host already swapped gives an empty string, and that is what
    // limits the lookup to one retry.
    for (const auto& [primary, fallback] : ipInfoFallbacks)
        if (host.startsWith(QLatin1String(primary)))
            return QLatin1String(fallback) + host.mid(qsizetype(std::strlen(primary)));
    return {};
}

bool IpInfo::start()
{
    if (host.isEmpty()) {
        // No web endpoint is known yet (before the first sign-in): the lookup fails as a request.
        QMetaObject::invokeMethod(
            this, [this] { onRequestFinished(false); }, Qt::QueuedConnection);
        // The failure above is queued, so create returns first and the caller can connect finished
        // before it is emitted.
        return true;
    }
    request = new CustomHttpRequest(this);
    request->setUrl(QUrl(QStringLiteral("https://%1:%2/public_ip").arg(host).arg(port)));
    request->setRawHeader("Accept", "application/json");
    // The key is a setting, not a constant of the build; it is never logged.
    const QString key = WebServiceContext::current().publicIpLookupKey();
    // Without a configured key the header is left out, not sent empty.
    if (!key.isEmpty())
        request->setRawHeader(ipInfoKeyHeader, key.toUtf8());
    // The endpoint is the service's own: it is trusted as the web service is.
    request->setSslConfiguration(WebServiceContext::withServiceTrust(QNetworkRequest()).sslConfiguration());
    request->setTimeout(idleTimeoutMs);
    if (!bindAddress.isNull())
        request->setBindAddress(bindAddress);
    request->setBindInterface(bindInterface);
    connect(request, &CustomHttpRequest::finished, this, &IpInfo::onRequestFinished);
    LOG(debug, makeFormat("[IpInfo][%1%] Connecting...") % label.toStdString());
    return request->start();
}

void IpInfo::onRequestFinished(bool success)
{
    if (success && request) {
        parseResponse(request->body());
        // A bound lookup takes the family from its own address, an unbound one from the answer; an
        // ip that does not parse leaves isIpv6 false.
        const QHostAddress family = bindAddress.isNull() ? QHostAddress(ip) : bindAddress;
        isIpv6 = family.protocol() == QAbstractSocket::IPv6Protocol;
    } else if (!success) {
        LOG(warning, makeFormat("[IpInfo][%1%] Request failed") % label.toStdString());
        const QString fallback = fallbackHost(host);
        if (bindAddress.protocol() == QAbstractSocket::IPv6Protocol && !fallback.isEmpty()) {
            host = fallback;
            LOG(debug, makeFormat("[IpInfo][%1%] Retry with host %2%") % label.toStdString() % host.toStdString());
            if (request)
                request->deleteLater();
            // A retry that starts reports later through this same method; one that cannot start
            // falls through and ends the lookup as failed.
            if (start())
                return;
        }
    }
    // An answer that is no JSON object or has no ip text also ends as a failure, but without a
    // retry, since the request itself succeeded.
    const bool done = !ip.isEmpty();
    LOG(debug, makeFormat("[IpInfo][%1%] Done (success=%2%)") % label.toStdString() % done);
    Q_EMIT finished(done);
}

void IpInfo::parseResponse(const QByteArray& body)
{
    const auto document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        LOG(error, makeFormat("[IpInfo][%1%] Invalid response") % label.toStdString());
        return;
    }
    const auto object = document.object();
    // A missing member, or one that is not a string, reads as an empty text.
    const auto text = [&object](const char* key) { return object.value(QLatin1String(key)).toString(); };
    ip = text("ip");
    region = text("region");
    countryCode = text("countryCode");
    country = text("country");
    city = text("city");
    asn = text("asn");
    isp = text("isp");
    LOG(debug, makeFormat("[IpInfo][%1%] Parsed successfully") % label.toStdString());
}
