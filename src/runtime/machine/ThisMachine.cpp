#include "runtime/machine/MachineInformation.h"

#include <win/machine.h>

#include <stdexcept>
#include <thread>

namespace {

class ThisMachine final : public MachineInformation {
public:
    char16_t systemDriveLetter() const override { return win::systemDriveLetter; }
    std::string diskSerialPrimary(int driveLetter) const override { return win::diskSerialFromSysfs(driveLetter); }
    std::string diskSerialFallback(int driveLetter) const override { return win::diskSerialFromUdev(driveLetter); }
    Registers cpuid(std::uint32_t leaf, std::uint32_t subleaf) const override
    {
        const auto r = win::cpuid(leaf, subleaf);
        return Registers { r.eax, r.ebx, r.ecx, r.edx };
    }
    std::uint64_t totalPhysicalMemory() const override { return win::totalPhysicalMemory(); }
    unsigned hardwareThreads() const override { return std::thread::hardware_concurrency(); }
    std::string systemModel() const override { return win::systemModel(); }
    std::string systemManufacturer() const override { return win::systemManufacturer(); }
    // This system keeps no register of security products to read: the names are unknown, not
    // "none registered", so the service is told nothing of them.
    std::string antivirusProduct() const override { throw std::runtime_error(noProductRegister); }
    std::string firewallProduct() const override { throw std::runtime_error(noProductRegister); }

private:
    static constexpr const char* noProductRegister = "This system keeps no register of security products";
};

} // namespace

const MachineInformation& thisMachine()
{
    static const ThisMachine machine;
    return machine;
}
