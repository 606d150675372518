#pragma once

#include <nfapi/nfapi.h>

// The program's side of the interception driver's callbacks: every one does nothing until a
// subclass gives it work. No per-thread state is set up when a driver thread starts or ends.
class NfEventHandler : public nfapi::NF_EventHandler {
public:
    void threadStart() override { }
    void threadEnd() override { }
    void tcpConnectRequest(nfapi::ENDPOINT_ID, nfapi::PNF_TCP_CONN_INFO) override { }
    void tcpConnected(nfapi::ENDPOINT_ID, nfapi::PNF_TCP_CONN_INFO) override { }
    void tcpClosed(nfapi::ENDPOINT_ID, nfapi::PNF_TCP_CONN_INFO) override { }
    void tcpReceive(nfapi::ENDPOINT_ID, const char*, int) override { }
    void tcpSend(nfapi::ENDPOINT_ID, const char*, int) override { }
    void tcpCanReceive(nfapi::ENDPOINT_ID) override { }
    void tcpCanSend(nfapi::ENDPOINT_ID) override { }
    void udpCreated(nfapi::ENDPOINT_ID, nfapi::PNF_UDP_CONN_INFO) override { }
    void udpConnectRequest(nfapi::ENDPOINT_ID, nfapi::PNF_UDP_CONN_REQUEST) override { }
    void udpClosed(nfapi::ENDPOINT_ID, nfapi::PNF_UDP_CONN_INFO) override { }
    void udpReceive(nfapi::ENDPOINT_ID, const unsigned char*, const char*, int, nfapi::PNF_UDP_OPTIONS) override { }
    void udpSend(nfapi::ENDPOINT_ID, const unsigned char*, const char*, int, nfapi::PNF_UDP_OPTIONS) override { }
    void udpCanReceive(nfapi::ENDPOINT_ID) override { }
    void udpCanSend(nfapi::ENDPOINT_ID) override { }

protected:
    ~NfEventHandler() = default;
};
