#pragma once

#include <string>
#include <vector>

// One physical network adapter as the management instrumentation sees it.
struct PhysicalNetworkAdapter {
    std::wstring deviceId;
    std::wstring productName;
    std::wstring macAddress; // empty when the adapter has none
};

// The machine's physical network adapters, in the system's order (a null value reads as an empty
// text); a row that cannot be read is logged ("Cannot process network adapter: ") and skipped.
// Throws std::runtime_error with the connection's or the query's error text, so that a caller
// never takes a failed listing for a machine without adapters (the energy-efficient Ethernet
// state would read "off" for a machine whose instrumentation is down). Blocks the calling thread.
std::vector<PhysicalNetworkAdapter> physicalNetworkAdapters();

// Switches the adapter off (`disable`) or on; a restart is the two calls in turn. `deviceId` is
// one that `physicalNetworkAdapters` gave. Throws std::runtime_error "Cannot get an object: ",
// "Cannot get a method: " or "Cannot execute method: " followed by the result code (or the
// connection's error). Blocks the calling thread.
void setNetworkAdapterEnabled(const std::wstring& deviceId, bool disable);
