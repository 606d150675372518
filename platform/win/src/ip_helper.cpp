/*
 * Builds tables of TCP and UDP sockets with their owning processes from the kernel's text files
 * under /proc/net. A table getter picks the file and a row filler for the address family;
 * fillTable parses the file, checks the caller's buffer, finds owners through socketOwners and
 * writes the rows. A row can then be passed to a getOwnerModule function, where moduleOf turns its
 * process id into a program name and path. Too small a buffer returns ErrorInsufficientBuffer with
 * the needed size, so callers can ask for the size first.
 */
#include <win/ip_helper.h>
#include <win/process.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {

std::uint32_t attributedOwner(unsigned long inode); // tcp_close.cpp
bool simulatedProcessId(std::uint32_t processId); // tcp_close.cpp

namespace {

// One line of /proc/net/{tcp,udp}{,6}: addresses as the kernel prints them (32-bit words in
// memory order), ports in host order.
struct ProcRow {
    std::uint8_t local[16] {};
    std::uint16_t localPort = 0;
    std::uint8_t remote[16] {};
    std::uint16_t remotePort = 0;
    std::uint32_t state = 0;
    unsigned long inode = 0;
};

bool parseAddress(const std::string& text, std::uint8_t* bytes, std::uint16_t& port)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos || (colon != 8 && colon != 32))
        return false;
    for (std::size_t word = 0; word < colon / 8; ++word) {
        const auto value = static_cast<std::uint32_t>(std::strtoul(text.substr(word * 8, 8).c_str(), nullptr, 16));
        std::memcpy(bytes + word * 4, &value, 4);
    }
    port = static_cast<std::uint16_t>(std::strtoul(text.c_str() + colon + 1, nullptr, 16));
    return true;
}

// Lines that do not parse are left out, and a file that cannot be opened gives an empty table.
std::vector<ProcRow> readProcTable(const char* path)
{
    std::vector<ProcRow> rows;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line); // header
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        ProcRow row;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout
                >> row.inode))
            continue;
        if (!parseAddress(local, row.local, row.localPort) || !parseAddress(remote, row.remote, row.remotePort))
            continue;
        // The state is printed in hex: 0A is 10, which tableState turns into 2.
        row.state = static_cast<std::uint32_t>(std::strtoul(state.c_str(), nullptr, 16));
        rows.push_back(row);
    }
    return rows;
}

// The process holding each socket inode, found through the processes' descriptors.
std::unordered_map<unsigned long, std::uint32_t> socketOwners(const std::vector<ProcRow>& rows)
{
    // Takes simulated owners first, then walks /proc for the rest. An inode left at 0 has no owner
    // that could be found.
    std::unordered_map<unsigned long, std::uint32_t> owners;
    std::size_t wanted = 0;
    for (const auto& row : rows) {
        // A repeated inode must not be counted in wanted twice, or the early stop below would not
        // be reached.
        if (!row.inode || owners.count(row.inode))
            continue;
        const auto simulated = attributedOwner(row.inode);
        owners.emplace(row.inode, simulated);
        if (!simulated)
            ++wanted;
    }
    if (!wanted)
        return owners;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return owners;
    std::size_t found = 0;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const auto pid = std::strtoul(entry->d_name, &end, 10);
        // Names such as "self" are not numbers and are passed over. Simulated ids are skipped too,
        // so this scan does not report them as owners.
        if (*end || !pid || simulatedProcessId(static_cast<std::uint32_t>(pid)))
            continue;
        const std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        // The descriptors of another user's process are usually closed to an ordinary one; its
        // sockets then keep owner 0.
        if (!fds)
            continue;
        while (const dirent* fd = ::readdir(fds)) {
            char target[64];
            const auto length = ::readlinkat(::dirfd(fds), fd->d_name, target, sizeof target - 1);
            if (length <= 0)
                continue;
            target[length] = 0;
            unsigned long inode = 0;
            // A socket descriptor links to text such as "socket:[12345]"; files and pipes don't
            // match.
            if (std::sscanf(target, "socket:[%lu]", &inode) != 1)
                continue;
            const auto it = owners.find(inode);
            // A socket shared by several processes goes to the first one met and counts once
            // towards found.
            if (it != owners.end() && it->second == 0) {
                it->second = static_cast<std::uint32_t>(pid);
                ++found;
            }
        }
        ::closedir(fds);
        if (found == wanted)
            break;
    }
    ::closedir(proc);
    return owners;
}

