#pragma once

namespace libbrevano {
// The library's file version, "major.minor.patch.build", as its version resource gives it.
// Empty when the version cannot be read.
const char* file_version();
} // namespace libbrevano
