#include "FuzzInputs.h"

#include "catalogue/scanner/KeyValues.h"

#include <sstream>
#include <stdexcept>
#include <string>

void fuzzKeyValuesInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream withCode(text);
    keyvalues::ReadError error;
    const keyvalues::Object root = keyvalues::read(withCode, error);
    // The two forms agree: an error code exactly when the throwing form throws.
    std::istringstream throwing(text);
    bool threw = false;
    try {
        (void)keyvalues::read(throwing);
    } catch (const std::runtime_error&) {
        threw = true;
    }
    if (threw != static_cast<bool>(error) || (error && !root.attribs.empty()))
        __builtin_trap();
}
