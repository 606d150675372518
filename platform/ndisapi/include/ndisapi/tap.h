#pragma once

// A source for the stand-in driver: a TAP device of this process's network namespace as an
// adapter. Frames the system sends through the device reach the driver as sent frames; frames
// the driver hands up enter the system's stack as if they came from the wire, so the kernel
// checks every one; frames sent down to the wire go to the wire callback (another TAP device's
// `deliver`, which joins two namespaces), or nowhere.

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

    // Creates the device `name` (an existing one of that name is taken over). `error` tells why
    // not, for instance when the system refuses TAP devices.
    explicit TapPort(const std::string& name);
    ~TapPort() override;
    TapPort(const TapPort&) = delete;
    TapPort& operator=(const TapPort&) = delete;

    bool valid() const { return fd >= 0; }
    const std::string& error() const { return failure; }
    const std::string& name() const { return device; }
    // The device's hardware address.
    std::array<std::uint8_t, ETHER_ADDR_LENGTH> mac() const;

    // Starts handing the device's frames to `driver` as frames `adapter` sends; stops with
    // `detach` or the destructor. The wire is set before.
    void attach(std::shared_ptr<Driver> driver, ADAPTER_HANDLE adapter);
    void detach();
    void setWire(Wire wire) { wireOut = std::move(wire); }

    // A frame from the wire: it arrives at the driver as received by the adapter.
    void deliver(const std::uint8_t* frame, std::size_t length);

    void toWire(const std::uint8_t* frame, std::size_t length) override;
    void toStack(const std::uint8_t* frame, std::size_t length) override;

private:
    void readLoop();

    std::string device;
    std::string failure;
    int fd = -1;
    int stopFd = -1;
    std::shared_ptr<Driver> driver;
    ADAPTER_HANDLE adapter = nullptr;
    Wire wireOut;
    std::thread reader;
};

} // namespace ndisapi
