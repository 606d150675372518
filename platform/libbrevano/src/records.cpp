#include <libbrevano/records.h>

#include <cstring>

namespace libbrevano {

std::uint32_t IpAddressSlot::ipv4() const
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

IpAddressSlot IpAddressSlot::fromIpv4(std::uint32_t hostOrder)
{
    IpAddressSlot slot;
    slot.version = 4;
    std::memcpy(slot.bytes.data(), &hostOrder, sizeof hostOrder);
    return slot;
}

IpAddressSlot IpAddressSlot::fromIpv6(const std::array<std::uint8_t, 16>& networkOrder)
{
    IpAddressSlot slot;
    slot.version = 6;
    slot.bytes = networkOrder;
    return slot;
}

bool IpGroup::owns_ipv4(std::uint32_t hostOrder) const
{
    for (const auto& range : ipv4) {
        const std::uint32_t mask = range.prefix == 0 ? 0 : ~std::uint32_t(0) << (32 - std::min<int>(range.prefix, 32));
        if ((hostOrder & mask) == (range.address & mask))
            return true;
    }
    return false;
}

bool IpGroup::owns_ipv6(const std::array<std::uint8_t, 16>& networkOrder) const
{
    for (const auto& range : ipv6) {
        int bits = std::min<int>(range.prefix, 128);
        bool match = true;
        for (int i = 0; i < 16 && bits > 0 && match; ++i, bits -= 8) {
            const std::uint8_t mask = bits >= 8 ? 0xFF : static_cast<std::uint8_t>(0xFF << (8 - bits));
            match = (networkOrder[i] & mask) == (range.address[i] & mask);
        }
        if (match)
            return true;
    }
    return false;
}

} // namespace libbrevano
