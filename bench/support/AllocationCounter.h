#pragma once

#include <cstdint>

namespace benchsupport {

// Every allocation of the process so far (the benchmark program's operator new counts them), so
// a benchmark can tell how many one operation costs.
std::uint64_t allocationCount();

// Whether allocationCount() counts: not under a sanitizer, whose runtime owns operator new.
constexpr bool allocationsCounted()
{
    return BREVANO_BENCH_COUNT_ALLOCATIONS != 0;
}

} // namespace benchsupport
