#pragma once

// What the frame handlers do to a frame in a driver buffer besides the header views: the
// checksums of an IPv4 frame through the driver library, and the packet log lines.

#include <ndisapi/ndisapi.h>

#include <string>

class IpPacketView;

// The TCP (or UDP) checksum, then the IPv4 header checksum, by the driver library; IPv4 only.
void recalculateTcpAndIpChecksums(ndisapi::INTERMEDIATE_BUFFER* frame);
void recalculateUdpAndIpChecksums(ndisapi::INTERMEDIATE_BUFFER* frame);

// The frame's hardware addresses swapped; nothing for a request without a buffer.
void swapEthernetAddresses(const ndisapi::ETH_REQUEST& request);

// Debug lines of one frame with `label`, written only while a log exists. A view without an
// IP header logs nothing.
void logTcpFrame(const std::string& label, const IpPacketView& view);
void logUdpFrame(const std::string& label, const IpPacketView& view);
