#pragma once

// This machine's side of the driver that the Windows library does not have: real programs are
// captured by a library preloaded into them (libbrevano_capture.so), which reports their sockets to
// the driver over a Unix socket. nf_init starts listening there and nf_free stops; a program must be
// started with
//     LD_PRELOAD=<captureLibraryPath()> BREVANO_CAPTURE_SOCKET=<captureSocketPath()> <program>
// to be seen at all. Programs started otherwise are never reported.

#include <functional>
#include <string>
#include <string_view>

namespace nfapi {

// Where nf_init listens for captured programs: BREVANO_CAPTURE_SOCKET of this process's
// environment when set, else "brevano-capture.sock" in $XDG_RUNTIME_DIR, else "capture.sock" in
// the private folder "brevano-<uid>" of the temporary folder ($TMPDIR or /tmp; created mode 0700
// by nf_init, refused when another user owns it or others may enter it). Read from the
// environment on each call: set it before nf_init.
std::string captureSocketPath();

// Whether nf_init could listen for captured programs now (the check the Windows client makes of
// its driver service): the socket path fits a Unix socket address, its folder exists (the
// default private folder is made as nf_init makes it) and this user may create the socket
// there, a Unix socket can be made, and nothing else holds the path (a live listener or a file
// that is not a socket). False with `reason` saying what failed.
bool captureSocketAvailable(std::string& reason);

// The preloaded library as built beside this program (../lib/libbrevano_capture.so from the
// program's folder); empty when it is not there.
std::string captureLibraryPath();

// The version resource of the driver file this stand-in plays: "1.7.1.6", the version the
// client expects together with extensions version 7 (nf_getExtensionsVersion).
std::string driverFileVersion();

enum class CaptureLogLevel { Debug, Info, Warning, Error };

// Receives the driver's own log lines (why nf_init failed, programs attached, channels lost), on
// any thread. Without a handler warnings and errors go to stderr. Null restores that.
void setCaptureLogHandler(std::function<void(CaptureLogLevel, std::string_view)> handler);

} // namespace nfapi
