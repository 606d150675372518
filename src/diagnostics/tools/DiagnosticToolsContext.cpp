#include "diagnostics/tools/DiagnosticToolsContext.h"

DiagnosticToolsContext::Location DiagnosticToolsContext::publicSide(const QString& macAddress, Location own) const
{
    const auto primary = primaryInterface();
    if (!primary || primary->macAddress != macAddress)
        return own;
    const auto signIn = accountLocation().value_or(Location {});
    const auto fill = [](QString& value, const QString& known) {
        if (value.isEmpty())
            value = known;
    };
    fill(own.ip, signIn.ip);
    fill(own.isp, signIn.isp);
    fill(own.city, signIn.city);
    fill(own.country, signIn.country);
    return own;
}
