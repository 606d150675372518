#include "capture/packet/MacAddress.h"

#include <algorithm>

std::string formatMacAddress(const std::uint8_t* mac)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(17);
    for (std::size_t i = 0; i < 6; ++i) {
        if (i)
            text += ':';
        text += digits[mac[i] >> 4];
        text += digits[mac[i] & 0x0F];
    }
    return text;
}

void swapEthernetAddresses(std::uint8_t* frame, std::size_t frameLength)
{
    if (!frame || frameLength < 12)
        return;
    std::swap_ranges(frame, frame + 6, frame + 6);
}
