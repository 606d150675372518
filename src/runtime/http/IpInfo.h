#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

class CustomHttpRequest;

// One lookup of the machine's public address and where it is: a GET of "/public_ip" from the
// service's web endpoint (first web-service address; port 443 when it names none), optionally
// leaving through a chosen local address so that the answer describes one interface and IP
// family. A lookup bound to an IPv6 address whose endpoint fails is retried once on the sibling
// endpoint (…03 -> …01, …04 -> …02).
//
// It belongs to the diagnostics framework but lives beside the raw HTTP client it drives, so
// that the account area, which comes before diagnostics, can use it too.
//
// Contract: made and started by `create`; connect `finished` right after and read the results
// when it arrives; the caller deletes the lookup (deleteLater) afterwards. GUI thread only.
class IpInfo : public QObject {
    Q_OBJECT
public:
    // An idle time-out of the request, so a lookup that nobody bounds still ends.
    static constexpr int idleTimeoutMs = 30000;

    // Null, with "[IpInfo][<address>] Socket bind failed" logged and the lookup deleted later,
    // when the request cannot start (its socket cannot be bound to the address).
    // `interfaceIndex` not 0: the request also leaves through that interface.
    static IpInfo* create(QObject* parent, const QHostAddress& bindAddress, int interfaceIndex = 0);

    bool isIpv6 = false;
    QString ip;
    QString region;
    QString countryCode;
    QString country;
    QString city;
    QString asn;
    QString isp;

    QString host;
    int port = 443;
    QString label = QStringLiteral("*");
    QHostAddress bindAddress;
    int bindInterface = 0;

    // The sibling endpoint of a host whose seven-character prefix is a primary one; empty else.
    static QString fallbackHost(const QString& host);

Q_SIGNALS:
    // Once per lookup: true when the answer gave a public address.
    void finished(bool success);

private:
    explicit IpInfo(QObject* parent);
    bool start();
    void onRequestFinished(bool success);
    void parseResponse(const QByteArray& body);

    QPointer<CustomHttpRequest> request;
};
