#pragma once

#include <QApplication>

#include <string>

class CommandLineInterface;

// The one application object of the process: root of ownership and the program-wide signal hub.
// Constructed by main on its stack and reached by other code through appInstance.
class BrevanoApp : public QApplication {
    Q_OBJECT
public:
    BrevanoApp(int& argc, char** argv, const CommandLineInterface& cli);
    ~BrevanoApp() override;

    BrevanoApp(const BrevanoApp&) = delete;
    BrevanoApp& operator=(const BrevanoApp&) = delete;

    const CommandLineInterface& commandLine() const { return cli; }

    // The routing library's version: "1.2.3.0" is shortened to "1.2.3"; an empty text is not
    // cached, so the next call reads again.
    std::string libraryVersion();

    // The web service ended the session's authentication, or the user's password expired
    // (reported by the routing library, posted here by the client runtime). GUI thread.
    void onAuthenticationExpired();
    void onPasswordExpired();

Q_SIGNALS:
    void newLogLine(const QString& msg);

private:
    const CommandLineInterface& cli;
    std::string libraryVersionText;
};

// Set by main right after construction, cleared before destruction.
extern BrevanoApp* appInstance;
