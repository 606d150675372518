#pragma once

#include "app/core/Version.h"

#include <libbrevano/startup.h>

#include <QString>

#include <memory>
#include <string>

class CommandLineInterface;
class MachineInformation;

// The client version sent to the service, and the user agent built from it.
inline constexpr const char* clientVersion = build::version;

// A fresh description of this client and machine for one sign-in attempt: the e-mail and
// hardware id of the attempt's account, the processor id, `languageCode` (the short code of the
// user-interface language), version, operating system, security products, virtual-machine
// indication, `metered` and `recaptchaToken`, and the bridge and server-branch restrictions of
// the command line. The login method, callbacks and user data are left for the sign-in to set. Never null.
// Runs on the I/O thread; machine queries that fail leave their value empty (or 0).
std::shared_ptr<libbrevano::StartupOptions> makeStartupOptions(const QString& email, const std::string& hardwareId,
    const CommandLineInterface& cli, const std::string& languageCode, const MachineInformation& machine, bool metered,
    const std::string& recaptchaToken);
