#pragma once

#include <string>

namespace win {

// Makes every missing folder of the path, private to the user. Returns the first folder it could
// not make (errno says why), or an empty text when all exist.
std::string makePrivateFolders(const std::string& folder);

} // namespace win
