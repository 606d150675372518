#include "tweaks/SystemFastKeys.h"

#include "app/log/Log.h"

#include <win/StandInStore.h>

#include <string>
#include <system_error>

namespace {

constexpr const char* filterKeysRecord = "current";

win::StandInStore::Fields fieldsOf(const SystemFastKeys::FilterKeys& keys)
{
    return { { "cbSize", std::to_string(keys.cbSize) }, { "dwFlags", std::to_string(keys.dwFlags) },
        { "iWaitMSec", std::to_string(keys.iWaitMSec) }, { "iDelayMSec", std::to_string(keys.iDelayMSec) },
        { "iRepeatMSec", std::to_string(keys.iRepeatMSec) }, { "iBounceMSec", std::to_string(keys.iBounceMSec) } };
}

// The record's keys; throws std::system_error (EBADMSG) for a field that is not a number.
SystemFastKeys::FilterKeys keysOf(const win::StandInStore::Fields& fields)
{
    SystemFastKeys::FilterKeys keys = SystemFastKeys::systemDefault;
    auto field = [&](const char* name, std::uint32_t& value) {
        const auto it = fields.find(name);
        if (it == fields.end())
            return;
        try {
            std::size_t used = 0;
            const unsigned long number = std::stoul(it->second, &used);
            if (used != it->second.size() || number > 0xffffffffUL)
                throw std::out_of_range(name);
            value = static_cast<std::uint32_t>(number);
        } catch (const std::logic_error&) {
            throw std::system_error(EBADMSG, std::generic_category(), std::string("filter keys field ") + name);
        }
    };
    field("cbSize", keys.cbSize);
    field("dwFlags", keys.dwFlags);
    field("iWaitMSec", keys.iWaitMSec);
    field("iDelayMSec", keys.iDelayMSec);
    field("iRepeatMSec", keys.iRepeatMSec);
    field("iBounceMSec", keys.iBounceMSec);
    return keys;
}

int errorOf(const std::exception& e)
{
    const auto* system = dynamic_cast<const std::system_error*>(&e);
    return system ? system->code().value() : EIO;
}

} // namespace

SystemFastKeys::SystemFastKeys(std::shared_ptr<win::StandInStore> store)
    : store(store ? std::move(store) : std::make_shared<win::StandInStore>())
{
}

SystemFastKeys::~SystemFastKeys()
{
    std::lock_guard lock(mutex);
    disableLocked();
}

std::optional<SystemFastKeys::FilterKeys> SystemFastKeys::current(win::StandInStore& store)
{
    try {
        const auto fields = store.get(storeKind, filterKeysRecord);
        return fields ? keysOf(*fields) : systemDefault;
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[FastKeys] Cannot get original filter keys (error %1%)") % errorOf(e));
        return std::nullopt;
    }
}

bool SystemFastKeys::enable()
{
    std::lock_guard lock(mutex);
    if (!saved) {
        const auto keys = current(*store);
        if (!keys)
            return false;
        savedFilterKeys = *keys;
        saved = true;
    }
    try {
        store->put(storeKind, filterKeysRecord, fieldsOf(custom));
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[FastKeys] Cannot set custom filter keys (error %1%)") % errorOf(e));
        return false;
    }
    applied = true;
    LOG(info, "[FastKeys] Enabled");
    return true;
}

bool SystemFastKeys::disable()
{
    std::lock_guard lock(mutex);
    return disableLocked();
}

bool SystemFastKeys::disableLocked()
{
    if (!applied || !saved)
        return true;
    try {
        store->put(storeKind, filterKeysRecord, fieldsOf(savedFilterKeys));
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[FastKeys] Cannot set custom filter keys (error %1%)") % errorOf(e));
        return false;
    }
    applied = false;
    LOG(info, "[FastKeys] Disabled");
    return true;
}
