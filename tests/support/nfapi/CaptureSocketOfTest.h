#pragma once

// Points this process's capture socket (where nf_init listens for real programs) into a folder of
// its own, so that test processes running at once never meet on the default path; restores the
// variable after.
#include "support/capture/CaptureTestSupport.h"

#include <optional>
#include <string>

namespace nfapitest {

class CaptureSocketOfTest {
public:
    CaptureSocketOfTest();
    ~CaptureSocketOfTest();
    std::string path() const { return folder.path(); }

private:
    capturetest::SocketFolder folder;
    std::optional<std::string> before;
};

} // namespace nfapitest
