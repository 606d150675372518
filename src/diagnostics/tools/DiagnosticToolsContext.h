#pragma once

#include "app/context/InstalledContext.h"

class DiskStorage;

// What the analyzer's on-demand tools (the tests, the speed test, the scanner) need of the
// application. The application installs its adapter and removes it before it goes; without one,
// current() answers as a process with nothing stored. Any thread, except where a method says
// otherwise.
class DiagnosticToolsContext : public InstalledContext<DiagnosticToolsContext> {
public:
    virtual ~DiagnosticToolsContext() = default;

    // The settings store; null without an application (settings then read as their defaults
    // and writes are dropped).
    virtual DiskStorage* storage() const { return nullptr; }
};
