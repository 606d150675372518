#include "FuzzInputs.h"

#include "diagnostics/pingers/IcmpPacket.h"

#include <memory>

void fuzzIcmpRepliesInput(const std::uint8_t* data, std::size_t size)
{
    // A buffer of exactly the input's size, so that a read past the datagram is caught.
    const auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
    for (std::size_t i = 0; i < size; ++i)
        copy[i] = data[i];
    const std::span<const std::uint8_t> datagram(copy.get(), size);
    (void)icmpecho::parse(datagram, false, icmpecho::Framing::WithIpv4Header);
    (void)icmpecho::parse(datagram, false, icmpecho::Framing::IcmpOnly);
    (void)icmpecho::parse(datagram, true, icmpecho::Framing::IcmpOnly);
}
