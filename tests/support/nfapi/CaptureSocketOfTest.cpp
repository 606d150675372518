/*
 * Overrides the socket variable for the object's lifetime and then puts back the earlier state.
 */
#include "support/nfapi/CaptureSocketOfTest.h"

#include <cstdlib>

namespace nfapitest {

CaptureSocketOfTest::CaptureSocketOfTest()
{
    // Copied, since setenv may invalidate the pointer; left empty if the variable was unset.
    if (const char* value = std::getenv(nfapi::preload::kSocketEnvironment))
        before = value;
    ::setenv(nfapi::preload::kSocketEnvironment, path().c_str(), 1);
}

CaptureSocketOfTest::~CaptureSocketOfTest()
{
    if (before)
        ::setenv(nfapi::preload::kSocketEnvironment, before->c_str(), 1);
    else
        ::unsetenv(nfapi::preload::kSocketEnvironment);
}

} // namespace nfapitest
