#include "PrivateFolders.h"

#include <cerrno>

#include <sys/stat.h>

namespace win {

std::string makePrivateFolders(const std::string& folder)
{
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return part;
    }
    return {};
}

} // namespace win
