#pragma once

// The stand-in frame driver behind `CNdisApi`: a loaded instance holds adapters, each joined to
// a source that hands it the frames the system sends and the frames that arrive from the wire,
// and takes the frames that move on (down to the wire or up to the stack). In tunnel mode the
// driver applies the static filter table and queues the frames it hands to the program,
// signalling the adapter's packet event.

#include "ndisapi/ndisapi.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ndisapi {

using Frame = std::vector<std::uint8_t>;

// Where an adapter's frames go when they move on.
class AdapterPort {
public:
    virtual ~AdapterPort() = default;
    virtual void toWire(const std::uint8_t* frame, std::size_t length) = 0;
    virtual void toStack(const std::uint8_t* frame, std::size_t length) = 0;
};

// The calls whose failure tests can ask for, and whose use they can count.
enum class Call {
    SetAdapterMode,
    SetPacketEvent,
    SetAdapterListChangeEvent,
    FlushAdapterPacketQueue,
    SetPacketFilterTable,
    GetTcpipBoundAdaptersInfo,
    ReadPackets,
    SendToAdapter,
    SendToMstcp,
};

class Driver {
public:
    // Frames queued per adapter for the program; later ones are dropped (and counted).
    static constexpr std::size_t queueLimit = 1024;

    struct AdapterInfo {
        std::string name;
        std::array<std::uint8_t, ETHER_ADDR_LENGTH> mac {};
        std::uint16_t mtu = 1500;
    };

    // Loads an instance under `name` (replacing one of the same name) and unloads it when the
    // returned pointer's last copy goes; APIs already bound keep it alive.
    static std::shared_ptr<Driver> load(const std::wstring& name);
    // The loaded instance of that name, or null.
    static std::shared_ptr<Driver> find(const std::wstring& name);
    static void unload(const std::wstring& name);

    // Adds an adapter fed by `port` (not owned; it must outlive the adapter). Signals the
    // adapter-list change. The handle is what the adapter list reports.
    ADAPTER_HANDLE addAdapter(const AdapterInfo& info, AdapterPort* port);
    void removeAdapter(ADAPTER_HANDLE adapter);

    // The source side: a frame the system sends through the adapter, one arriving from the wire.
    void systemSends(ADAPTER_HANDLE adapter, const std::uint8_t* frame, std::size_t length);
    void wireDelivers(ADAPTER_HANDLE adapter, const std::uint8_t* frame, std::size_t length);

    // Test hooks.
    void setFailing(Call call, bool failing);
    int callCount(Call call) const;
    std::uint32_t adapterMode(ADAPTER_HANDLE adapter) const;
    // Waits until the adapter's mode is not 0; false after `timeout`.
    bool waitForTunnel(ADAPTER_HANDLE adapter, std::chrono::milliseconds timeout) const;
    std::shared_ptr<Event> packetEvent(ADAPTER_HANDLE adapter) const;
    std::size_t queued(ADAPTER_HANDLE adapter) const;
    std::uint64_t droppedFrames() const;
    std::vector<STATIC_FILTER> filterTable() const;

    // --- For `CNdisApi` ---
    bool enter(Call call) const; // counts the call; false when it must fail
    void adapterList(TCP_AdapterList& list) const;
    bool setAdapterMode(ADAPTER_HANDLE adapter, std::uint32_t flags, const void* owner);
    bool setPacketEvent(ADAPTER_HANDLE adapter, std::shared_ptr<Event> event);
    void setAdapterListChangeEvent(std::shared_ptr<Event> event);
    // An API closed: the adapters it tunnelled go back to plain mode, their queues dropped.
    void release(const void* owner);
    bool flush(ADAPTER_HANDLE adapter);
    void setFilterTable(std::vector<STATIC_FILTER> table);
    bool read(ADAPTER_HANDLE adapter, INTERMEDIATE_BUFFER* buffer);
    bool sendToWire(ADAPTER_HANDLE adapter, const INTERMEDIATE_BUFFER* buffer);
    bool sendToStack(ADAPTER_HANDLE adapter, const INTERMEDIATE_BUFFER* buffer);

private:
    struct Adapter {
        AdapterInfo info;
        AdapterPort* port = nullptr;
        std::uint32_t mode = 0;
        const void* modeOwner = nullptr;
        std::shared_ptr<Event> event;
        std::deque<std::pair<std::uint32_t, Frame>> queue; // direction flag, frame
    };

    // Where a frame goes by the table: the action of the first matching entry (pass when none).
    std::uint32_t actionFor(
        ADAPTER_HANDLE adapter, std::uint32_t direction, const std::uint8_t* frame, std::size_t length) const;
    void arrive(ADAPTER_HANDLE adapter, std::uint32_t direction, const std::uint8_t* frame, std::size_t length);
    Adapter* adapterOf(ADAPTER_HANDLE adapter) const;

    mutable std::mutex mutex;
    mutable std::condition_variable modeChanged;
    std::map<ADAPTER_HANDLE, std::unique_ptr<Adapter>> adapters;
    std::vector<ADAPTER_HANDLE> order;
    std::uintptr_t nextHandle = 0x100;
    std::shared_ptr<Event> listChangeEvent;
    std::vector<STATIC_FILTER> table;
    bool tableSet = false;
    std::uint64_t dropped = 0;
    std::map<Call, bool> failing;
    mutable std::map<Call, int> calls;
};

// An adapter in memory: the frames that moved on are kept for tests to read.
class MemoryPort : public AdapterPort {
public:
    void toWire(const std::uint8_t* frame, std::size_t length) override;
    void toStack(const std::uint8_t* frame, std::size_t length) override;
    std::vector<Frame> wire() const;
    std::vector<Frame> stack() const;
    void clear();
    // Waits until at least that many frames moved on each way; false after `timeout`.
    bool waitFor(std::size_t wireCount, std::size_t stackCount, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<Frame> wireFrames;
    std::vector<Frame> stackFrames;
};

} // namespace ndisapi
