#pragma once

#include "account/LoginController.h"

#include <libbrevano/error.h>
#include <libbrevano/records.h>
#include <libbrevano/startup.h>

#include <memory>

// The routing library's start callbacks of a sign-in: each converts one record of the library into
// the client's own types and adds it to the attempt's `InitialData`, reached through the options'
// user data (a `LoginController::InitialDataWithThis`). All run on the I/O thread, one after the
// other. A callback without its context logs "Context (initial data) is not defined" and drops the
// record; a record that cannot be converted (a truncated one, say) is logged with the callback's
// failure text and skipped, and the start goes on.

// Puts every start callback, and the attempt's context as user data, into the options.
void installStartCallbacks(libbrevano::StartupOptions& options, LoginController::InitialDataWithThis* context);

void on_libbrevano_remote_pings_received(std::shared_ptr<libbrevano::RemotePings> pings);
// Replaces the latency table of each delivered datacenter the session has published, whole; ids
// it lacks are skipped. The table is kept ascending by final server with one entry per server
// (the first delivered), which the readers' binary search relies on.
void on_libbrevano_datacenter_latencies_received(std::shared_ptr<libbrevano::DatacenterLatencies> latencies);
void on_libbrevano_authentication_response_received(const libbrevano::AuthenticationResponse& reply, BREVANO_USER_DATA);
void on_libbrevano_city_received(const libbrevano::CityRecord& city, BREVANO_USER_DATA);
void on_libbrevano_bridge_server_received(const libbrevano::BridgeServerRecord& bridge, BREVANO_USER_DATA);
void on_libbrevano_final_server_received(const libbrevano::FinalServerRecord& server, BREVANO_USER_DATA);
void on_libbrevano_datacenter_received(const libbrevano::DatacenterRecord& datacenter, BREVANO_USER_DATA);
void on_libbrevano_datacenter_bridges_received(const libbrevano::DatacenterBridgesMap& bridges, BREVANO_USER_DATA);
void on_libbrevano_ip_groups_received(const libbrevano::IpGroups& groups, BREVANO_USER_DATA);
void on_libbrevano_app_received(std::shared_ptr<const libbrevano::AppRecord> app, BREVANO_USER_DATA);
void on_libbrevano_community_server_received(
    std::shared_ptr<const libbrevano::CommunityServerEntry> server, BREVANO_USER_DATA);

// Hands the start's result to the initiating controller on the GUI thread (or logs why it
// cannot). I/O thread; never blocks.
void postStartCompletion(libbrevano::Error error, std::shared_ptr<LoginController::InitialDataWithThis> context);
