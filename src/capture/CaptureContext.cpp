/*
 * Default answers for a process without an application, taken from the prefix set, nfapi and the
 * system's owner tables.
 */
#include "capture/CaptureContext.h"

#include "capture/WinpkFilterThread.h"
#include "proxy/closers/OwnerTables.h"

#include <nfapi/capture.h>

IpPrefixSet CaptureContext::specialPurposeRanges(bool include192168, bool includeUniqueLocal) const
{
    IpPrefixSet ranges;
    ranges.add_special_purpose_ranges(include192168, includeUniqueLocal);
    return ranges;
}

std::string CaptureContext::fileVersion(const std::string& path) const
{
    // Any other path gives an empty string without the file being looked at.
    return path == WinpkFilterThread::nfsdkDriverFile ? nfapi::driverFileVersion() : std::string();
}

OwnerTables& CaptureContext::ownerTables() const
{
    return OwnerTables::system();
}
