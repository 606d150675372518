#pragma once

// The application object that every test of a program shares. It is itself the QApplication, so
// a program has either this one or one per test (LifecycleFixture.h), never both. Made before the
// first test with the program's arguments and a command line of `options` (after the program
// name), with the QML types registered and `appInstance` naming it; gone after the last test.
// A program registers it once, at namespace scope in one of its sources:
//
//     const auto* application
//         = testing::AddGlobalTestEnvironment(new testsupport::SharedApplication({ "--minimized" }));
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class BrevanoApp;
class CommandLineInterface;

namespace testsupport {

class SharedApplication : public testing::Environment {
public:
    explicit SharedApplication(std::vector<std::string> options = {});
    ~SharedApplication() override;

    void SetUp() override;
    void TearDown() override;

    // The app-session main hands over the program's arguments before the tests run.
    static void setProgramArguments(int argc, char** argv);

private:
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    std::unique_ptr<CommandLineInterface> cli;
    std::unique_ptr<BrevanoApp> app;
};

} // namespace testsupport
