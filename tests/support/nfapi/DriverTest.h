#pragma once

// Starts the driver with a fresh handler and stops it after the test.
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/RecordingHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace nfapitest {

class DriverTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS); }
    void TearDown() override { nfapi::nf_free(); }
    void setRules(const std::vector<nfapi::NF_RULE_EX>& rules)
    {
        ASSERT_EQ(nfapi::nf_setRulesEx(rules.data(), int(rules.size())), nfapi::NF_STATUS_SUCCESS);
    }

    CaptureSocketOfTest captureSocket;
    RecordingHandler handler;
};

} // namespace nfapitest
