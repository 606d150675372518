#pragma once

#include <ndisapi/ndisapi.h>

#include <cstdint>
#include <memory>
#include <vector>

// Frames read from one adapter at a time: the request with its slots and the buffers it owns.
class FrameReadBatch {
public:
    static constexpr std::uint32_t slots = 10;

    FrameReadBatch();

    ndisapi::ETH_M_REQUEST* request();
    // Reads the adapter's queued frames into the batch; false when the driver refused.
    bool read(const ndisapi::CNdisApi& api, ndisapi::ADAPTER_HANDLE adapter);
    std::uint32_t count() const;
    // The buffer of slot `index` of the last read; a logic error past what was read.
    ndisapi::INTERMEDIATE_BUFFER& frame(std::uint32_t index);

private:
    std::vector<std::uint8_t> storage; // the request
    std::unique_ptr<ndisapi::INTERMEDIATE_BUFFER[]> buffers;
};

// Frames to send on in one driver call, up to the stack or down to the adapter. It points into
// a read batch's buffers and owns none.
class FrameSendBatch {
public:
    enum Destination : std::uint8_t { ToAdapter = 0, ToStack = 1 };
    static constexpr std::uint32_t capacity = 10;

    explicit FrameSendBatch(Destination destination);

    Destination destination() const { return target; }
    std::uint32_t size() const;
    // A runtime error when the batch is full.
    void enqueue(ndisapi::INTERMEDIATE_BUFFER* frame);
    // Sends what is queued with `adapter`'s handle and empties the batch: the driver's answer, 1
    // at once for an empty batch.
    int flush(const ndisapi::CNdisApi& api, ndisapi::ADAPTER_HANDLE adapter);

private:
    ndisapi::ETH_M_REQUEST* request();
    const ndisapi::ETH_M_REQUEST* request() const;

    Destination target;
    std::vector<std::uint8_t> storage;
};
