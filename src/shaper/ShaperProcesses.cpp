#include "shaper/ShaperProcesses.h"

#include "tweaks/processes/DesktopEntries.h"

namespace {

class SystemShaperProcesses final : public ShaperProcesses {
public:
    RunningProcesses runningProcesses() const override { return ::runningProcesses(); }
    QString imagePath(std::uint32_t processId) const override
    {
        if (processId == 0 || processId == 4)
            return {};
        return QString::fromStdWString(processImagePath(processId));
    }
    std::uint32_t shellProcessId() const override { return 0; }
    QString productName(const QString& path) const override
    {
        return QString::fromStdWString(fileProductName(path.toStdWString()));
    }
    QString windowTitle(std::uint32_t processId) const override
    {
        return QString::fromStdWString(processWindowTitle(processId));
    }
};

} // namespace

std::shared_ptr<ShaperProcesses> systemShaperProcesses()
{
    return std::make_shared<SystemShaperProcesses>();
}
