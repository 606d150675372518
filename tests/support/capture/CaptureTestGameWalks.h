#pragma once

// What the descriptor walks share (CaptureTestGameDescriptors.cpp, CaptureTestGameHandOver.cpp):
// the row's servers, the exchange that says one line, and the ways to start this program again.
#include "CaptureTestGame.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace capturegame::walks {

struct Walk {
    std::string row;
    Endpoint a;
    Endpoint b;
    Endpoint c; // a server the client lets go
};

struct Row {
    std::string name;
    std::function<void(const Walk&)> run;
};

// "ADDR:PORT" or "[ADDR]:PORT" as an address.
bool parseText(const std::string& text, Endpoint& out);
// "WHAT=error:ERRNO".
std::string failed(const std::string& what);
// Sends the label's datagram on `fd` (to `to`, or to the socket's peer) and reads until its echo:
// "LABEL=ok from=ADDR", "LABEL=timeout" or "LABEL=error:NAME"; a datagram other than the echo is
// said on a line of its own ("LABEL-foreign=N bytes"), unless its payload starts with `passedOver`,
// and the reading goes on. The reads never block, so a capture that makes a readable socket give
// nothing cannot hold the walk.
void exchange(
    const Walk& walk, int fd, const std::string& label, const Endpoint* to, const std::string& passedOver = {});
// Reads until the echo of `payload` came, as `exchange` says.
void awaitEcho(int fd, const std::string& label, const std::string& payload, const std::string& passedOver);
// A UDP socket whose first exchange with A took it into the capture (connected to A first).
int captured(const Walk& walk, bool connected);
bool sendDescriptor(int channel, int fd);
int receiveDescriptor(int channel);
// Says "child=failed" unless the child ended with 0.
void awaitChild(pid_t pid);
// This program again as "descriptors-child ARGS...".
std::vector<std::string> childCommand(std::vector<std::string> args);
std::vector<char*> argvOf(std::vector<std::string>& command);

// The rows whose socket goes to another image or reader (CaptureTestGameHandOver.cpp), and their
// child modes: the exit code, or -1 for a mode that is not theirs.
std::vector<Row> handOverRows();
int runHandOverChild(int argc, char** argv);

} // namespace capturegame::walks
