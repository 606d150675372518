#include "rules.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace nfapi::detail {

namespace {

bool allZero(const std::uint8_t* bytes, std::size_t size)
{
    return std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; });
}

// Empty address: any. Zero mask: that address exactly. Otherwise the masked bits.
bool addressMatches(
    const std::uint8_t* address, const std::uint8_t* mask, std::uint16_t family, const RuleAddress& actual)
{
    const std::size_t size = family == NF_AF_INET ? 4 : 16;
    if (allZero(address, 16) && allZero(mask, 16))
        return true;
    if (allZero(mask, size))
        return std::memcmp(address, actual.bytes.data(), size) == 0;
    for (std::size_t i = 0; i < size; ++i)
        if ((address[i] & mask[i]) != (actual.bytes[i] & mask[i]))
            return false;
    return true;
}

bool rangeMatches(const NF_PORT_RANGE& range, std::uint16_t portNetworkOrder)
{
    if (range.valueLow == 0 && range.valueHigh == 0)
        return true;
    const std::uint16_t port = std::uint16_t((portNetworkOrder >> 8) | (portNetworkOrder << 8));
    return port >= range.valueLow && port <= range.valueHigh;
}

std::u16string ruleName(const NF_RULE_EX& rule)
{
    std::u16string name;
    for (std::size_t i = 0; i < NF_MAX_PROCESS_NAME && rule.processName[i]; ++i)
        name.push_back(rule.processName[i]);
    return lowered(name);
}

bool nameMatches(const NF_RULE_EX& rule, const FlowFacts& facts)
{
    if (rule.processName[0] == 0)
        return true;
    const auto name = ruleName(rule);
    if (name.find_first_of(u"/\\") != std::u16string::npos)
        return name == facts.imagePath;
    return name == facts.imageName;
}

bool matches(const NF_RULE_EX& rule, const FlowFacts& facts)
{
    if (rule.protocol != 0 && rule.protocol != facts.protocol)
        return false;
    if (rule.direction != NF_D_ANY && rule.direction != facts.direction)
        return false;
    if (rule.processId != 0 && rule.processId != facts.processId)
        return false;
    if (rule.ip_family != 0 && rule.ip_family != facts.family)
        return false;
    if (rule.localPort != 0 && rule.localPort != facts.local.portNetworkOrder)
        return false;
    if (rule.remotePort != 0 && rule.remotePort != facts.remote.portNetworkOrder)
        return false;
    if (!rangeMatches(rule.localPortRange, facts.local.portNetworkOrder)
        || !rangeMatches(rule.remotePortRange, facts.remote.portNetworkOrder))
        return false;
    // Without a family of its own, the event's family says how many address bytes count.
    std::uint16_t family = rule.ip_family;
    if (family == 0)
        family = facts.family;
    if (!addressMatches(rule.localIpAddress, rule.localIpAddressMask, family, facts.local))
        return false;
    if (!addressMatches(rule.remoteIpAddress, rule.remoteIpAddressMask, family, facts.remote))
        return false;
    return nameMatches(rule, facts);
}

} // namespace

std::u16string lowered(std::u16string text)
{
    for (auto& c : text)
        c = char16_t(std::towlower(wint_t(c)));
    return text;
}

std::u16string fileNamePart(const std::u16string& path)
{
    const auto slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

RuleVerdict decide(const std::vector<NF_RULE_EX>& rules, const FlowFacts& facts, RuleLayer layer)
{
    for (const auto& rule : rules) {
        const bool ipRule = rule.filteringFlag & NF_FILTER_AS_IP_PACKETS;
        if (ipRule != (layer == RuleLayer::IpPackets))
            continue;
        if (matches(rule, facts))
            return { true, rule.filteringFlag };
    }
    return {};
}

std::string refusal(const NF_RULE_EX& rule)
{
    if (rule.protocol != 0 && rule.protocol != 6 && rule.protocol != 17)
        return "unknown protocol";
    if (rule.ip_family != 0 && rule.ip_family != NF_AF_INET && rule.ip_family != NF_AF_INET6)
        return "unknown address family";
    if (rule.direction > NF_D_OUT)
        return "unknown direction";
    if (!allZero(rule.redirectTo, sizeof rule.redirectTo))
        return "redirect address";
    if ((rule.filteringFlag & NF_FILTER) && !(rule.filteringFlag & NF_FILTER_AS_IP_PACKETS) && rule.protocol != 17)
        return "TCP data filtering";
    return {};
}

} // namespace nfapi::detail
