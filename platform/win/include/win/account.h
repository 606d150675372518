#pragma once

#include <cstdint>
#include <string>

// The account the process runs as. A user here is the Unix account of the process's real user id.
namespace win {

// The string form of the user's security identifier. Unix accounts have the form other systems
// give them: "S-1-22-1-" followed by the user id.
std::wstring currentUserSidString();

// The user's account name into `buffer` of `*size` characters (terminator included), as the
// system's user-name call fills it: true with `*size` set to the characters written (terminator
// included); false when the buffer is too small (`*size` set to what is needed) or the account
// has no name.
bool getUserName(wchar_t* buffer, std::uint32_t* size);

} // namespace win
