#pragma once

#include <win/pdh.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// One performance-counter query: opened on the first counter, counters added by their English
// path once each (a second add of a path answers the same handle), wildcard counters read as one
// named value per instance, and closed again with its last counter. No failure escapes: each is
// logged at error level (when the log exists) and answered with a null handle or an empty list.
//
// Owned by value by one user and used from one thread at a time; not copied.
class PerfCounterQuery {
public:
    // The calls the query makes; `system()` are this machine's. Tests hand in their own.
    struct Calls {
        std::function<win::PDH_STATUS(win::PDH_HQUERY*)> openQuery;
        std::function<win::PDH_STATUS(win::PDH_HQUERY, const wchar_t*, win::PDH_HCOUNTER*)> addEnglishCounter;
        std::function<win::PDH_STATUS(win::PDH_HQUERY)> collectQueryData;
        std::function<win::PDH_STATUS(
            win::PDH_HCOUNTER, std::uint32_t, std::uint32_t*, std::uint32_t*, win::PDH_FMT_COUNTERVALUE_ITEM_W*)>
            formattedCounterArray;
        std::function<win::PDH_STATUS(win::PDH_HCOUNTER)> removeCounter;
        std::function<win::PDH_STATUS(win::PDH_HQUERY)> closeQuery;
        static Calls system();
    };

    struct NamedCounterValue {
        std::wstring name;
        // The formatted value's 8 bytes, read as the format asked (a double for PDH_FMT_DOUBLE).
        union {
            double doubleValue;
            std::int64_t largeValue;
        };
    };

    explicit PerfCounterQuery(Calls calls = Calls::system());
    ~PerfCounterQuery();
    PerfCounterQuery(const PerfCounterQuery&) = delete;
    PerfCounterQuery& operator=(const PerfCounterQuery&) = delete;

    // A handle ready to read (a first collection is made, which rate counters need), or null.
    win::PDH_HCOUNTER addCounter(const wchar_t* path);
    // True when the counter was this query's and is released; the last one closes the query.
    bool removeCounter(win::PDH_HCOUNTER counter);
    std::vector<NamedCounterValue> formattedCounterArray(win::PDH_HCOUNTER counter, std::uint32_t format);
    std::vector<double> formattedCounterValues(win::PDH_HCOUNTER counter, std::uint32_t format);

    bool isOpen() const { return query != nullptr; }

private:
    Calls calls;
    win::PDH_HQUERY query = nullptr;
    std::unordered_map<std::wstring, win::PDH_HCOUNTER> counters;
};
