/*
 * Feeds arbitrary bytes to the proxy-rules parser in three readings: as UTF-8 text, as raw UTF-16
 * code units and as a byte string for the verifier. Both parser readings go through one helper
 * that also exercises the parsed rules, since a bad result may only show when used.
 */
#include "FuzzInputs.h"

#include "proxy/rules/ProxyRulesParser.h"
#include "proxy/rules/VerifyProxyRules.h"

#include <string>

namespace {

// Aliases the owner's int under another type: the result is non-null and keeps the int alive, but
// no Record exists behind it, so it may be copied or compared and never dereferenced.
template <typename Record> std::shared_ptr<Record> standIn(const std::shared_ptr<int>& owner)
{
    return std::shared_ptr<Record>(owner, reinterpret_cast<Record*>(owner.get()));
}

void parseAndUse(const QString& text)
{
    static const auto owner = std::make_shared<int>(0);
    static const auto datacenters
        = std::make_shared<DatacenterTable>(DatacenterTable { { 1, standIn<Datacenter>(owner) } });
    static const auto groups
        = std::make_shared<IpGroupTable>(IpGroupTable { { 1, standIn<libbrevano::IpGroup>(owner) } });
    try {
        const auto rules = parse_proxy_rules(text, datacenters, groups);
        // Touch what the consumers read.
        for (const auto& rule : *rules) {
            (void)rule->type_name();
            (void)rule->bridges.total();
            for (const auto& pattern : rule->files)
                (void)pattern.matches(u"game.exe");
            for (const auto& range : rule->remote_ports)
                (void)range.contains(80);
            if (rule->remote_ips)
                (void)rule->remote_ips->find("10.1.2.3");
        }
    } catch (const std::exception&) {
        // Refusing bad text with a message is the expected outcome.
    }
}

} // namespace

void fuzzProxyRulesInput(const std::uint8_t* data, std::size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    parseAndUse(QString::fromUtf8(chars, static_cast<qsizetype>(size)));
    // Also as raw UTF-16 code units, lone surrogates and all.
    parseAndUse(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
    (void)verifyProxyRulesText(std::string(chars, size));
}
