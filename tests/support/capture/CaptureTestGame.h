#pragma once

// What the capture test game's modes share (CaptureTestGame.cpp has the modes and their usage).
#include <sys/socket.h>

#include <string>

namespace capturegame {

// Every wait is bounded, so a broken capture fails a test instead of hanging it.
constexpr int kWait = 10000; // ms

// Paced runs with --relay: the hex of the relay session's Open frame.
constexpr const char* kRelayOpenVariable = "CAPTURE_TEST_GAME_RELAY_OPEN";

struct Endpoint {
    sockaddr_storage storage {};
    socklen_t length = 0;
    int family = 0;
};

// HOST (IPv4 or IPv6 text) and PORT as an address; false for either malformed.
bool parseEndpoint(const char* host, const char* port, Endpoint& out);
// "ADDR:PORT" ("[ADDR]:PORT" for IPv6), or "-" for no address.
std::string text(const sockaddr* address, socklen_t length);
// One line of output, flushed at once.
void say(const std::string& line);
// Whether the socket shows the events within the time.
bool waitFor(int fd, short events, int timeoutMs = kWait);

int runFlood(int argc, char** argv);
int runPace(int argc, char** argv);
int runSink(int argc, char** argv);
int runCrowd(int argc, char** argv);
int runSteps(int argc, char** argv);
int runDescriptors(int argc, char** argv);
int runDescriptorsChild(int argc, char** argv);
// A line of stdin without its end; false at its end or after `timeoutMs` without one.
bool readLine(std::string& line, int timeoutMs = kWait);

} // namespace capturegame
