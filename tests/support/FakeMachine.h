/*
 * Serves its answers from public fields whose defaults describe an ordinary machine, so a test
 * replaces just the fields it is about. Serials and product names are functions, called anew on
 * each request, while cpuid assembles its registers from vendor, apicId and hypervisor.
 */
#pragma once

#include "runtime/machine/MachineInformation.h"

#include <functional>
#include <stdexcept>
#include <string>

// A machine whose every answer the test chooses. A method whose answer is a thrower throws.
struct FakeMachine : MachineInformation {
    char16_t drive = u'C';
    std::function<std::string(int)> primarySerial = [](int) { return std::string("  WD-1234"); };
    // Throws by default, so a test that makes the primary serial fail sees both sources fail
    // unless it replaces this too.
    std::function<std::string(int)> fallbackSerial
        = [](int) -> std::string { throw std::runtime_error("Volume not found"); };
    std::uint32_t apicId = 0x05;
    std::string vendor = "GenuineIntel";
    // A hypervisor's signature; empty on bare hardware.
    std::string hypervisor;
    std::uint64_t memory = 17179869184ULL;
    unsigned threads = 8;
    std::function<std::string()> model = [] { return std::string("Desktop 5000"); };
    std::function<std::string()> maker = [] { return std::string("Example Computers"); };
    std::function<std::string()> antivirus = [] { return std::string("Shield"); };
    std::function<std::string()> firewall = [] { return std::string("Wall"); };
    mutable int fallbackCalls = 0;
    mutable int firewallCalls = 0;

    char16_t systemDriveLetter() const override { return drive; }
    std::string diskSerialPrimary(int d) const override { return primarySerial(d); }
    std::string diskSerialFallback(int d) const override
    {
        // Counted before the call, so an attempt that throws counts as well.
        ++fallbackCalls;
        return fallbackSerial(d);
    }
    Registers cpuid(std::uint32_t leaf, std::uint32_t) const override
    {
        // Packs four characters with the first in the lowest byte: word 0 of GenuineIntel is
        // "Genu", 0x756E6547. Characters past the end leave zero bytes.
        auto word = [](const std::string& text, int i) {
            std::uint32_t v = 0;
            for (int k = 0; k < 4 && i * 4 + k < int(text.size()); ++k)
                v |= std::uint32_t(static_cast<unsigned char>(text[i * 4 + k])) << (8 * k);
            return v;
        };
        const std::uint32_t hypervisorBit = hypervisor.empty() ? 0 : 0x80000000u;
        switch (leaf) {
        // The vendor text runs through EBX, EDX, ECX, hence words 0, 2, 1; the hypervisor
        // signature below runs straight through.
        case 0: return { 0x16, word(vendor, 0), word(vendor, 2), word(vendor, 1) };
        // The APIC id fills the top byte: 0x05 gives 0x05100800, and only its low eight bits
        // survive.
        case 1: return { 0x000906EA, (apicId << 24) | 0x100800, 0x7FFAFBBF | hypervisorBit, 0xBFEBFBFF };
        case 0x40000000:
            if (hypervisor.empty())
                return {};
            return { 0x40000006, word(hypervisor, 0), word(hypervisor, 1), word(hypervisor, 2) };
        case 2: return { 0x76036301, 0x00F0B5FF, 0, 0x00C30000 };
        default: return {};
        }
    }
    std::uint64_t totalPhysicalMemory() const override { return memory; }
    unsigned hardwareThreads() const override { return threads; }
    std::string systemModel() const override { return model(); }
    std::string systemManufacturer() const override { return maker(); }
    std::string antivirusProduct() const override { return antivirus(); }
    std::string firewallProduct() const override
    {
        ++firewallCalls;
        return firewall();
    }
};

// Declared to return a string so that a lambda returning its result fits the function fields
// above.
inline std::string throwRuntime(const char* what)
{
    throw std::runtime_error(what);
}
