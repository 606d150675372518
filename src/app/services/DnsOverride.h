#pragma once

#include <QObject>

namespace services {

// DNS redirection by remote configuration. Made once per login after the remote configuration's
// first answer, a child of the application object, deleted later by the logout. GUI thread.
class DnsOverride : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace services
