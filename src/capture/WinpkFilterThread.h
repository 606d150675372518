#pragma once

#include "app/Countable.h"
#include "app/storage/DivertDriver.h"
#include "capture/CaptureContext.h"
#include "capture/NfEventHandler.h"
#include "capture/prefix/IpPrefixSet.h"
#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "proxy/closers/ProxyConnOwnerCache.h"
#include "proxy/rules/FilePattern.h"
#include "proxy/rules/ProxyRule.h"

#include <libbrevano/types.h>

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class App;
class GameRedirector;
class ProtocolControlBlocks;

// The packet-capture engine of one proxy run: it catches the enabled games' connections with
// the chosen driver and decides for each whether it goes through the local proxy, is dropped,
// or passes.
//
// Built on the GUI thread, always owned by a shared pointer. The decision tables are built once,
// in the constructor, from the apps registry, the network map and the command line, and only
// read afterwards, so the driver's callback threads decide concurrently without a lock; an app's
// enabled flag is read at every decision.
class WinpkFilterThread : public QObject,
                          public Countable<WinpkFilterThread>,
                          public std::enable_shared_from_this<WinpkFilterThread>,
                          public NfEventHandler {
    Q_OBJECT
public:
    // The words of the verdicts are the rule kinds' names: "proxify", "drop", "pass".
    using Verdict = std::uint8_t;

    WinpkFilterThread(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> controlBlocks);
    ~WinpkFilterThread() override;
    WinpkFilterThread(const WinpkFilterThread&) = delete;
    WinpkFilterThread& operator=(const WinpkFilterThread&) = delete;

    DivertDriver divert_driver() const { return driver; }

    // --- Redirection decision; any thread ---

    // Proxify, drop or pass for a connection of `owner`, with the app and rule that decided (both
    // empty for pass without a matching app and for a drop the app asked for itself) and whether
    // the destination is special-purpose (then always pass).
    Verdict decide_verdict(const ConnectionTuple& connection, const ProxyConnOwner& owner, App*& app,
        std::shared_ptr<ProxyRule>& rule, bool& special) const;
    // The enabled apps for a process name: by exact name, else every matching pattern (longest
    // pattern first). The vector is cleared first; true when it is not empty.
    bool find_candidate_apps(const std::wstring& processName, std::vector<App*>& apps) const;
    // The app's (or its selected community server's) first rule that matches; empty when none.
    std::shared_ptr<ProxyRule> find_matching_rule(
        const App* app, const ConnectionTuple& connection, const std::wstring& processName) const;
    // Whether the app's final server can carry IPv6.
    bool fs_supports_ipv6(const App* app) const;
    // The lower-cased image file name of the process; `fromKernel` tells that the driver gave it.
    std::wstring process_name(std::uint32_t processId, bool* fromKernel = nullptr) const;
    // "name (pid 123)".
    static std::string owner_text(const ProxyConnOwner& owner);

    // The lifecycle (configuration, start, stop, signals) and the driver callbacks come with the
    // back-ends.

private:
    struct PatternEntry {
        FilePattern pattern;
        std::shared_ptr<std::vector<App*>> apps;
    };

    // --- Building the decision tables (constructor, GUI thread) ---
    void recache_app_file_names();
    void register_app_file_name(App* app, const std::wstring& name);
    // DNS answer redirection is not built yet: where the engine would hand the app's DNS
    // redirections to its redirector, nothing happens.
    void add_app_to_dns_redirector(App* app);

    bool datacenter_matches(const App* app, const ProxyRule& rule, std::uint32_t destination) const;

    // --- Set at construction ---
    const std::uint32_t own_process_id;
    const DivertDriver driver;
    const std::shared_ptr<ProtocolControlBlocks> control_blocks;
    CaptureContext& context;
    std::vector<std::shared_ptr<GameRedirector>> game_redirectors;

    // --- Decision tables, read-only once built ---
    std::unordered_map<std::wstring, std::shared_ptr<std::vector<App*>>> exact_names;
    std::vector<PatternEntry> patterns;
    std::vector<libbrevano::FinalServerID> ipv6_final_servers; // sorted
    IpPrefixSet special_purpose;

    // Owners the driver does not report; module_name alone may be used from any thread.
    ProxyConnOwnerCache owner_cache;
};
