#pragma once

#include "capture/ShapingClass.h"

#include <cstdint>
#include <memory>

// What the capture engine asks of the traffic shaper, which puts the driver's endpoints under
// flow control by process. The engine reaches it through `CaptureContext::trafficShaper`; while
// the client has none, the engine shapes nothing and sets no flow-control flag.
//
// Threads: `reinitialize`, `reset` and `onAppStatusChanged` from the engine's start, stop and app
// reactions; the endpoint calls from the driver's callback threads, several at once.
class EndpointShaper {
public:
    enum Protocol : std::uint8_t { Tcp = 6, Udp = 17 };

    virtual ~EndpointShaper() = default;

    // Resets and creates the flow-control contexts; false when they cannot be set up.
    virtual bool reinitialize() = 0;
    // Deletes every flow-control context and forgets every class and endpoint.
    virtual void reset() = 0;
    // The process's class, created when new.
    virtual std::shared_ptr<ShapingClass> bindEndpoint(
        std::uint64_t endpointId, Protocol protocol, std::uint32_t processId)
        = 0;
    // True when the endpoint was put under flow control.
    virtual bool shapeEndpoint(std::uint64_t endpointId, Protocol protocol,
        const std::shared_ptr<ShapingClass>& shapingClass, bool shape, bool proxified, App* app)
        = 0;
    // Shaping is switched off for the endpoint; false only when detaching it failed.
    virtual bool ignoreEndpoint(std::uint64_t endpointId, Protocol protocol) = 0;
    virtual void releaseEndpoint(std::uint64_t endpointId, Protocol protocol) = 0;
    virtual bool isEnabled() const = 0;
    virtual bool isShapingActive() const = 0;
    // An app was disabled: its classes' flow control is applied anew.
    virtual void onAppStatusChanged(App* app) = 0;
};
