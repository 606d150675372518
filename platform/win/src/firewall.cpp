#include "win/firewall.h"

#include <stdexcept>

namespace win {

void addFirewallRule(const std::wstring&, const std::wstring&)
{
    throw std::runtime_error("this system has no Windows Firewall");
}

} // namespace win
