#pragma once

// The performance-counter calls the system monitor makes (the Performance Data Helper's shape).
// This system keeps no registry of performance counters: a query opens, but no counter path names
// a counter, so adding one fails with PDH_CSTATUS_NO_OBJECT and nothing is ever measured. Any
// thread; one query is used by one thread at a time.
#include <cstdint>

namespace win {

using PDH_STATUS = std::int32_t;
struct PdhQuery;
struct PdhCounter;
using PDH_HQUERY = PdhQuery*;
using PDH_HCOUNTER = PdhCounter*;

constexpr PDH_STATUS pdhSuccess = 0;
constexpr PDH_STATUS PDH_MORE_DATA = static_cast<PDH_STATUS>(0x800007D2u);
constexpr PDH_STATUS PDH_CSTATUS_NO_OBJECT = static_cast<PDH_STATUS>(0xC0000BB8u);
constexpr PDH_STATUS PDH_INVALID_HANDLE = static_cast<PDH_STATUS>(0xC0000BBCu);
constexpr std::uint32_t PDH_FMT_DOUBLE = 0x200;
constexpr std::uint32_t PDH_FMT_NOCAP100 = 0x8000;

struct PDH_FMT_COUNTERVALUE {
    std::uint32_t CStatus = 0;
    union {
        std::int32_t longValue;
        double doubleValue;
        std::int64_t largeValue;
    };
};

struct PDH_FMT_COUNTERVALUE_ITEM_W {
    wchar_t* szName = nullptr;
    PDH_FMT_COUNTERVALUE FmtValue;
};

PDH_STATUS PdhOpenQueryW(const wchar_t* dataSource, std::uintptr_t userData, PDH_HQUERY* query);
PDH_STATUS PdhAddEnglishCounterW(PDH_HQUERY query, const wchar_t* path, std::uintptr_t userData, PDH_HCOUNTER* counter);
PDH_STATUS PdhCollectQueryData(PDH_HQUERY query);
// With a buffer size of 0 answers PDH_MORE_DATA and the bytes and items needed.
PDH_STATUS PdhGetFormattedCounterArrayW(PDH_HCOUNTER counter, std::uint32_t format, std::uint32_t* bufferSize,
    std::uint32_t* itemCount, PDH_FMT_COUNTERVALUE_ITEM_W* items);
PDH_STATUS PdhRemoveCounter(PDH_HCOUNTER counter);
PDH_STATUS PdhCloseQuery(PDH_HQUERY query);

} // namespace win
