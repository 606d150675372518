#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace services {

// DNS redirection by remote configuration: the IPv4 address of the DNS server the remote
// configuration names for the user's country, which the capture sends the machine's DNS queries
// to while the proxy runs, unless the DNS optimizer has its own server in place. Made once per
// login after the remote configuration's first answer, a child of the application object,
// deleted later by the logout. GUI thread; the capture copies `redirectAddress` into its own
// atomics when it starts and on `enabledChanged`.
class DnsOverride : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
public:
    struct Sources {
        // The remote configuration's server text for the user's country: none without a remote
        // configuration, empty when it names none.
        std::function<std::optional<QString>()> countryServer;
        // Whether the DNS optimizer's chosen server is in use now.
        std::function<bool()> optimizerInUse;
    };

    // Without sources: no address, never enabled (a stand-in of tests).
    explicit DnsOverride(QObject* parent);
    // Takes the address, then whether it applies; connect the optimizer's changes to
    // `update_enabled`.
    DnsOverride(QObject* parent, Sources sources);

    // Network order; 0 while disabled.
    std::uint32_t redirectAddress() const { return enabled ? address : 0; }
    bool isEnabled() const { return enabled; }

public Q_SLOTS:
    void update_enabled();

Q_SIGNALS:
    void enabledChanged(bool value);

private:
    void update_address();
    void setEnabled(bool on);

    Sources sources;
    bool enabled = false;
    std::uint32_t address = 0; // network order
};

} // namespace services
