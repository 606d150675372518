#include "capture/CaptureContext.h"

#include "app/cli/CommandLineInterface.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/AppsRegistry.h"

#include <nfapi/capture.h>

#include <atomic>

namespace {

std::atomic<CaptureContext*> installed { nullptr };

} // namespace

AppsRegistry* CaptureContext::appsRegistry() const
{
    return AppsRegistry::current();
}

std::shared_ptr<const NetworkMap> CaptureContext::networkMap() const
{
    const auto* registry = appsRegistry();
    return registry ? registry->network_map : nullptr;
}

bool CaptureContext::hasOption(const char* name) const
{
    return hasCommandLineOption(name);
}

IpPrefixSet CaptureContext::specialPurposeRanges(bool include192168) const
{
    IpPrefixSet ranges;
    ranges.add_special_purpose_ranges(include192168);
    return ranges;
}

std::string CaptureContext::fileVersion(const std::string& path) const
{
    return path == WinpkFilterThread::nfsdkDriverFile ? nfapi::driverFileVersion() : std::string();
}

CaptureContext& CaptureContext::current()
{
    static CaptureContext application;
    auto* context = installed.load();
    return context ? *context : application;
}

void CaptureContext::setCurrent(CaptureContext* context)
{
    installed = context;
}
