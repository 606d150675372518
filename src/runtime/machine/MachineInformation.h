#pragma once

#include <cstdint>
#include <string>

// What the client asks of the machine to identify it and describe it to the service. The real
// answers come from `thisMachine()`; tests hand in a fake. Methods may be called from any thread.
class MachineInformation {
public:
    struct Registers {
        std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    };

    virtual ~MachineInformation() = default;

    // Letter of the drive that holds the operating system; 0 when it cannot be told (the
    // implementation logs why).
    virtual char16_t systemDriveLetter() const = 0;
    // Serial number of the disk holding the drive, by the preferred method; throws
    // std::runtime_error with the reason.
    virtual std::string diskSerialPrimary(int driveLetter) const = 0;
    // The same by the second method; throws a std::exception with the reason.
    virtual std::string diskSerialFallback(int driveLetter) const = 0;
    virtual Registers cpuid(std::uint32_t leaf, std::uint32_t subleaf) const = 0;
    virtual std::uint64_t totalPhysicalMemory() const = 0;
    virtual unsigned hardwareThreads() const = 0;
    // The computer's model and maker; throw std::runtime_error when unknown.
    virtual std::string systemModel() const = 0;
    virtual std::string systemManufacturer() const = 0;
    // Display names of the registered antivirus and firewall products; empty when none is
    // registered; throw std::runtime_error when the registry of products cannot be read.
    virtual std::string antivirusProduct() const = 0;
    virtual std::string firewallProduct() const = 0;
};

// This machine, read from its own facilities.
const MachineInformation& thisMachine();