std::uint32_t networkPort(std::uint16_t hostOrder)
{
    // Swaps the two bytes: port 80 is 0x0050 and becomes 0x5000, or 20480.
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>((hostOrder >> 8) | (hostOrder << 8)));
}

// Linux TCP states to the table's numbering.
std::uint32_t tableState(std::uint32_t linuxState)
{
    switch (linuxState) {
    case 1: return 5; // established
    case 2: return 3; // syn sent
    case 3: return 4; // syn received
    case 4: return 6; // fin wait 1
    case 5: return 7; // fin wait 2
    case 6: return 11; // time wait
    case 7: return 1; // closed
    case 8: return 8; // close wait
    case 9: return 10; // last ack
    case 10: return 2; // listen
    case 11: return 9; // closing
    default: return 0;
    }
}

// Row is the table's row type and fill copies one parsed row into it. The file is read anew on
// each call, so the table may have grown since the caller asked for its size; callers must be
// ready to repeat.
template <class Row, class Fill> std::uint32_t fillTable(const char* path, void* buffer, std::uint32_t* size, Fill fill)
{
    if (!size)
        return ErrorInvalidParameter;
    const auto rows = readProcTable(path);
    const auto needed = ownerTableSize<Row>(rows.size());
    // Owners are looked up after this test, so a call that just asks for the size skips the walk
    // through /proc.
    if (!buffer || *size < needed) {
        *size = static_cast<std::uint32_t>(needed);
        return ErrorInsufficientBuffer;
    }
    const auto owners = socketOwners(rows);
    auto* table = static_cast<OwnerTable<Row>*>(buffer);
    table->numEntries = static_cast<std::uint32_t>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row row {};
        // Rows with inode 0 are absent from the map and get owner 0.
        const auto owner = owners.find(rows[i].inode);
        fill(row, rows[i], owner == owners.end() ? 0u : owner->second);
        std::memcpy(reinterpret_cast<std::uint8_t*>(table->table) + i * sizeof(Row), &row, sizeof row);
    }
    return NoError;
}

// Writes the info structure and, straight behind it, the name and the path with their terminators.
// The structure's pointers lead into the same buffer, so they hold as long as that buffer stays in
// place. Process 0, the mark for an unknown owner, gives ErrorNotFound.
std::uint32_t moduleOf(std::uint32_t pid, void* buffer, std::uint32_t* size)
{
    if (!size)
        return ErrorInvalidParameter;
    if (pid == 0)
        return ErrorNotFound;
    std::string path;
    const int error = processImagePath(pid, path);
    if (error == EACCES || error == EPERM)
        return ErrorAccessDenied;
    if (error != 0 || path.empty())
        return ErrorNotFound;
    // Byte-wise widening: the image paths of this system's programs are ASCII in practice, and a
    // name only needs to compare equal with itself.
    const std::wstring widePath(path.begin(), path.end());
    const auto slash = widePath.rfind(L'/');
    const std::wstring name = slash == std::wstring::npos ? widePath : widePath.substr(slash + 1);
    // For /usr/bin/cat this is the structure plus 3 + 1 + 12 + 1 = 17 characters, 68 bytes with
    // Linux's 4-byte wchar_t.
    const auto needed = sizeof(OwnerModuleBasicInfo) + (name.size() + 1 + widePath.size() + 1) * sizeof(wchar_t);
    if (!buffer || *size < needed) {
        *size = static_cast<std::uint32_t>(needed);
        return ErrorInsufficientBuffer;
    }
    auto* info = static_cast<OwnerModuleBasicInfo*>(buffer);
    auto* text = reinterpret_cast<wchar_t*>(info + 1);
    info->moduleName = text;
    std::wmemcpy(text, name.c_str(), name.size() + 1);
    info->modulePath = text + name.size() + 1;
    std::wmemcpy(info->modulePath, widePath.c_str(), widePath.size() + 1);
    return NoError;
}

} // namespace

