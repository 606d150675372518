#pragma once

#include "address.h"

#include <nfapi/nfapi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nfapi::detail {

// What a rule is tested against: one connect, one datagram or one UDP connect.
struct FlowFacts {
    std::int32_t protocol = 0;
    std::uint8_t direction = NF_D_OUT;
    std::uint16_t family = 0;
    RuleAddress local;
    RuleAddress remote;
    std::uint32_t processId = 0;
    std::u16string imagePath; // lower case
    std::u16string imageName; // lower case, file name part of the path
};

// The rule list has two layers that are decided apart: flow rules (connects and datagrams) and
// IP-packet rules (NF_FILTER_AS_IP_PACKETS), each first match wins within its layer.
enum class RuleLayer { Flow, IpPackets };

struct RuleVerdict {
    bool matched = false;
    std::uint32_t flag = NF_ALLOW;
};

RuleVerdict decide(const std::vector<NF_RULE_EX>& rules, const FlowFacts& facts, RuleLayer layer);

// Why the implementation cannot honour a rule; empty when it can.
std::string refusal(const NF_RULE_EX& rule);

// Lower-cases a UTF-16 text.
std::u16string lowered(std::u16string text);
// The part after the last '/' or '\'.
std::u16string fileNamePart(const std::u16string& path);

} // namespace nfapi::detail
