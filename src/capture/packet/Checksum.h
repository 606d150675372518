#pragma once

#include <cstddef>
#include <cstdint>

// The Internet checksum (RFC 1071). Sums are formed from words as they lie in memory, which gives
// the same result in either byte order; the 16-bit results are meant to be stored into the
// packet's checksum field as they are (memcpy), not converted.

// Adds 16-bit words and a last odd byte (as the high-order byte of a zero-padded word) to
// `initial`, folds the carries and complements.
std::uint16_t internetChecksum(const std::uint8_t* data, std::size_t length, std::uint32_t initial = 0);

// Adds the bytes as 32-bit words into a 64-bit accumulator, then a remaining 16-bit word and byte.
std::uint64_t checksumAccumulate(const std::uint8_t* data, std::size_t length, std::uint64_t sum);

// Folds a 64-bit sum to 16 bits and complements it.
std::uint16_t foldChecksum(std::uint64_t sum);

// foldChecksum(checksumAccumulate(...)): the same checksum, summed 32 bits at a time.
std::uint16_t wideChecksum(const std::uint8_t* data, std::size_t length, std::uint64_t initial = 0);

// The 16-bit word that the two bytes form in memory, for adding header fields to a sum.
inline std::uint16_t memoryWord(std::uint8_t first, std::uint8_t second)
{
    const std::uint8_t bytes[2] = { first, second };
    std::uint16_t word;
    __builtin_memcpy(&word, bytes, 2);
    return word;
}
