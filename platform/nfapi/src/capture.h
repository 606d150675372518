#pragma once

// Where the capture of real programs listens, and the driver's own log.

#include <nfapi/capture.h>

#include <string>
#include <string_view>

namespace nfapi::detail {

struct CaptureSocketLocation {
    std::string path;
    // The folder nf_init must create private first (the default in the temporary folder), or empty.
    std::string privateFolder;
};

CaptureSocketLocation captureSocketLocation();

// Creates `folder` mode 0700, or accepts it when it exists as a folder of this user that no one
// else may enter; false with the reason otherwise.
bool ensurePrivateFolder(const std::string& folder, std::string& reason);

void captureLog(CaptureLogLevel level, std::string_view text);

} // namespace nfapi::detail
