#pragma once

// Sources for the stand-in driver made of TAP devices.
//
// `TapPort`: a TAP device as an adapter. Frames the system sends through the device reach the
// driver as sent frames; frames the driver hands up enter the system's stack as if they came from
// the wire, so the kernel checks every one; frames sent down to the wire go to the wire callback,
// or nowhere.
//
// `TapPair`: two TAP devices joined only by the stand-in, one in the calling thread's network
// namespace (the game's: the driver's adapter), one in another (the server's: a plain device).
// What the game's side sends to the wire enters the server's stack; what the server's side sends
// arrives at the adapter from the wire. With no other link between the namespaces, every frame
// between them passes the driver.

#include "ndisapi/driver.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ndisapi {

class TapPort : public AdapterPort {
public:
    using Wire = std::function<void(const std::uint8_t* frame, std::size_t length)>;

    // Creates the device `name` (an existing one of that name is taken over) in the calling
    // thread's network namespace, or in the one `netns` (a descriptor of a namespace) names.
    // `error` tells why not, for instance when the system refuses TAP devices.
    explicit TapPort(const std::string& name, int netns = -1);
    ~TapPort() override;
    TapPort(const TapPort&) = delete;
    TapPort& operator=(const TapPort&) = delete;

    bool valid() const { return fd >= 0; }
    const std::string& error() const { return failure; }
    const std::string& name() const { return device; }
    // The device's hardware address (asked of the device itself: any namespace).
    std::array<std::uint8_t, ETHER_ADDR_LENGTH> mac() const;

    // Starts handing the device's frames to `driver` as frames `adapter` sends; stops with
    // `detach` or the destructor. The wire is set before.
    void attach(std::shared_ptr<Driver> driver, ADAPTER_HANDLE adapter);
    // Starts handing the device's frames to `sink` instead (a plain device at the far end of a
    // wire).
    void forward(Wire sink);
    void detach();
    void setWire(Wire wire) { wireOut = std::move(wire); }

    // A frame from the wire: it arrives at the driver as received by the adapter.
    void deliver(const std::uint8_t* frame, std::size_t length);

    void toWire(const std::uint8_t* frame, std::size_t length) override;
    void toStack(const std::uint8_t* frame, std::size_t length) override;

private:
    void open(const std::string& name);
    void startReader(Wire sink);
    void readLoop(const Wire& sink);

    std::string device;
    std::string failure;
    int fd = -1;
    int stopFd = -1;
    std::shared_ptr<Driver> driver;
    ADAPTER_HANDLE adapter = nullptr;
    Wire wireOut;
    std::thread reader;
};

class TapPair {
public:
    // `serverNetns`: a descriptor of the server's network namespace.
    TapPair(const std::string& gameName, const std::string& serverName, int serverNetns);
    ~TapPair();
    TapPair(const TapPair&) = delete;
    TapPair& operator=(const TapPair&) = delete;

    bool valid() const { return gameSide.valid() && serverSide.valid(); }
    std::string error() const { return gameSide.valid() ? serverSide.error() : gameSide.error(); }
    TapPort& game() { return gameSide; }
    TapPort& server() { return serverSide; }

    // Adds the game's device to `driver` as an adapter named after it and starts moving frames;
    // the adapter's handle.
    ADAPTER_HANDLE attach(std::shared_ptr<Driver> driver);
    // Stops moving frames and takes the adapter out of the driver.
    void detach();

private:
    TapPort gameSide;
    TapPort serverSide;
    std::shared_ptr<Driver> attached;
    ADAPTER_HANDLE adapter = nullptr;
};

} // namespace ndisapi
