#include "runtime/machine/Fingerprint.h"

#include "app/log/Log.h"
#include "runtime/Digest.h"
#include "runtime/machine/SystemInformation.h"

#include <cstdio>

namespace {

void appendLittleEndian(QByteArray& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string diskSerialNumber(const MachineInformation& machine, int driveLetter)
{
    try {
        return machine.diskSerialPrimary(driveLetter);
    } catch (const std::runtime_error& e) {
        LOG(info, makeFormat("Failed getting disk serial via WMI (%1%), using fallback method") % e.what());
    }
    try {
        return machine.diskSerialFallback(driveLetter);
    } catch (const std::exception& e) {
        LOG(info, makeFormat("Failed getting disk serial via DeviceIoControl (%1%)") % e.what());
    }
    return {};
}

std::string diskSerialNumber(int driveLetter)
{
    return diskSerialNumber(thisMachine(), driveLetter);
}

QByteArray cpuIdentification(const MachineInformation& machine)
{
    QByteArray block;
    block.reserve(64);
    for (std::uint32_t leaf = 0; leaf < 4; ++leaf) {
        auto r = machine.cpuid(leaf, 0);
        if (leaf == 1)
            r.ebx &= 0xFFFFFF;
        appendLittleEndian(block, r.eax);
        appendLittleEndian(block, r.ebx);
        appendLittleEndian(block, r.ecx);
        appendLittleEndian(block, r.edx);
    }
    return block;
}

QByteArray cpuIdentification()
{
    return cpuIdentification(thisMachine());
}

std::uint64_t totalPhysicalMemory()
{
    return thisMachine().totalPhysicalMemory();
}

std::string machineFingerprintText(const MachineInformation& machine)
{
    const std::string serial = diskSerialNumber(machine, systemDirectory(machine));
    const std::uint64_t memory = machine.totalPhysicalMemory();
    const unsigned threads = machine.hardwareThreads();
    const QByteArray cpu = digest_bytes(0, cpuIdentification(machine));
    if (cpu.isEmpty())
        return {};
    return serial + "#" + cpu.toHex().toStdString() + "#" + std::to_string(memory) + "#" + std::to_string(threads);
}

std::string machineFingerprint(const MachineInformation& machine)
{
    const std::string text = machineFingerprintText(machine);
    if (text.empty())
        return {};
    const QByteArray digest = digest_bytes(1, text);
    if (digest.isEmpty())
        return {};
    return digest.toHex().toUpper().toStdString();
}

std::string machineFingerprint()
{
    return machineFingerprint(thisMachine());
}

std::string wmiProcessorId(const MachineInformation& machine)
{
    try {
        const auto r = machine.cpuid(1, 0);
        char text[17];
        std::snprintf(text, sizeof text, "%08X%08X", r.edx, r.eax);
        return text;
    } catch (...) {
        return {};
    }
}

std::string wmiProcessorId()
{
    return wmiProcessorId(thisMachine());
}
