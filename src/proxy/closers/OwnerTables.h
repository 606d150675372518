#pragma once

#include <cstdint>
#include <string>

// The system calls the connection owner cache makes: the TCP and UDP endpoint tables with
// owners, the owning module of a row, and a process's image name. The system's own by default;
// a test wraps them to script failures.
class OwnerTables {
public:
    virtual ~OwnerTables() = default;

    // `family` 2 or 23; the buffer and size contract of the system tables (122 with the size).
    virtual std::uint32_t tcpTable(void* buffer, std::uint32_t* size, int family);
    virtual std::uint32_t udpTable(void* buffer, std::uint32_t* size, int family);
    // `row` points into a table of the same protocol and family.
    virtual std::uint32_t tcpModule(const void* row, int family, void* buffer, std::uint32_t* size);
    virtual std::uint32_t udpModule(const void* row, int family, void* buffer, std::uint32_t* size);
    virtual std::wstring imageName(std::uint32_t processId);

    static OwnerTables& system();
};
