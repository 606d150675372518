#include "service/PingMonitorApi.h"

#include "service/Http.h"
#include "service/WebServiceApi.h"
#include "service/World.h"

#include <boost/asio/ip/address.hpp>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace service {

PingMonitorApi::PingMonitorApi(
    const WebServiceApi& webService, const World& world, std::function<void(const std::string&)> log)
    : webService(webService)
    , world(world)
    , log(std::move(log))
{
}

QJsonArray PingMonitorApi::probeFor(const std::string& address) const
{
    boost::system::error_code error;
    const auto parsed = boost::asio::ip::make_address(address, error);
    if (error || !parsed.is_v4())
        return {};
    const std::uint32_t ipv4 = parsed.to_v4().to_uint();
    for (const auto& datacenter : world.servers().datacenters) {
        for (const auto& subnet : datacenter.subnets) {
            if ((ipv4 & subnet.mask) != (subnet.address & subnet.mask))
                continue;
            static const char* const protocols[] = { "", "ICMP", "TCP", "UDP" };
            const auto kind = datacenter.latencyProtocol;
            QJsonObject probe {
                { "ipfix", QString::fromStdString(boost::asio::ip::address_v4(datacenter.latencyAddress).to_string()) },
                { "port", int(datacenter.latencyPort) },
                { "protocol", kind < 4 ? protocols[kind] : "" },
            };
            return QJsonArray { QJsonObject { { "datacenter", probe } } };
        }
    }
    return {};
}

void PingMonitorApi::install(Router& router)
{
    router.set("GET", lookupPath, [this](const HttpRequestIn& request) {
        if (!webService.signedInAccount(request))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query(QUrl::FullyEncoded));
        const std::string address = query.queryItemValue("ip", QUrl::FullyDecoded).toStdString();
        if (address.empty())
            return jsonError(400, "bad_request", "Expected the query ip=<address>");
        const QJsonArray answer = probeFor(address);
        if (log)
            log("ping monitor lookup " + address + ": " + (answer.isEmpty() ? "no datacenter" : "a probe"));
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() };
    });
    router.set("POST", samplesPath, [this](const HttpRequestIn& request) {
        if (!webService.signedInAccount(request))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        if (!QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).isObject())
            return jsonError(400, "bad_request", "the sample record is not a JSON object");
        {
            std::lock_guard lock(mutex);
            records.push_back(request.body);
        }
        if (log)
            log("ping monitor sample (" + std::to_string(request.body.size()) + " bytes)");
        return HttpResponseOut { 200, "application/json", "{}" };
    });
}

std::vector<std::string> PingMonitorApi::samples() const
{
    std::lock_guard lock(mutex);
    return records;
}

} // namespace service
