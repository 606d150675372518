#include "runtime/machine/MachineInformation.h"

#include <win/machine.h>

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
    // This system keeps no register of security products, so none is ever registered.
    std::string antivirusProduct() const override { return {}; }
    std::string firewallProduct() const override { return {}; }
};

} // namespace

const MachineInformation& thisMachine()
{
    static const ThisMachine machine;
    return machine;
}
