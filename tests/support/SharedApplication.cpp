#include "support/SharedApplication.h"

#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/startup/QmlEngine.h"

namespace testsupport {

namespace {

// QCoreApplication keeps a reference to the count, so both live as long as the program.
int programArgc = 0;
char** programArgv = nullptr;

} // namespace

SharedApplication::SharedApplication(std::vector<std::string> options)
    : arguments(std::move(options))
{
    arguments.insert(arguments.begin(), "brevano");
    for (auto& argument : arguments)
        argv.push_back(argument.data());
}

SharedApplication::~SharedApplication() = default;

void SharedApplication::setProgramArguments(int argc, char** argv)
{
    programArgc = argc;
    programArgv = argv;
}

void SharedApplication::SetUp()
{
    cli = std::make_unique<CommandLineInterface>(static_cast<int>(argv.size()), argv.data());
    app = std::make_unique<BrevanoApp>(programArgc, programArgv, cli.get());
    appInstance = app.get();
    registerQmlTypes();
}

void SharedApplication::TearDown()
{
    appInstance = nullptr;
    app.reset();
    cli.reset();
}

} // namespace testsupport
