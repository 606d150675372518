#include "support/FakeMachine.h"

#include "runtime/Digest.h"
#include "runtime/machine/Fingerprint.h"
#include "runtime/machine/SystemInformation.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using testsupport::LogKeeper;

namespace {

const std::string expectedText = "  WD-1234#41864b3dfded2574c0422ba2593a07c8#17179869184#8";
const std::string expectedFingerprint = "483F349E86519974D9B631142A0E8434EA71BB8133EFAFAD50090659CEB368BC";

class MachineTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

} // namespace

TEST_F(MachineTest, DigestVectorsForEmptyAndAbcInBothForms)
{
    struct Case {
        int algorithm;
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        { 0, "", "d41d8cd98f00b204e9800998ecf8427e" },
        { 0, "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { 1, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { 1, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digest_bytes(c.algorithm, c.input).toHex().toStdString(), c.hex) << c.algorithm << " " << c.input;
        EXPECT_EQ(digest_bytes(c.algorithm, QByteArray::fromStdString(c.input)).toHex().toStdString(), c.hex);
    }
    EXPECT_EQ(LogKeeper::count("Unsupported algorithm"), 0);
}

TEST_F(MachineTest, UnknownDigestIsEmptyWithOneErrorEach)
{
    EXPECT_TRUE(digest_bytes(2, std::string("abc")).isEmpty());
    EXPECT_TRUE(digest_bytes(-1, QByteArray("abc")).isEmpty());
    EXPECT_EQ(LogKeeper::count("Unsupported algorithm", 0), 2);
}

TEST_F(MachineTest, FingerprintTextAndDigestMatchKnownVector)
{
    FakeMachine machine;
    EXPECT_EQ(machineFingerprintText(machine), expectedText);
    EXPECT_EQ(machineFingerprint(machine), expectedFingerprint);
    // The blanks a disk reports are kept: a trimmed serial is a different machine.
    FakeMachine trimmed;
    trimmed.primarySerial = [](int) { return std::string("WD-1234"); };
    EXPECT_NE(machineFingerprint(trimmed), expectedFingerprint);
}

TEST_F(MachineTest, FingerprintIsTheSameOnEveryCore)
{
    FakeMachine coreA, coreB;
    coreA.apicId = 0x01;
    coreB.apicId = 0x3F;
    EXPECT_EQ(cpuIdentification(coreA), cpuIdentification(coreB));
    EXPECT_EQ(cpuIdentification(coreA).size(), 64);
    EXPECT_EQ(machineFingerprint(coreA), machineFingerprint(coreB));
}

TEST_F(MachineTest, DiskSerialMethodsAndTheirLogLines)
{
    {
        SCOPED_TRACE("primary fails, fallback answers");
        FakeMachine machine;
        machine.primarySerial = [](int) -> std::string { return throwRuntime("Logical Disk ID not found"); };
        machine.fallbackSerial = [](int) { return std::string("UDEV-SERIAL"); };
        EXPECT_EQ(diskSerialNumber(machine, 'C'), "UDEV-SERIAL");
        EXPECT_EQ(LogKeeper::count("Failed getting disk serial via WMI (Logical Disk ID not found), using fallback "
                                   "method",
                      3),
            1);
    }
    {
        SCOPED_TRACE("an empty primary answer is the answer");
        FakeMachine machine;
        machine.primarySerial = [](int) { return std::string(); };
        EXPECT_EQ(diskSerialNumber(machine, 'C'), "");
        EXPECT_EQ(machine.fallbackCalls, 0);
    }
    {
        SCOPED_TRACE("both fail: the fingerprint text begins with #");
        LogKeeper::clear();
        FakeMachine machine;
        machine.primarySerial = [](int) -> std::string { return throwRuntime("Logical Disk ID not found"); };
        EXPECT_EQ(machineFingerprintText(machine).substr(0, 1), "#");
        EXPECT_EQ(machineFingerprint(machine), "9D55A342650A796E8EAF86A1DFF80060CB0B7ADE089B45D421FE35A133D9B397");
        EXPECT_EQ(LogKeeper::count("Failed getting disk serial via DeviceIoControl (Volume not found)", 3), 2);
    }
}

TEST_F(MachineTest, ThisMachineHasAFingerprint)
{
    const std::string fingerprint = machineFingerprint();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(QString::fromStdString(fingerprint)).hasMatch())
        << fingerprint;
    EXPECT_EQ(fingerprint, machineFingerprint());
    EXPECT_GT(totalPhysicalMemory(), 0u);
    EXPECT_EQ(systemDirectory(), u'C');
}

TEST_F(MachineTest, ProcessorIdIsLeafOneEdxThenEax)
{
    FakeMachine machine;
    EXPECT_EQ(wmiProcessorId(machine), "BFEBFBFF000906EA");
}

TEST_F(MachineTest, VirtualMachineIndication)
{
    // The processor's own vendor never counts: only the hypervisor's signature behind its flag.
    struct Case {
        const char* vendor;
        const char* hypervisor;
        const char* model;
        const char* maker;
        unsigned expected;
    };
    const Case cases[] = {
        { "GenuineIntel", "Microsoft Hv", "x", "y", 2 },
        { "AuthenticAMD", "VMwareVMware", "x", "y", 2 },
        { "GenuineIntel", "XenVMMXenVMM", "x", "y", 2 },
        { "Microsoft Hv", "", "x", "y", 0 },
        { "GenuineIntel", "KVMKVMKVM", "Standard PC", "QEMU", 0 },
        { "GenuineIntel", "", "VirtualBox", "innotek GmbH", 3 },
        { "GenuineIntel", "", "Virtual Machine", "Microsoft Corporation", 4 },
        { "AuthenticAMD", "", "Desktop", "VMware, Inc.", 4 },
        { "GenuineIntel", "", "Desktop 5000", "Microsoft Corporation", 0 },
        { "GenuineIntel", "", "Desktop 5000", "Example Computers", 0 },
    };
    for (const auto& c : cases) {
        FakeMachine machine;
        machine.vendor = c.vendor;
        machine.hypervisor = c.hypervisor;
        machine.model = [m = std::string(c.model)] { return m; };
        machine.maker = [m = std::string(c.maker)] { return m; };
        EXPECT_EQ(isVirtualMachine(machine), c.expected)
            << c.vendor << " / " << c.hypervisor << " / " << c.model << " / " << c.maker;
    }
    FakeMachine unreadable;
    unreadable.model = [] { return throwRuntime("Cannot read /sys/class/dmi/id/product_name"); };
    EXPECT_THROW(isVirtualMachine(unreadable), std::runtime_error);
}
