#pragma once

// Build information, fixed when the program is built.
namespace build {
inline constexpr char version[] = "5.22.1";
inline constexpr char configuration[] = "Release";
inline constexpr char date[] = __DATE__ " " __TIME__;
} // namespace build
