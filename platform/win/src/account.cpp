#include "win/account.h"

#include "win/TextConversion.h"

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace win {

std::wstring currentUserSidString()
{
    return L"S-1-22-1-" + std::to_wstring(::getuid());
}

bool getUserName(wchar_t* buffer, std::uint32_t* size)
{
    std::vector<char> scratch(16384);
    passwd entry {};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) == ERANGE)
        scratch.resize(scratch.size() * 2);
    if (!found || !found->pw_name || !*found->pw_name)
        return false;
    const std::wstring name = wideFromUtf8(found->pw_name);
    const auto needed = static_cast<std::uint32_t>(name.size() + 1);
    if (*size < needed) {
        *size = needed;
        return false;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = L'\0';
    *size = needed;
    return true;
}

} // namespace win
