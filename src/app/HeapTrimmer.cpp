#include "app/HeapTrimmer.h"

#include "app/log/Log.h"

#include <win/memory.h>

#include <algorithm>

HeapTrimmer::HeapTrimmer()
    : HeapTrimmer(Timing {}, Heap {})
{
}

HeapTrimmer::HeapTrimmer(Timing timing, Heap heap, QObject* parent)
    : QObject(parent)
    , timing(timing)
    , heap(std::move(heap))
{
    if (!this->heap.freeBytes)
        this->heap.freeBytes = win::freeHeapBytes;
    if (!this->heap.release)
        this->heap.release = win::releaseFreeHeapMemory;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        look();
        timer.start(this->timing.period);
    });
}

void HeapTrimmer::start()
{
    timer.start(timing.firstLook);
}

bool HeapTrimmer::look()
{
    const std::uint64_t free = heap.freeBytes();
    lowest = std::min(lowest, free);
    if (free - lowest < timing.threshold)
        return false;
    const std::uint64_t bytes = heap.release();
    lowest = heap.freeBytes();
    LOG(debug, "[Memory] Gave " + std::to_string(bytes / 1024) + " KB of free heap back to the system");
    Q_EMIT released(bytes);
    return true;
}
