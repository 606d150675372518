#include "app/BrevanoApp.h"

#include "app/cli/CommandLineInterface.h"
#include "app/log/Log.h"

#include <libbrevano/version.h>

BrevanoApp* appInstance = nullptr;

BrevanoApp::BrevanoApp(int& argc, char** argv, const CommandLineInterface& cli)
    : QApplication(argc, argv)
    , cli(cli)
{
}

BrevanoApp::~BrevanoApp() = default;

std::string BrevanoApp::libraryVersion()
{
    if (libraryVersionText.empty()) {
        std::string text = libbrevano::file_version();
        if (text.size() >= 4 && text.ends_with(".0"))
            text.resize(text.size() - 2);
        libraryVersionText = text;
    }
    return libraryVersionText;
}

void BrevanoApp::onAuthenticationExpired()
{
    if (Log::exists())
        Log::warning("The web service reported that the authentication expired");
}

void BrevanoApp::onPasswordExpired()
{
    if (Log::exists())
        Log::warning("The web service reported that the password expired");
}
