#include "proxy/closers/OwnerTables.h"

#include "tweaks/processes/ProcessImageName.h"

#include <win/ip_helper.h>

std::uint32_t OwnerTables::tcpTable(void* buffer, std::uint32_t* size, int family)
{
    return win::getExtendedTcpTable(buffer, size, family);
}

std::uint32_t OwnerTables::udpTable(void* buffer, std::uint32_t* size, int family)
{
    return win::getExtendedUdpTable(buffer, size, family);
}

std::uint32_t OwnerTables::tcpModule(const void* row, int family, void* buffer, std::uint32_t* size)
{
    if (family == win::AfInet)
        return win::getOwnerModuleFromTcpEntry(static_cast<const win::TcpRowOwnerModule*>(row), buffer, size);
    return win::getOwnerModuleFromTcp6Entry(static_cast<const win::Tcp6RowOwnerModule*>(row), buffer, size);
}

std::uint32_t OwnerTables::udpModule(const void* row, int family, void* buffer, std::uint32_t* size)
{
    if (family == win::AfInet)
        return win::getOwnerModuleFromUdpEntry(static_cast<const win::UdpRowOwnerModule*>(row), buffer, size);
    return win::getOwnerModuleFromUdp6Entry(static_cast<const win::Udp6RowOwnerModule*>(row), buffer, size);
}

std::wstring OwnerTables::imageName(std::uint32_t processId)
{
    return processImageNameFast(processId);
}

OwnerTables& OwnerTables::system()
{
    static OwnerTables tables;
    return tables;
}
