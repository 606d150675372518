#pragma once

#include <string>

namespace win {

// Re-creates the Windows Firewall rule that lets the program's local server receive redirected
// traffic. This system has no Windows Firewall, so there is no rule to make: the call always
// throws std::runtime_error saying so.
void addFirewallRule(const std::wstring& applicationName, const std::wstring& programPath);

} // namespace win
