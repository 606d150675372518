#pragma once

#include <cstdint>
#include <string>

// Facts about this machine that the client reads through Windows on its home platform
// (CPUID, physical memory, the system disk's serial number, the computer's model), taken here
// from the processor, /proc, /sys and udev's device database.
namespace win {

struct CpuidRegisters {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};
// The CPUID instruction; all zero on processors without it.
CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf);

// Bytes of physical memory (MemTotal of /proc/meminfo); 0 when it cannot be read.
std::uint64_t totalPhysicalMemory();

// The system volume answers to the drive letter C (it is the file system mounted at "/");
// other letters name no volume here.
inline constexpr char16_t systemDriveLetter = u'C';

// Serial number of the physical disk that holds the volume of `driveLetter`, from the disk's
// sysfs attributes. Throws std::runtime_error: "Logical Disk ID not found" (the letter names no
// volume, or the volume is on no block device), "Disk Partition ID not found" (its disk cannot be
// told), "Volume serial number not found" (the disk reports no serial number).
std::string diskSerialFromSysfs(int driveLetter);
// The same from udev's record of the disk (ID_SERIAL_SHORT). Throws std::runtime_error:
// "Volume not found", "Volume serial number not found".
std::string diskSerialFromUdev(int driveLetter);

// The computer's model and maker (DMI). Throw std::runtime_error naming the file that could
// not be read.
std::string systemModel();
std::string systemManufacturer();

} // namespace win
