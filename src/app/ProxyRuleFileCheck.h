#pragma once

#include <string>

// Start-up step for the command-line option "verify-proxy-rule": checks the rules file at `path`,
// writes the report to the log at info level and shows it in a modal message box (warning icon,
// title "Verify proxy rule file", one OK button). Returns when the box is closed. GUI thread,
// after the application object exists and before any QML engine.
void checkProxyRuleFile(const std::string& path);
