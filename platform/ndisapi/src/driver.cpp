#include "ndisapi/driver.h"

#include "filter.h"

#include <algorithm>
#include <cstring>

namespace ndisapi {

namespace {

std::mutex registryMutex;
std::map<std::wstring, std::weak_ptr<Driver>>& registry()
{
    static std::map<std::wstring, std::weak_ptr<Driver>> drivers;
    return drivers;
}

} // namespace

std::shared_ptr<Driver> Driver::load(const std::wstring& name)
{
    auto driver = std::make_shared<Driver>();
    std::lock_guard lock(registryMutex);
    registry()[name] = driver;
    return driver;
}

std::shared_ptr<Driver> Driver::find(const std::wstring& name)
{
    std::lock_guard lock(registryMutex);
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.lock();
}

void Driver::unload(const std::wstring& name)
{
    std::lock_guard lock(registryMutex);
    registry().erase(name);
}

ADAPTER_HANDLE Driver::addAdapter(const AdapterInfo& info, AdapterPort* port)
{
    std::shared_ptr<Event> changed;
    ADAPTER_HANDLE handle;
    {
        std::lock_guard lock(mutex);
        handle = reinterpret_cast<ADAPTER_HANDLE>(nextHandle);
        nextHandle += 0x10;
        auto adapter = std::make_unique<Adapter>();
        adapter->info = info;
        adapter->port = port;
        adapters.emplace(handle, std::move(adapter));
        order.push_back(handle);
        changed = listChangeEvent;
    }
    if (changed)
        changed->set();
    return handle;
}

void Driver::removeAdapter(ADAPTER_HANDLE handle)
{
    std::shared_ptr<Event> changed;
    {
        std::lock_guard lock(mutex);
        adapters.erase(handle);
        order.erase(std::remove(order.begin(), order.end(), handle), order.end());
        changed = listChangeEvent;
    }
    if (changed)
        changed->set();
}

Driver::Adapter* Driver::adapterOf(ADAPTER_HANDLE handle) const
{
    const auto it = adapters.find(handle);
    return it == adapters.end() ? nullptr : it->second.get();
}

std::uint32_t Driver::actionFor(
    ADAPTER_HANDLE adapter, std::uint32_t direction, const std::uint8_t* frame, std::size_t length) const
{
    if (!tableSet)
        return FILTER_PACKET_REDIRECT;
    for (const STATIC_FILTER& entry : table) {
        if (entry.adapter != nullptr && entry.adapter != adapter)
            continue;
        if (detail::entryMatches(entry, direction, frame, length))
            return entry.action;
    }
    return FILTER_PACKET_PASS;
}

void Driver::arrive(ADAPTER_HANDLE handle, std::uint32_t direction, const std::uint8_t* frame, std::size_t length)
{
    if (length > MAX_ETHER_FRAME)
        return;
    std::shared_ptr<Event> event;
    AdapterPort* port = nullptr;
    {
        std::lock_guard lock(mutex);
        Adapter* adapter = adapterOf(handle);
        if (adapter == nullptr)
            return;
        const std::uint32_t tunnelFlag
            = direction == PACKET_FLAG_ON_SEND ? MSTCP_FLAG_SENT_TUNNEL : MSTCP_FLAG_RECV_TUNNEL;
        const std::uint32_t action
            = (adapter->mode & tunnelFlag) ? actionFor(handle, direction, frame, length) : FILTER_PACKET_PASS;
        if (action == FILTER_PACKET_DROP)
            return;
        if (action == FILTER_PACKET_REDIRECT) {
            if (adapter->queue.size() >= queueLimit) {
                ++dropped;
                return;
            }
            adapter->queue.emplace_back(direction, Frame(frame, frame + length));
            event = adapter->event;
        } else {
            port = adapter->port;
        }
    }
    // The port is told outside the lock: a source may feed the driver again from it.
    if (port != nullptr) {
        if (direction == PACKET_FLAG_ON_SEND)
            port->toWire(frame, length);
        else
            port->toStack(frame, length);
    }
    if (event)
        event->set();
}

void Driver::systemSends(ADAPTER_HANDLE adapter, const std::uint8_t* frame, std::size_t length)
{
    arrive(adapter, PACKET_FLAG_ON_SEND, frame, length);
}

void Driver::wireDelivers(ADAPTER_HANDLE adapter, const std::uint8_t* frame, std::size_t length)
{
    arrive(adapter, PACKET_FLAG_ON_RECEIVE, frame, length);
}

void Driver::setFailing(Call call, bool fail)
{
    std::lock_guard lock(mutex);
    failing[call] = fail;
}

int Driver::callCount(Call call) const
{
    std::lock_guard lock(mutex);
    const auto it = calls.find(call);
    return it == calls.end() ? 0 : it->second;
}

std::uint32_t Driver::adapterMode(ADAPTER_HANDLE handle) const
{
    std::lock_guard lock(mutex);
    const Adapter* adapter = adapterOf(handle);
    return adapter ? adapter->mode : 0;
}

bool Driver::waitForTunnel(ADAPTER_HANDLE handle, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex);
    return modeChanged.wait_for(lock, timeout, [&] {
        const Adapter* adapter = adapterOf(handle);
        return adapter != nullptr && adapter->mode != 0;
    });
}

std::shared_ptr<Event> Driver::packetEvent(ADAPTER_HANDLE handle) const
{
    std::lock_guard lock(mutex);
    const Adapter* adapter = adapterOf(handle);
    return adapter ? adapter->event : nullptr;
}

