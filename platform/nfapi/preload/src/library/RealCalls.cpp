#include "RealCalls.h"

#include <dlfcn.h>

namespace nfapi::preload::library {

namespace {

template <class F> void resolve(F& slot, const char* name)
{
    slot = reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

RealCalls resolveAll()
{
    RealCalls r {};
    resolve(r.socket, "socket");
    resolve(r.connect, "connect");
    resolve(r.getpeername, "getpeername");
    resolve(r.close, "close");
    resolve(r.close_range, "close_range");
    resolve(r.dup, "dup");
    resolve(r.dup2, "dup2");
    resolve(r.dup3, "dup3");
    resolve(r.fcntl, "fcntl");
    resolve(r.fcntl64, "fcntl64");
    resolve(r.ioctl, "ioctl");
    resolve(r.accept, "accept");
    resolve(r.accept4, "accept4");
    resolve(r.send, "send");
    resolve(r.sendto, "sendto");
    resolve(r.sendmsg, "sendmsg");
    resolve(r.sendmmsg, "sendmmsg");
    resolve(r.write, "write");
    resolve(r.shutdown, "shutdown");
    resolve(r.recv, "recv");
    resolve(r.recvfrom, "recvfrom");
    resolve(r.recvmsg, "recvmsg");
    resolve(r.recvmmsg, "recvmmsg");
    resolve(r.read, "read");
    resolve(r.read_chk, "__read_chk");
    resolve(r.recv_chk, "__recv_chk");
    resolve(r.recvfrom_chk, "__recvfrom_chk");
    return r;
}

} // namespace

const RealCalls& real()
{
    static const RealCalls calls = resolveAll();
    return calls;
}

} // namespace nfapi::preload::library
