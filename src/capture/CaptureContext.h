#pragma once

#include <libbrevano/records.h>

#include <QString>

#include <memory>

class AppsRegistry;
class NetworkMap;

// What the capture engine needs of the application: the apps, the network map, the service's
// address groups, command-line options and error dialogs. The base class answers from the
// application object of the process (none: no registry, no groups); a test installs its own
// with setCurrent and removes it before it goes. The engine takes the current context when it
// is constructed, on the GUI thread.
class CaptureContext {
public:
    virtual ~CaptureContext() = default;

    // GUI thread.
    virtual AppsRegistry* appsRegistry() const;
    virtual std::shared_ptr<const NetworkMap> networkMap() const;
    virtual bool hasOption(const char* name) const;
    virtual void showError(const QString& title, const QString& message);
    // Every address group of the service; any thread.
    virtual std::shared_ptr<const libbrevano::IpGroups> ipGroups() const;

    static CaptureContext& current();
    static void setCurrent(CaptureContext* context);
};
