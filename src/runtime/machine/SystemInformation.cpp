#include "runtime/machine/SystemInformation.h"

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
    const auto r = machine.cpuid(0, 0);
    char vendor[13] = {};
    std::memcpy(vendor, &r.ebx, 4);
    std::memcpy(vendor + 4, &r.edx, 4);
    std::memcpy(vendor + 8, &r.ecx, 4);
    for (const char* hypervisor : { "Microsoft Hv", "VMwareVMware", "XenVMMXenVMM" })
        if (std::strcmp(vendor, hypervisor) == 0)
            return 2;
    const std::string model = lower(machine.systemModel());
    const std::string maker = lower(machine.systemManufacturer());
    if (model.find("virtualbox") != std::string::npos)
        return 3;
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
