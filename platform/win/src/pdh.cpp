#include "win/pdh.h"

namespace win {

struct PdhQuery { };

PDH_STATUS PdhOpenQueryW(const wchar_t*, std::uintptr_t, PDH_HQUERY* query)
{
    if (!query)
        return PDH_INVALID_HANDLE;
    *query = new PdhQuery;
    return pdhSuccess;
}

PDH_STATUS PdhAddEnglishCounterW(PDH_HQUERY query, const wchar_t*, std::uintptr_t, PDH_HCOUNTER* counter)
{
    if (!query || !counter)
        return PDH_INVALID_HANDLE;
    return PDH_CSTATUS_NO_OBJECT;
}

PDH_STATUS PdhCollectQueryData(PDH_HQUERY query)
{
    return query ? pdhSuccess : PDH_INVALID_HANDLE;
}

PDH_STATUS PdhGetFormattedCounterArrayW(
    PDH_HCOUNTER, std::uint32_t, std::uint32_t*, std::uint32_t*, PDH_FMT_COUNTERVALUE_ITEM_W*)
{
    // No counter is ever handed out, so every handle is foreign.
    return PDH_INVALID_HANDLE;
}

PDH_STATUS PdhRemoveCounter(PDH_HCOUNTER)
{
    return PDH_INVALID_HANDLE;
}

PDH_STATUS PdhCloseQuery(PDH_HQUERY query)
{
    if (!query)
        return PDH_INVALID_HANDLE;
    delete query;
    return pdhSuccess;
}

} // namespace win
