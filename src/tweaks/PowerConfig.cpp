#include "tweaks/PowerConfig.h"

#include "app/log/Log.h"

#include <QString>

#include <mutex>

namespace PowerConfig {
namespace {

namespace power = win::power;

constexpr std::size_t nameBufferBytes = 1024;
const win::Guid sleepSubgroup = *win::Guid::parse("238C9FA8-0AAD-41ED-83F4-97BE242C8F20");
const win::Guid allowWakeTimers = *win::Guid::parse("BD3B718A-0680-4D9D-8AB2-E1D2B4AC806D");

std::mutex schemesMutex;
std::optional<win::Guid> plan;
std::optional<win::Guid> previous;

void setPlan(std::optional<win::Guid> value)
{
    std::lock_guard lock(schemesMutex);
    plan = value;
}

void setPrevious(std::optional<win::Guid> value)
{
    std::lock_guard lock(schemesMutex);
    previous = value;
}

// Nothing when the scheme has no readable name.
std::optional<std::wstring> friendlyName(const win::Guid& scheme)
{
    std::wstring name;
    if (power::readFriendlyName(scheme, nameBufferBytes, name) != power::errorSuccess)
        return std::nullopt;
    return name;
}

// Activates `scheme` as the plan: the wake timers first, then the switch.
bool activatePlan(const win::Guid& scheme)
{
    setPlan(scheme);
    writeWakeTimers(scheme);
    if (power::setActiveScheme(scheme) != power::errorSuccess) {
        setPlan(std::nullopt);
        return false;
    }
    return true;
}

} // namespace

bool guidFromString(const std::wstring& text, win::Guid& guid)
{
    // Only the braced form, as the system's conversion takes it.
    if (text.size() != 38 || text.front() != L'{' || text.back() != L'}')
        return false;
    const auto parsed = win::Guid::parse(QString::fromStdWString(text).toStdString());
    if (!parsed)
        return false;
    guid = *parsed;
    return true;
}

bool isAvailable()
{
    win::Guid active;
    const int error = power::getActiveScheme(active);
    if (error != power::errorSuccess) {
        LOG(debug, makeFormat("[PowerConfig] Unavailable: %1%") % error);
        return false;
    }
    return true;
}

bool isUltimatePlanActive()
{
    win::Guid active;
    if (power::getActiveScheme(active) != power::errorSuccess) {
        LOG(error, "[PowerConfig] Getting active scheme failed");
        return false;
    }
    const auto name = friendlyName(active);
    return name && *name == planName;
}

void applyPlanSettings()
{
    if (!isUltimatePlanActive())
        return;
    std::optional<win::Guid> scheme = planScheme();
    if (!scheme) {
        win::Guid active;
        if (power::getActiveScheme(active) != power::errorSuccess) {
            LOG(error, "[PowerConfig] Failed to read active scheme in applyPlanSettings");
            return;
        }
        setPlan(active);
        scheme = active;
    }
    writeWakeTimers(*scheme);
}

void writeWakeTimers(const win::Guid& scheme)
{
    if (power::writeValueIndex(true, scheme, sleepSubgroup, allowWakeTimers, 0) != power::errorSuccess)
        LOG(warning, "[PowerConfig] Failed to write AC wake timer setting");
    if (power::writeValueIndex(false, scheme, sleepSubgroup, allowWakeTimers, 0) != power::errorSuccess)
        LOG(warning, "[PowerConfig] Failed to write DC wake timer setting");
}

void enablePlan()
{
    win::Guid scheme;
    for (std::size_t index = 0; power::enumerateSchemes(index, scheme) == power::errorSuccess; ++index) {
        const auto name = friendlyName(scheme);
        if (name && *name == planName) {
            if (!activatePlan(scheme))
                LOG(error, "[PowerConfig] Setting power plan failed");
            return;
        }
    }
    win::Guid source;
    if (!guidFromString(QString::fromLatin1(power::ultimatePerformanceScheme).toStdWString(), source)) {
        LOG(error, "[PowerConfig] Enable power plan failed (1)");
        return;
    }
    win::Guid made;
    if (power::duplicateScheme(source, made) != power::errorSuccess) {
        LOG(error, "[PowerConfig] Enable power plan failed (2)");
        return;
    }
    if (power::writeFriendlyName(made, planName) != power::errorSuccess) {
        LOG(error, "[PowerConfig] Enable power plan failed (3)");
        return;
    }
    if (!activatePlan(made))
        LOG(error, "[PowerConfig] Enable power plan failed (4)");
}

void savePreviousScheme()
{
    win::Guid active;
    if (power::getActiveScheme(active) != power::errorSuccess) {
        LOG(error, "[PowerConfig] Save power plan failed");
        return;
    }
    setPrevious(active);
}

void rememberPreviousScheme(const win::Guid& scheme)
{
    std::lock_guard lock(schemesMutex);
    if (!previous)
        previous = scheme;
}

void restorePreviousScheme()
{
    const auto saved = previousScheme();
    if (saved) {
        if (const auto ours = planScheme()) {
            win::Guid active;
            if (power::getActiveScheme(active) != power::errorSuccess) {
                LOG(error, "[PowerConfig] Getting active scheme failed");
                return;
            }
            // The user chose another plan meanwhile: theirs stays.
            if (!(active == *ours))
                return;
        }
        if (power::setActiveScheme(*saved) != power::errorSuccess) {
            LOG(error, "[PowerConfig] Setting scheme failed");
            return;
        }
        forgetSchemes();
        return;
    }
    win::Guid balanced;
    if (!guidFromString(QString::fromLatin1(power::balancedScheme).toStdWString(), balanced)) {
        LOG(error, "[PowerConfig] UUID conversion failed");
        return;
    }
    if (power::setActiveScheme(balanced) != power::errorSuccess) {
        LOG(error, "[PowerConfig] Setting scheme failed");
        return;
    }
    forgetSchemes();
}

std::optional<win::Guid> planScheme()
{
    std::lock_guard lock(schemesMutex);
    return plan;
}

std::optional<win::Guid> previousScheme()
{
    std::lock_guard lock(schemesMutex);
    return previous;
}

void forgetSchemes()
{
    std::lock_guard lock(schemesMutex);
    plan.reset();
    previous.reset();
}

} // namespace PowerConfig
