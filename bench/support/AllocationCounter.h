#pragma once

#include <cstdint>

namespace benchsupport {

// Every allocation of the process so far (the benchmark program's operator new counts them), so
// a benchmark can tell how many one operation costs.
std::uint64_t allocationCount();

} // namespace benchsupport
