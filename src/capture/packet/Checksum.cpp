#include "capture/packet/Checksum.h"

#include <cstring>

std::uint16_t internetChecksum(const std::uint8_t* data, std::size_t length, std::uint32_t initial)
{
    std::uint64_t sum = initial;
    std::size_t i = 0;
    for (; i + 1 < length; i += 2) {
        std::uint16_t word;
        std::memcpy(&word, data + i, 2);
        sum += word;
    }
    if (i < length)
        sum += memoryWord(data[i], 0);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

std::uint64_t checksumAccumulate(const std::uint8_t* data, std::size_t length, std::uint64_t sum)
{
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, data + i, 4);
        const std::uint64_t before = sum;
        sum += word;
        sum += sum < before; // end-around carry keeps the one's-complement sum exact
    }
    if (i + 2 <= length) {
        std::uint16_t word;
        std::memcpy(&word, data + i, 2);
        sum += word;
        i += 2;
    }
    if (i < length)
        sum += memoryWord(data[i], 0);
    return sum;
}

std::uint16_t foldChecksum(std::uint64_t sum)
{
    sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
    sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

std::uint16_t wideChecksum(const std::uint8_t* data, std::size_t length, std::uint64_t initial)
{
    return foldChecksum(checksumAccumulate(data, length, initial));
}
