#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

// Gives the allocator's free pages back to the system while the client runs. A window drawn in
// software compiles its shaders and decodes its pictures on the heap: once the first screens are
// up, tens of megabytes of it are free but still held by the allocator, which hands them back
// only when asked. Lives on the GUI thread; the first look comes `firstLook` after start(), then
// one every `period`, and each gives pages back only when the free bytes rose by at least
// `threshold` over the least seen since the last release (pages given back still count as free:
// a rise is what was freed since), so a quiet client costs one cheap look a period.
class HeapTrimmer : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds firstLook { 5000 };
        std::chrono::milliseconds period { 15000 };
        // As little as a page leaves behind: opening the games library from home frees some
        // 3 MB of the heap, which would stay with the allocator under a larger threshold.
        std::uint64_t threshold = 1024 * 1024;
    };
    // What the trimmer reads and calls; the platform's own by default.
    struct Heap {
        std::function<std::uint64_t()> freeBytes;
        // Returns the bytes given back.
        std::function<std::uint64_t()> release;
    };

    // The client's timing over the platform's heap.
    HeapTrimmer();
    HeapTrimmer(Timing timing, Heap heap, QObject* parent = nullptr);

    void start();
    // One look now: gives pages back when enough lie free. True when it asked the allocator.
    bool look();

Q_SIGNALS:
    // After each release, with the bytes the process gave back.
    void released(std::uint64_t bytes);

private:
    Timing timing;
    Heap heap;
    QTimer timer;
    // The least free bytes seen since the last release.
    std::uint64_t lowest = 0;
};
