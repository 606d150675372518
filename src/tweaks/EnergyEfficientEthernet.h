#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "tweaks/network/PhysicalNetworkAdapters.h"

namespace win {
class RegistryKey;
}

// Energy-Efficient Ethernet of the wired adapters, switched through the standard advanced keyword
// "*EEE" (REG_SZ "1" on, "0" off) in each adapter's driver key, with a restart of the adapter so
// the driver reads it again. No state of its own; the PC boost controller keeps what the user
// sees. Blocks the calling thread (management instrumentation and registry), so it is called off
// the GUI thread.
//
// Errors of listing the adapters or connecting leave as std::runtime_error with the management
// layer's texts; a failure with one adapter is logged ("[EEE] Cannot process network adapter: ")
// and the next adapter is processed.

// True when a non-virtual physical adapter has EEE on: its driver key has the keyword, with a
// value whose first character is not '0' (an adapter without the keyword has no EEE). Looks no
// further than the first such adapter.
bool isEeeEnabled();
// True when any adapter, virtual ones included, offers the keyword.
bool isEeeSupported();
// Writes the keyword into the key of every physical adapter that has it (others are left alone)
// and restarts each adapter written with `startRestart` (none: on a detached thread of its own
// running `restartNetworkAdapter`; tests pass their own to wait for the restarts). False when no
// adapter was switched or one failed (each failure logged).
bool setEeeEnabled(bool enable, const std::function<void(std::wstring deviceId)>& startRestart = {});

// An adapter without MAC address, or whose product name contains "Virtual", "VPN", "Hyper-V",
// "Loopback", "Tunnel", "Bluetooth" or "TAP" (letter case as written).
bool isVirtualAdapter(const std::string& macAddress, const std::string& productName);
// Opens the driver key of the adapter with DeviceID `index` ("...\Class\{4d36e972-...}\0007").
bool openAdapterClassKey(int index, bool write, win::RegistryKey& key);
// Switches the adapter off (`disable` true) or on; throws std::runtime_error on failure.
using AdapterSwitch = std::function<void(const std::wstring& deviceId, bool disable)>;
// How often the enable after a restart's disable is tried, and the pause between tries.
struct RestartRetries {
    int enableAttempts = 3;
    std::chrono::milliseconds pause { 2000 };
};
// Disables, then enables the adapter, trying the enable again after a failure (an adapter left
// off has no network); errors are logged. The body of the restart threads.
void restartNetworkAdapter(std::wstring deviceId, const AdapterSwitch& setDisabled = setNetworkAdapterEnabled,
    const RestartRetries& retries = {});
