#pragma once

#include <QString>

#include <memory>

namespace win {
class StandInStore;
}

// The firewall rules that let the program's local server receive redirected traffic. The local
// proxy calls `addFirewallRule` at every start with the application's name and its executable's
// path. The rules are kept in the stand-in store (win/firewall.h); nothing of the host changes.
//
// Both run on the caller's thread and throw std::system_error when the store fails; the proxy
// logs that and starts anyway.

// Removes the rules of that name, then adds one inbound and one outbound allowing rule for the
// program, so starts never pile up rules. The path keeps its letter case: this machine's file
// names are case-sensitive. Logs "Removing firewall rule: ..." and "Adding firewall rule: ..."
// at info level. `store` none: the store in its default folder.
void addFirewallRule(
    const QString& name, const QString& programPath, std::shared_ptr<win::StandInStore> store = nullptr);

// Removes every rule of that name, logged "Removing firewall rule: name=\"<name>\"".
void removeFirewallRule(const QString& name, std::shared_ptr<win::StandInStore> store = nullptr);
