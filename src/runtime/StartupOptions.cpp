#include "runtime/StartupOptions.h"

#include "app/cli/CommandLineInterface.h"
#include "app/log/Log.h"
#include "runtime/machine/Fingerprint.h"
#include "runtime/machine/SystemInformation.h"

#include <QStringList>
#include <QSysInfo>

namespace {

void applyRestrictedBridges(libbrevano::StartupOptions& options, const std::string& text)
{
    if (text.empty())
        return;
    const QStringList parts = QString::fromStdString(text).split(',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        if (ok)
            options.restrictedBridges.insert(id);
        else
            LOG(error, "Bad restricted bridge ID: " + part.toStdString());
    }
}

void applyServerBranches(libbrevano::StartupOptions& options, const std::string& use, const std::string& add)
{
    if (!use.empty() && !add.empty()) {
        LOG(error,
            "Not allowed to specify both servers to use and servers to add at the same time (use only one "
            "option).");
        return;
    }
    if (use.empty() && add.empty())
        return;
    options.serverBranchMode = use.empty() ? 1u : 0u;
    const std::string& text = use.empty() ? add : use;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        options.serverBranches.insert(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

} // namespace

std::shared_ptr<libbrevano::StartupOptions> makeStartupOptions(const QString& email, const std::string& hardwareId,
    const CommandLineInterface& cli, const std::string& languageCode, const MachineInformation& machine, bool metered,
    const std::string& recaptchaToken)
{
    auto options = std::make_shared<libbrevano::StartupOptions>();
    options->email = email.toStdString();
    options->hardwareId = hardwareId;

    const std::string processorId = wmiProcessorId(machine);
    const std::string osName
        = QStringLiteral("%1 %2").arg(QSysInfo::prettyProductName(), isOs64Bit() ? "64-bit" : "32-bit").toStdString();
    options->processorId = processorId;
    options->language = languageCode;
    options->clientVersion = clientVersion;
    options->osName = osName;
    options->userAgent = std::string("desktop-client/") + clientVersion;
    options->meteredNetwork = metered;
    options->recaptchaToken = recaptchaToken;

    QString antivirus;
    QString firewall;
    try {
        options->virtualMachine = isVirtualMachine(machine);
    } catch (...) {
    }
    try {
        antivirus = antivirusProductName(machine);
    } catch (...) {
    }
    try {
        firewall = firewallProductName(machine);
    } catch (...) {
    }
    options->antivirusName = antivirus.toStdString();
    options->firewallName = firewall.toStdString();

    applyRestrictedBridges(*options, cli.bsToUse);
    applyServerBranches(*options, cli.useServerGitBranch, cli.addServerGitBranch);
    return options;
}
