#include "runtime/net/InterfaceBinding.h"

#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

bool bindSocketToInterface(qintptr descriptor, int interfaceIndex, QString* error)
{
    if (interfaceIndex == 0)
        return true;
    char name[IF_NAMESIZE] = {};
    if (interfaceIndex < 0 || !::if_indextoname(unsigned(interfaceIndex), name)) {
        if (error)
            *error = QStringLiteral("no interface #%1").arg(interfaceIndex);
        return false;
    }
    if (::setsockopt(int(descriptor), SOL_SOCKET, SO_BINDTODEVICE, name, socklen_t(std::strlen(name))) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
