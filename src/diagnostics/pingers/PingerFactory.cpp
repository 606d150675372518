#include "diagnostics/pingers/PingerFactory.h"

#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/pingers/TcpPinger.h"
#include "diagnostics/pingers/UdpBridgePinger.h"

PingerFactory PingerFactory::system()
{
    PingerFactory factory;
    factory.icmp = [](QObject* parent) -> Pinger* { return new IcmpPinger(parent); };
    factory.tcp = [](std::uint16_t port, QObject* parent) -> Pinger* { return new TcpPinger(port, parent); };
    factory.udpBridge
        = [](std::uint16_t port, QObject* parent) -> Pinger* { return new UdpBridgePinger(port, parent); };
    return factory;
}
