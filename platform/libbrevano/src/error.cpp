/*
 * Maps the library's error codes to fixed English text, with brevano_error_to_string as a second
 * exported name for the same lookup. The strings are literals with static lifetime, so a caller
 * may keep the pointer and must not free it.
 */
#include <libbrevano/bridge_pool.h>
#include <libbrevano/error.h>
#include <libbrevano/network_map.h>
#include <libbrevano/update.h>

extern "C" const char* brevano_get_error_string(int code)
{
    switch (code) {
    case 0: return "Success";
    case 1: return "Operation aborted";
    case 2: return "Connection refused";
    case 3: return "Timed out";
    case 4: return "Invalid argument";
    case 5: return "Not signed in";
    case BREVANO_ERROR_NOT_STARTED: return "The bridge pool is not started";
    case BREVANO_ERROR_POOL_CLOSED: return "The bridge pool is closed";
    case BREVANO_ERROR_UPSTREAM_FULL: return "The upstream buffer is full";
    case BREVANO_ERROR_ALREADY_STARTED: return "The bridge pool is already started";
    case BREVANO_ERROR_PAYLOAD_TOO_LARGE: return "The payload is too large for a datagram";
    case BREVANO_ERROR_NOT_TCP: return "The bridge pool does not carry TCP";
    case BREVANO_ERROR_NOT_NOW: return "The datagram must be sent on the I/O thread";
    case BREVANO_ERROR_MALFORMED_UPDATE: return "The update response is malformed";
    // Codes with no case of their own end here, so the result is never null.
    default: return "Unknown error";
    }
}

extern "C" const char* brevano_error_to_string(int code)
{
    return brevano_get_error_string(code);
}
