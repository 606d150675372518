#include "tweaks/processes/ProcessImageName.h"

#include "tweaks/processes/ProcessImagePath.h"

#include <win/TextConversion.h>
#include <win/process.h>

std::wstring processImageNameFast(std::uint32_t processId)
{
    std::string path;
    std::string name;
    if (win::processImagePath(processId, path) == 0 && !path.empty())
        name = path.substr(path.rfind('/') + 1);
    else
        name = win::processListName(processId);
    return win::wideFromUtf8(name);
}