std::size_t Driver::queued(ADAPTER_HANDLE handle) const
{
    std::lock_guard lock(mutex);
    const Adapter* adapter = adapterOf(handle);
    return adapter ? adapter->queue.size() : 0;
}

std::uint64_t Driver::droppedFrames() const
{
    std::lock_guard lock(mutex);
    return dropped;
}

std::vector<STATIC_FILTER> Driver::filterTable() const
{
    std::lock_guard lock(mutex);
    return table;
}

bool Driver::enter(Call call) const
{
    std::lock_guard lock(mutex);
    ++calls[call];
    const auto it = failing.find(call);
    return it == failing.end() || !it->second;
}

void Driver::adapterList(TCP_AdapterList& list) const
{
    std::lock_guard lock(mutex);
    std::memset(&list, 0, sizeof list);
    for (ADAPTER_HANDLE handle : order) {
        if (list.adapterCount == ADAPTER_LIST_SIZE)
            break;
        const Adapter& adapter = *adapters.at(handle);
        const std::uint32_t i = list.adapterCount++;
        std::strncpy(list.adapterName[i], adapter.info.name.c_str(), ADAPTER_NAME_SIZE - 1);
        list.adapterHandle[i] = handle;
        std::memcpy(list.currentAddress[i], adapter.info.mac.data(), ETHER_ADDR_LENGTH);
        list.mtu[i] = adapter.info.mtu;
    }
}

bool Driver::setAdapterMode(ADAPTER_HANDLE handle, std::uint32_t flags, const void* owner)
{
    std::lock_guard lock(mutex);
    Adapter* adapter = adapterOf(handle);
    if (adapter == nullptr)
        return false;
    adapter->mode = flags;
    adapter->modeOwner = flags != 0 ? owner : nullptr;
    modeChanged.notify_all();
    return true;
}

bool Driver::setPacketEvent(ADAPTER_HANDLE handle, std::shared_ptr<Event> event)
{
    std::lock_guard lock(mutex);
    Adapter* adapter = adapterOf(handle);
    if (adapter == nullptr)
        return false;
    adapter->event = std::move(event);
    if (adapter->event && !adapter->queue.empty())
        adapter->event->set();
    return true;
}

void Driver::setAdapterListChangeEvent(std::shared_ptr<Event> event)
{
    std::lock_guard lock(mutex);
    listChangeEvent = std::move(event);
}

void Driver::release(const void* owner)
{
    std::lock_guard lock(mutex);
    for (auto& [handle, adapter] : adapters) {
        if (adapter->modeOwner == owner) {
            adapter->mode = 0;
            adapter->modeOwner = nullptr;
            adapter->queue.clear();
            adapter->event.reset();
        }
    }
}

bool Driver::flush(ADAPTER_HANDLE handle)
{
    std::lock_guard lock(mutex);
    Adapter* adapter = adapterOf(handle);
    if (adapter == nullptr)
        return false;
    adapter->queue.clear();
    return true;
}

void Driver::setFilterTable(std::vector<STATIC_FILTER> entries)
{
    std::lock_guard lock(mutex);
    table = std::move(entries);
    tableSet = true;
}

bool Driver::read(ADAPTER_HANDLE handle, INTERMEDIATE_BUFFER* buffer)
{
    std::lock_guard lock(mutex);
    Adapter* adapter = adapterOf(handle);
    if (adapter == nullptr || adapter->queue.empty())
        return false;
    auto& [direction, frame] = adapter->queue.front();
    buffer->deviceFlags = direction;
    buffer->length = std::uint32_t(frame.size());
    std::memcpy(buffer->buffer, frame.data(), frame.size());
    adapter->queue.pop_front();
    return true;
}

bool Driver::sendToWire(ADAPTER_HANDLE handle, const INTERMEDIATE_BUFFER* buffer)
{
    AdapterPort* port;
    {
        std::lock_guard lock(mutex);
        const Adapter* adapter = adapterOf(handle);
        if (adapter == nullptr || buffer->length > MAX_ETHER_FRAME)
            return false;
        port = adapter->port;
    }
    port->toWire(buffer->buffer, buffer->length);
    return true;
}

bool Driver::sendToStack(ADAPTER_HANDLE handle, const INTERMEDIATE_BUFFER* buffer)
{
    AdapterPort* port;
    {
        std::lock_guard lock(mutex);
        const Adapter* adapter = adapterOf(handle);
        if (adapter == nullptr || buffer->length > MAX_ETHER_FRAME)
            return false;
        port = adapter->port;
    }
    port->toStack(buffer->buffer, buffer->length);
    return true;
}

void MemoryPort::toWire(const std::uint8_t* frame, std::size_t length)
{
    std::lock_guard lock(mutex);
    wireFrames.emplace_back(frame, frame + length);
    arrived.notify_all();
}

void MemoryPort::toStack(const std::uint8_t* frame, std::size_t length)
{
    std::lock_guard lock(mutex);
    stackFrames.emplace_back(frame, frame + length);
    arrived.notify_all();
}

std::vector<Frame> MemoryPort::wire() const
{
    std::lock_guard lock(mutex);
    return wireFrames;
}

std::vector<Frame> MemoryPort::stack() const
{
    std::lock_guard lock(mutex);
    return stackFrames;
}

void MemoryPort::clear()
{
    std::lock_guard lock(mutex);
    wireFrames.clear();
    stackFrames.clear();
}

bool MemoryPort::waitFor(std::size_t wireCount, std::size_t stackCount, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex);
    return arrived.wait_for(
        lock, timeout, [&] { return wireFrames.size() >= wireCount && stackFrames.size() >= stackCount; });
}

} // namespace ndisapi
