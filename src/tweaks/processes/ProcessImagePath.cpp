#include "tweaks/processes/ProcessImagePath.h"

#include <win/TextConversion.h>
#include <win/process.h>

std::wstring processImagePath(std::uint32_t processId)
{
    if (processId == 0)
        return {};
    std::string path;
    if (win::processImagePath(processId, path) != 0)
        return {};
    return win::wideFromUtf8(path);
}

int processSnapshot(std::vector<std::uint32_t>& processIds)
{
    processIds.clear();
    std::vector<win::ProcessEntry> entries;
    if (const int error = win::listProcesses(entries))
        return error;
    for (const auto& entry : entries)
        processIds.push_back(entry.pid);
    return 0;
}