// Addresses are copied as bytes, in the order parseAddress left them, while ports and states are
// converted. A family other than the two is refused.
std::uint32_t getExtendedTcpTable(void* table, std::uint32_t* size, int family)
{
    if (family == AfInet)
        return fillTable<TcpRowOwnerModule>("/proc/net/tcp", table, size, [](auto& row, const ProcRow& proc, auto pid) {
            std::memcpy(&row.localAddr, proc.local, 4);
            std::memcpy(&row.remoteAddr, proc.remote, 4);
            row.localPort = networkPort(proc.localPort);
            row.remotePort = networkPort(proc.remotePort);
            row.state = tableState(proc.state);
            row.owningPid = pid;
        });
    if (family == AfInet6)
        return fillTable<Tcp6RowOwnerModule>(
            "/proc/net/tcp6", table, size, [](auto& row, const ProcRow& proc, auto pid) {
                std::memcpy(row.localAddr, proc.local, 16);
                std::memcpy(row.remoteAddr, proc.remote, 16);
                row.localPort = networkPort(proc.localPort);
                row.remotePort = networkPort(proc.remotePort);
                row.state = tableState(proc.state);
                row.owningPid = pid;
            });
    return ErrorInvalidParameter;
}

// UDP rows are filled without remote address or state, so those parsed fields are dropped.
std::uint32_t getExtendedUdpTable(void* table, std::uint32_t* size, int family)
{
    if (family == AfInet)
        return fillTable<UdpRowOwnerModule>("/proc/net/udp", table, size, [](auto& row, const ProcRow& proc, auto pid) {
            std::memcpy(&row.localAddr, proc.local, 4);
            row.localPort = networkPort(proc.localPort);
            row.owningPid = pid;
        });
    if (family == AfInet6)
        return fillTable<Udp6RowOwnerModule>(
            "/proc/net/udp6", table, size, [](auto& row, const ProcRow& proc, auto pid) {
                std::memcpy(row.localAddr, proc.local, 16);
                row.localPort = networkPort(proc.localPort);
                row.owningPid = pid;
            });
    return ErrorInvalidParameter;
}

// Here and in the three functions below, the row just carries the process id. The module is looked
// up at the time of the call, and the process may have ended since the table was filled.
std::uint32_t getOwnerModuleFromTcpEntry(const TcpRowOwnerModule* row, void* buffer, std::uint32_t* size)
{
    return row ? moduleOf(row->owningPid, buffer, size) : ErrorInvalidParameter;
}

std::uint32_t getOwnerModuleFromTcp6Entry(const Tcp6RowOwnerModule* row, void* buffer, std::uint32_t* size)
{
    return row ? moduleOf(row->owningPid, buffer, size) : ErrorInvalidParameter;
}

std::uint32_t getOwnerModuleFromUdpEntry(const UdpRowOwnerModule* row, void* buffer, std::uint32_t* size)
{
    return row ? moduleOf(row->owningPid, buffer, size) : ErrorInvalidParameter;
}

std::uint32_t getOwnerModuleFromUdp6Entry(const Udp6RowOwnerModule* row, void* buffer, std::uint32_t* size)
{
    return row ? moduleOf(row->owningPid, buffer, size) : ErrorInvalidParameter;
}

} // namespace win
