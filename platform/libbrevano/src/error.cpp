#include <libbrevano/error.h>

extern "C" const char* brevano_get_error_string(int code)
{
    switch (code) {
    case 0: return "Success";
    case 1: return "Operation aborted";
    case 2: return "Connection refused";
    case 3: return "Timed out";
    case 4: return "Invalid argument";
    case 5: return "Not signed in";
    default: return "Unknown error";
    }
}
