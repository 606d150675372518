#include "app/MemoryReport.h"

#include "app/log/Log.h"

#include <cstdio>

namespace {
std::string printf1(const char* format, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}
} // namespace

std::string formatBytes(std::uint64_t v)
{
    const auto f = static_cast<float>(v);
    if (v <= 1023)
        return printf1("%.3f KB", f / 1024.0f);
    if (v <= 1048575)
        return printf1("%.2f KB", f / 1024.0f);
    if (v <= 1073741823)
        return printf1("%.2f MB", f / 1048576.0f);
    return printf1("%.2f GB", f / 1073741824.0f);
}

std::string formatByteChange(std::uint64_t now, std::uint64_t before)
{
    if (now == before)
        return {};
    const char sign = now < before ? '-' : '+';
    const std::uint64_t d = now < before ? before - now : now - before;
    const auto f = static_cast<float>(d);
    char text[64];
    if (d <= 1023)
        std::snprintf(text, sizeof text, " (%c%.3f KB)", sign, static_cast<double>(f / 1024.0f));
    else if (d <= 1048575)
        std::snprintf(text, sizeof text, " (%c%.2f KB)", sign, static_cast<double>(f / 1024.0f));
    else
        std::snprintf(text, sizeof text, " (%c%.2f MB)", sign, static_cast<double>(f / 1048576.0f));
    return text;
}

std::string formatMemoryReport(const win::ProcessMemoryCounters& c, const win::ProcessMemoryCounters& p)
{
    std::string faultChange;
    if (c.pageFaultCount != p.pageFaultCount) {
        const bool grew = c.pageFaultCount > p.pageFaultCount;
        faultChange = (grew ? " (+" : " (-")
            + std::to_string(grew ? c.pageFaultCount - p.pageFaultCount : p.pageFaultCount - c.pageFaultCount) + ")";
    }
    auto f = makeFormat("Memory usage: %5%\n"
                        "  PageFaultCount             : %1%%2%\n"
                        "  PeakWorkingSetSize         : %3%%4%\n"
                        "  WorkingSetSize             : %5%%6%\n"
                        "  QuotaPeakPagedPoolUsage    : %7%%8%\n"
                        "  QuotaPagedPoolUsage        : %9%%10%\n"
                        "  QuotaPeakNonPagedPoolUsage : %11%%12%\n"
                        "  QuotaNonPagedPoolUsage     : %13%%14%\n"
                        "  PagefileUsage              : %15%%16%\n"
                        "  PeakPagefileUsage          : %17%%18%\n");
    f % c.pageFaultCount % faultChange;
    const std::uint64_t win::ProcessMemoryCounters::*counters[] = {
        &win::ProcessMemoryCounters::peakWorkingSetSize,
        &win::ProcessMemoryCounters::workingSetSize,
        &win::ProcessMemoryCounters::quotaPeakPagedPoolUsage,
        &win::ProcessMemoryCounters::quotaPagedPoolUsage,
        &win::ProcessMemoryCounters::quotaPeakNonPagedPoolUsage,
        &win::ProcessMemoryCounters::quotaNonPagedPoolUsage,
        &win::ProcessMemoryCounters::pagefileUsage,
        &win::ProcessMemoryCounters::peakPagefileUsage,
    };
    for (auto member : counters)
        f % formatBytes(c.*member) % formatByteChange(c.*member, p.*member);
    return f.str();
}
