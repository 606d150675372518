#include "runtime/machine/SystemInformation.h"

#include <QSysInfo>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

unsigned isVirtualMachine(const MachineInformation& machine)
{
    // A hypervisor sets bit 31 of ECX in leaf 1 and names itself in leaf 0x40000000 (EBX, ECX,
    // EDX); the processor's own vendor (leaf 0) names the hardware, never the hypervisor.
    constexpr std::uint32_t hypervisorPresent = 1u << 31;
    if (machine.cpuid(1, 0).ecx & hypervisorPresent) {
        const auto r = machine.cpuid(0x40000000, 0);
        char signature[13] = {};
        std::memcpy(signature, &r.ebx, 4);
        std::memcpy(signature + 4, &r.ecx, 4);
        std::memcpy(signature + 8, &r.edx, 4);
        for (const char* hypervisor : { "Microsoft Hv", "VMwareVMware", "XenVMMXenVMM" })
            if (std::strcmp(signature, hypervisor) == 0)
                return 2;
    }
    const std::string model = lower(machine.systemModel());
    if (model.find("virtualbox") != std::string::npos)
        return 3;
    const std::string maker = lower(machine.systemManufacturer());
    if ((maker.find("microsoft") != std::string::npos && model.find("virtual") != std::string::npos)
        || maker.find("vmware") != std::string::npos)
        return 4;
    return 0;
}

unsigned isVirtualMachine()
{
    return isVirtualMachine(thisMachine());
}

QString antivirusProductName(const MachineInformation& machine)
{
    return QString::fromStdString(machine.antivirusProduct());
}

QString antivirusProductName()
{
    return antivirusProductName(thisMachine());
}

QString firewallProductName(const MachineInformation& machine)
{
    return QString::fromStdString(machine.firewallProduct());
}

QString firewallProductName()
{
    return firewallProductName(thisMachine());
}

bool isWindows7()
{
    return QSysInfo::productType() == QLatin1String("windows") && QSysInfo::productVersion() == QLatin1String("7");
}

bool isOs64Bit()
{
    return sizeof(void*) == 8;
}

char16_t systemDirectory(const MachineInformation& machine)
{
    return machine.systemDriveLetter();
}

char16_t systemDirectory()
{
    return systemDirectory(thisMachine());
}
