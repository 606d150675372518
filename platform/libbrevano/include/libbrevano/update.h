#pragma once

#include <cstddef>

// Result of brevano_parse_update_response for a body that is not the service's update answer
// (text: brevano_error_to_string).
inline constexpr int BREVANO_ERROR_MALFORMED_UPDATE = 12;

using brevano_update_callback = void (*)(const char* version, const char* package_url, void* user);

// Reads the service's update answer, a JSON object {"version": text, "packageUrl": text} whose
// members may be missing or empty. On success calls `callback` once, before returning, with the
// two texts (NUL-terminated, valid during the call; null for a missing member) and returns 0;
// otherwise returns BREVANO_ERROR_MALFORMED_UPDATE without calling it.
extern "C" int brevano_parse_update_response(
    const char* body, std::size_t length, brevano_update_callback callback, void* user);
