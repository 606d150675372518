#include "app/core/Version.h"

namespace build {
const char date[] = __DATE__ " " __TIME__;
} // namespace build
