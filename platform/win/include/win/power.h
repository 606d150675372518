#pragma once

// The system's power schemes, as the power-management calls see them. This machine has no power
// schemes to change, so they are kept in the stand-in store:
//
// - kind "power-schemes": one record per scheme, named by its GUID in braces (lower case), with
//   the field "name" (the friendly name) and one field per written setting value,
//   "<ac|dc>:<subgroup GUID>:<setting GUID>" -> the value index in decimal. The system's own
//   schemes (Balanced, High performance, Power saver and the hidden Ultimate Performance
//   template) exist without records; a record of the same GUID overrides them.
// - kind "power", record "active", field "scheme": the active scheme (none: Balanced); record
//   "service" with "available" = "0" stands for a system without power management, where every
//   call fails with `powerUnavailable`.
//
// Results are the system's error codes (0 on success). Any thread; each call reads or changes the
// store as a whole.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <win/Guid.h>

namespace win {

class StandInStore;

namespace power {

constexpr int errorSuccess = 0;
constexpr int noMoreItems = 259;
constexpr int fileNotFound = 2;
constexpr int moreData = 234;
constexpr int powerUnavailable = 50; // the request is not supported

// Each call acts on `store` (none: the process's store).
int getActiveScheme(Guid& scheme, std::shared_ptr<StandInStore> store = nullptr);
// The friendly name as the system hands it over: `bufferBytes` is the caller's buffer size; a name
// that needs more (UTF-16 with its NUL) fails with `moreData`.
int readFriendlyName(
    const Guid& scheme, std::size_t bufferBytes, std::wstring& name, std::shared_ptr<StandInStore> store = nullptr);
int writeFriendlyName(const Guid& scheme, const std::wstring& name, std::shared_ptr<StandInStore> store = nullptr);
// The scheme at `index` in the system's order; `noMoreItems` past the end.
int enumerateSchemes(std::size_t index, Guid& scheme, std::shared_ptr<StandInStore> store = nullptr);
// A copy of `source` under a new GUID.
int duplicateScheme(const Guid& source, Guid& copy, std::shared_ptr<StandInStore> store = nullptr);
int setActiveScheme(const Guid& scheme, std::shared_ptr<StandInStore> store = nullptr);
int writeValueIndex(bool ac, const Guid& scheme, const Guid& subgroup, const Guid& setting, std::uint32_t value,
    std::shared_ptr<StandInStore> store = nullptr);

// The system's own schemes.
inline constexpr const char* balancedScheme = "{381b4222-f694-41f0-9685-ff5bb260df2e}";
inline constexpr const char* ultimatePerformanceScheme = "{e9a42b02-d5df-448d-aa00-03f14749eb61}";

} // namespace power
} // namespace win
