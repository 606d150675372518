#pragma once

#include "runtime/machine/MachineInformation.h"

#include <QByteArray>

#include <cstdint>
#include <string>

// The machine's hardware id: the SHA-256, as 64 upper-case hexadecimal digits, of the text
// "<disk serial>#<MD5 of the CPU identification, lower-case hex>#<physical memory>#<hardware
// threads>". Empty when a digest cannot be made. Computed anew on every call.
std::string machineFingerprint();
std::string machineFingerprint(const MachineInformation& machine);
// The text the fingerprint is the digest of; empty when the CPU digest cannot be made.
std::string machineFingerprintText(const MachineInformation& machine);

// Serial number of the disk holding the drive: the preferred method, else the second one;
// empty when neither finds it (each failure is logged at info level).
std::string diskSerialNumber(int driveLetter);
std::string diskSerialNumber(const MachineInformation& machine, int driveLetter);

// 64 bytes: EAX, EBX, ECX, EDX of CPUID leaves 0 to 3 (sub-leaf 0), each little-endian, with
// the per-core APIC id (top byte of leaf 1's EBX) cleared.
QByteArray cpuIdentification();
QByteArray cpuIdentification(const MachineInformation& machine);

std::uint64_t totalPhysicalMemory();

// The processor id as the system's management interface reports it: CPUID leaf 1's EDX and
// EAX as 16 upper-case hexadecimal digits; empty on any failure.
std::string wmiProcessorId();
std::string wmiProcessorId(const MachineInformation& machine);
