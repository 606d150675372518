#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz input each. Shared by the libFuzzer targets and by the unit tests that replay the
// seed corpus and every crash input kept as a regression case. Returns normally for any input;
// a crash, hang or bad memory access is the finding.
void fuzzProxyRulesInput(const std::uint8_t* data, std::size_t size);
void fuzzPacketViewsInput(const std::uint8_t* data, std::size_t size);
void fuzzRelayFramesInput(const std::uint8_t* data, std::size_t size);
void fuzzSipMessagesInput(const std::uint8_t* data, std::size_t size);
void fuzzKeyValuesInput(const std::uint8_t* data, std::size_t size);
void fuzzDnsMessagesInput(const std::uint8_t* data, std::size_t size);
