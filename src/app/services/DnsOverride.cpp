#include "app/services/DnsOverride.h"

#include "app/log/Log.h"

#include <boost/asio/ip/address.hpp>

#include <arpa/inet.h>

namespace services {

DnsOverride::DnsOverride(QObject* parent)
    : QObject(parent)
{
}

DnsOverride::DnsOverride(QObject* parent, Sources given)
    : QObject(parent)
    , sources(std::move(given))
{
    update_address();
    update_enabled();
}

void DnsOverride::update_address()
{
    const auto server = sources.countryServer ? sources.countryServer() : std::nullopt;
    if (!server) {
        LOG(error, "[DnsOverride] Remote config is null");
        return;
    }
    if (server->isEmpty()) {
        LOG(info, "[DnsOverride] Disabled by country");
        return;
    }
    boost::system::error_code error;
    const auto parsed = boost::asio::ip::make_address(server->toStdString(), error);
    if (error || !parsed.is_v4() || parsed.is_unspecified()) {
        LOG(error, "[DnsOverride] Invalid IPv4: " + server->toStdString());
        return;
    }
    address = htonl(parsed.to_v4().to_uint());
    LOG(info, "[DnsOverride] Redirect to " + server->toStdString());
}

void DnsOverride::update_enabled()
{
    if (address == 0) {
        setEnabled(false);
        return;
    }
    if (sources.optimizerInUse && sources.optimizerInUse()) {
        LOG(debug, "[DnsOverride] Disabled because DnsOptimizer is in use");
        setEnabled(false);
        return;
    }
    LOG(debug, "[DnsOverride] Enabled");
    setEnabled(true);
}

void DnsOverride::setEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    Q_EMIT enabledChanged(on);
}

} // namespace services
