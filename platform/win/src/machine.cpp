/*
 * Reads facts about the machine from the processor, /proc, sysfs and udev's records. The two disk
 * serial functions share volumeDevice, which turns a drive letter into a device number, and then
 * search different sources. The disk, model and maker lookups throw when data is missing, while
 * the memory size is then 0.
 */
#include <win/machine.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace win {

namespace {

bool readFirstLine(const std::string& path, std::string& line)
{
    std::ifstream in(path);
    if (!in || !std::getline(in, line))
        return false;
    return true;
}

std::string trimmedEnd(std::string text)
{
    // Text from sysfs may end in a newline and binary data in zero bytes; trailing spaces stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// major:minor of the block device behind the volume of the drive letter.
std::pair<unsigned, unsigned> volumeDevice(int driveLetter, const char* notFound)
{
    // Drive C stands for the root file system, and other letters are refused. Major number 0 marks
    // a file system without a block device of its own, such as tmpfs or overlay, so there is no
    // disk to ask.
    if (driveLetter != 'C' && driveLetter != 'c')
        throw std::runtime_error(notFound);
    struct stat info { };
    if (stat("/", &info) != 0 || major(info.st_dev) == 0)
        throw std::runtime_error(notFound);
    return { major(info.st_dev), minor(info.st_dev) };
}

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer))
        return {};
    return buffer;
}

} // namespace

CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subleaf)
{
    CpuidRegisters r;
#if defined(__x86_64__) || defined(__i386__)
    // Passes the subleaf as well, since leaves such as 4 and 7 answer differently for each.
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
#else
    (void)leaf;
    (void)subleaf;
#endif
    return r;
}

std::uint64_t totalPhysicalMemory()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    // A line "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216 bytes.
    while (in >> key >> kibibytes >> unit)
        if (key == "MemTotal:")
            return kibibytes * 1024;
    return 0;
}

std::string diskSerialFromSysfs(int driveLetter)
{
    const auto [maj, min] = volumeDevice(driveLetter, "Logical Disk ID not found");
    // For 8:1 the link typically leads to a folder ending in sda/sda1. That one holds an entry
    // named partition, so the last part is cut off and sda, the disk itself, remains.
    std::string device = resolved("/sys/dev/block/" + std::to_string(maj) + ":" + std::to_string(min));
    if (device.empty())
        throw std::runtime_error("Logical Disk ID not found");
    // A partition's folder sits inside its disk's folder.
    if (access((device + "/partition").c_str(), F_OK) == 0)
        device = device.substr(0, device.rfind('/'));
    if (device.empty() || access((device + "/dev").c_str(), F_OK) != 0)
        throw std::runtime_error("Disk Partition ID not found");
    for (const char* attribute : { "/device/serial", "/serial", "/device/vpd_pg80" }) {
        std::ifstream in(device + attribute, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string serial = trimmedEnd(text.str());
        if (std::string(attribute) == "/device/vpd_pg80" && serial.size() > 4)
            serial = serial.substr(4); // page header
        // This tests whether the file opened; reading through rdbuf leaves the stream's own state
        // alone.
        if (in && !serial.empty())
            return serial;
    }
    throw std::runtime_error("Volume serial number not found");
}

std::string diskSerialFromUdev(int driveLetter)
{
    const auto [maj, min] = volumeDevice(driveLetter, "Volume not found");
    // The partition's record carries the serial of its disk.
    std::ifstream in("/run/udev/data/b" + std::to_string(maj) + ":" + std::to_string(min));
    if (!in)
        throw std::runtime_error("Volume not found");
    std::string line;
    const std::string key = "E:ID_SERIAL_SHORT=";
    // A match at position 0 means the line begins with the key; one with nothing after it is
    // passed over. E:ID_SERIAL_SHORT=AB12 gives AB12.
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0 && line.size() > key.size())
            return line.substr(key.size());
    throw std::runtime_error("Volume serial number not found");
}

std::string systemModel()
{
    std::string line;
    if (!readFirstLine("/sys/class/dmi/id/product_name", line))
        throw std::runtime_error("Cannot read /sys/class/dmi/id/product_name");
    return trimmedEnd(line);
}

std::string systemManufacturer()
{
    std::string line;
    if (!readFirstLine("/sys/class/dmi/id/sys_vendor", line))
        throw std::runtime_error("Cannot read /sys/class/dmi/id/sys_vendor");
    return trimmedEnd(line);
}

} // namespace win
