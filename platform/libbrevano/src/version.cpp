/*
 * Gives the library's four-part version as a constant C string.
 */
#include <libbrevano/version.h>

namespace libbrevano {
const char* file_version()
{
    return "4.2.1.0";
}
} // namespace libbrevano
