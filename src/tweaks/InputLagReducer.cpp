#include "tweaks/InputLagReducer.h"

#include "app/log/Log.h"

#include <win/StandInStore.h>

#include <sstream>
#include <system_error>

namespace {

constexpr const char* systemRecord = "system";
constexpr const char* requestRecord = "brevano";

// A negative status, as the system's resolution calls report a failure.
int statusOf(const std::exception& e)
{
    const auto* system = dynamic_cast<const std::system_error*>(&e);
    return -(system ? system->code().value() : EIO);
}

std::uint32_t currentResolution(const win::StandInStore& store)
{
    const auto fields = store.get(InputLagReducer::storeKind, systemRecord);
    if (!fields || !fields->count("current"))
        return InputLagReducer::systemDefaultResolution;
    const std::string& text = fields->at("current");
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value == 0 || value > 0xffffffffUL)
        throw std::system_error(EBADMSG, std::generic_category(), "timer resolution " + text);
    return static_cast<std::uint32_t>(value);
}

} // namespace

InputLagReducer::InputLagReducer(std::shared_ptr<win::StandInStore> store)
    : store(store ? std::move(store) : std::make_shared<win::StandInStore>())
{
}

bool InputLagReducer::isEnabled() const
{
    std::lock_guard lock(mutex);
    return enabled;
}

std::uint32_t InputLagReducer::savedResolution() const
{
    std::lock_guard lock(mutex);
    return saved;
}

bool InputLagReducer::setEnabled(bool enable)
{
    std::lock_guard lock(mutex);
    if (!isAvailable())
        return false;
    if (enable == enabled)
        return true;
    LOG(debug, std::string("[InputLagReducer] ") + (enable ? "Enable" : "Disable"));
    if (enable) {
        std::uint32_t current = 0;
        try {
            current = currentResolution(*store);
        } catch (const std::exception& e) {
            LOG(error, makeFormat("[InputLagReducer] Getting timer resolution failed: %1%") % statusOf(e));
            return false;
        }
        if (Log::exists()) {
            std::ostringstream text;
            text << static_cast<float>(current) / 10000;
            LOG(debug, "[InputLagReducer] Original timer resolution: " + text.str() + " ms");
        }
        try {
            store->put(storeKind, requestRecord, { { "requested", std::to_string(requestedResolution) } });
        } catch (const std::exception& e) {
            LOG(error, makeFormat("[InputLagReducer] Setting timer resolution failed: %1%") % statusOf(e));
            return false;
        }
        saved = current;
    } else {
        try {
            store->remove(storeKind, requestRecord);
        } catch (const std::exception& e) {
            LOG(error, makeFormat("[InputLagReducer] Setting timer resolution failed: %1%") % statusOf(e));
            return false;
        }
    }
    LOG(debug, "[InputLagReducer] Timer resolution set");
    enabled = enable;
    return true;
}
