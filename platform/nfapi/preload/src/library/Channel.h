#pragma once

// The hooked process's side of the capture channel.
//
// The channel is opened on first need (the first socket event worth reporting), not at load:
// processes that never use the network never connect. Opening sends Hello and waits for Welcome;
// then a helper thread (all signals blocked) reads the broker's messages: verdicts wake the
// thread that asked, posts are carried out on the helper thread itself. A call that may not wait
// (a non-blocking socket's) does not wait for the Welcome either: it goes on uncaptured, the
// opening goes on on a thread of its own, and the calls after it are captured.
//
// Fail open: with no socket path, no broker, a refused or silent broker, or one that goes away,
// ensure() returns 0 and every hook runs the real call unchanged. One line on stderr says so, and
// another when a channel is up again. An absent broker is tried again after the retry interval;
// threads that wait for an attempt take its outcome, and a broker that takes the connect but
// does not answer it in time is waited for once: its late Welcome, looked for by later calls
// without waiting, opens the channel. A broker that serves only another network namespace, or
// cannot tell which one the process runs in, refuses the process, and stderr says so; so does one
// of another protocol version.
// Each wait on the broker (connect, handshake, every answer, every write) is bounded by the answer
// time-out. A broker that let an answer run out (stopped by a debugger or the system) is asked
// nothing more, every call going on unchanged at once, until any message of it arrives again;
// stderr says when it fell silent and when it was heard again.
//
// After Welcome the process offers the broker a shared ring (Ring.h) and from then on writes its
// frames there: a send costs no system call while the broker is awake. Where the ring cannot be
// made the socket carries them as before. A full ring is waited on as a full socket was, within
// the answer time-out. A child after fork has no ring: its own channel makes its own.
//
// The other way, what the client delivers never passes the channel: the broker writes it into
// the sockets as the servers' own datagrams (Delivery.h). A broker that cannot says so in its
// Welcome, and the process's UDP sockets are then the kernel's alone.
//
// Generations: each successful open gets a new generation number. Sockets are reported per
// generation, so after a reconnect (or in a child after fork, which opens its own channel as its
// own pid) they are reported again with new ids when next used.

#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace nfapi::preload::library {

// Bound on every wait for the broker (BREVANO_CAPTURE_TIMEOUT_MS shortens it).
inline constexpr std::chrono::milliseconds kAnswerTimeout { 3000 };
// Pause before an absent broker is tried again (BREVANO_CAPTURE_RETRY_MS).
inline constexpr std::chrono::milliseconds kRetryInterval { 2000 };
// How long the broker has to take a datagram's report (read it from the ring) before the process
// takes it back and sends the datagram itself (BREVANO_CAPTURE_CLAIM_MS; never past the answer
// time). A broker that runs takes it within microseconds; one that has not within this is stopped,
// and what the game sends is not held for it.
inline constexpr std::chrono::milliseconds kClaimTimeout { 200 };

class Channel {
public:
    static constexpr int kOwnedSlots = 8;

    static Channel& instance();

    // The current generation, opening the channel when due; 0 when there is none. Without
    // `mayWait` it never waits for the broker: a channel not up yet is opened on a thread of its
    // own meanwhile.
    std::uint64_t ensure(bool mayWait = true);
    // The same for a call that may not wait but cannot go on without the broker either (a connect
    // the client may redirect): it waits for an opening at most the claim time, which a broker that
    // runs meets by far.
    std::uint64_t ensureSoon();
    // Whether an opening runs on a thread of its own now (a call that may not wait asked for it):
    // what such a call sends meanwhile is held for its outcome (UdpSend.cpp).
    bool openingInBackground() const;
    // Whether the broker of `generation` delivers datagrams to the process's sockets (its Welcome
    // said so): without that, UDP sockets are not reported.
    bool delivers(std::uint64_t generation) const
    {
        return generation && generation == deliveringGeneration.load(std::memory_order_relaxed);
    }
    // A socket's id; taken in write()'s `build`, so that ids reach the broker in order.
    std::uint64_t newSocketId();

    enum class WriteResult { Written, Skipped, Down };
    // Under the channel's write lock, builds a message and writes it whole. `build` may take the
    // socket table's mutex; returning none writes nothing (Skipped). Down when `generation` is
    // no longer the live channel or the write fails (which ends the channel).
    WriteResult write(std::uint64_t generation, const std::function<std::optional<Message>()>& build);
    // The same for a frame already encoded.
    WriteResult writeFrame(std::uint64_t generation, const std::vector<std::uint8_t>& frame);
    // A request id for a message whose answer nobody waits for (see forwardUnseenSend).
    std::uint64_t newRequestId();
    // The claims of the datagrams the process sends itself once their answer time runs out
    // (Ring.h), in the ring of `generation`. Lists one before its report is written; false when
    // that channel writes no ring (its broker cannot take one before the process does).
    bool listClaim(std::uint64_t generation, std::uint64_t requestId);
    // Whether the process may send it itself now: false when the broker took it first (the client
    // carries it; its answer comes when the client goes on).
    bool claimForProcess(std::uint64_t generation, std::uint64_t requestId);
    // Whether the broker of `generation` is asked at all (it let no answer run out).
    bool answering(std::uint64_t generation) const { return silentGeneration.load() != generation; }
    // Whether a channel is up at all.
    bool up() const { return liveGeneration.load() != 0; }
    // The generation of the channel up, 0 when none is.
    std::uint64_t generationUp() const { return liveGeneration.load(); }
    // The broker of `generation` let an answer run out: it is not asked again until it is heard
    // from (what waits for it goes on unchanged).
    void fallSilent(std::uint64_t generation);
    // The broker of `generation` was heard from (any message): it is asked again.
    void heardFrom(std::uint64_t generation);
    // Wakes the helper out of its wait to look at what awaits an answer again, unless its wait
    // ends by `due` anyway.
    void wakeHelperBy(std::chrono::steady_clock::time_point due);
    // The bound on a wait for the broker.
    std::chrono::milliseconds answerTimeout() const { return timeout; }
    // The bound on a wait for the broker to take a report.
    std::chrono::milliseconds claimTimeout() const { return claim; }
    // An answer of the broker's of `generation` to what awaits it.
    void takeAnswer(std::uint64_t generation, UdpVerdict answer);
    // Writes the message `build` makes for a fresh request id and waits, bounded, for the answer.
    // A `datagram`'s question is claimed in the ring (Ring.h): one the broker has not taken within
    // the claim time is taken back (none), and when its answer runs out, the process takes it to
    // carry it out itself, and a broker that reads the report later does not carry it too. `most`
    // bounds the whole wait below the answer time.
    std::optional<Message> ask(std::uint64_t generation,
        const std::function<std::optional<Message>(std::uint64_t requestId)>& build, bool datagram = false,
        std::optional<std::chrono::milliseconds> most = std::nullopt);

    // Descriptors the library owns (channel, ring wake-ups) sit in slots: the process's close calls
    // leave them alone, and a dup2 onto one moves it to another number first, so holders read
    // the number from the slot each time.
    bool ownsDescriptor(int fd) const;
    void relocate(int fd);
    // Takes ownership of `fd`, moved high; the slot, or -1 (fd closed) when every slot is taken.
    int adopt(int fd);
    int descriptor(int slot) const { return slot >= 0 ? owned[slot].load() : -1; }
    // Gives the slot up; returns its descriptor for the caller to close.
    int release(int slot);

    // A descriptor of the library's own was refused with `error`: the channel being opened does
    // not open when that was for want of descriptors.
    static void lacking(int error);

    // One line on stderr, at most once per `key` per process.
    static void notice(int key, const char* text);
    // One line on stderr.
    static void say(const std::string& text);

    void forkPrepare();
    void forkParent();
    void forkChild();

private:
    struct Ring;
    Channel();
    enum class Opening {
        Open,
        Failed, // no broker there, or it ended the channel: tried again after the retry interval
        Unanswered, // the broker took the Hello but did not answer it in time
        StillUnanswered, // nor since
        Refused, // the broker serves no such process, or speaks another protocol version
        Short, // the process has too few descriptors free for the library's own
    };
    // Whether this call tries to open the channel (or looks for a late Welcome). Under the state
    // lock.
    bool attemptDue() const;
    // An attempt to open the channel (unless one that ended meanwhile answers this call too), a new
    // one waiting at most `wait` for its Welcome: the generation, or 0.
    std::uint64_t attempt(std::uint64_t endedBefore, std::chrono::milliseconds wait);
    // A new channel, waiting at most `wait` for its Welcome. Under the connect lock.
    Opening open(std::string& reason, std::chrono::milliseconds wait);
    // The opening on a thread of its own ended; what was held for it goes on.
    void openingEnded();
    // Looks, without waiting, for the Welcome of the channel whose Hello went unanswered. Under
    // the connect lock.
    Opening lookForWelcome(std::string& reason);
    // Connects and says Hello: the channel's descriptor, or -1 with `reason` set.
    int greet(std::string& reason);
    // Reads the broker's answer to Hello on `s` until `deadline` (a time past: only what came);
    // `delivers` says what the Welcome said of deliveries.
    Opening awaitWelcome(int s, FrameReader& reader, std::chrono::steady_clock::time_point deadline,
        std::string& reason, bool& delivers);
    // Runs an opening on a thread of its own, unless one runs already.
    void openInBackground();
    // Whether an unanswered Hello waits for its Welcome, which any call may look for.
    bool greetingLookDue();
    // Offers the ring on the welcomed channel `s` and starts its helper; anything but Open (`s`
    // closed) when that fails.
    Opening finishOpen(int s, bool delivers, std::string& reason);
    // Ends an opening that lacked descriptors (`s`: the channel's, closed).
    Opening shortOfDescriptors(int s, std::string& reason);
    // After an opening that failed: the library's descriptors that no broker was given yet are
    // closed (made again by the next opening). Under the connect lock.
    void giveBackUnused();
    void helper(std::uint64_t generation, int mySlot);
    void down(std::uint64_t generation, const char* why);
    void dispatch(std::uint64_t generation, Message message);
    // Hands an answer to the ask() waiting for `requestId`, if one still does.
    void answerWaiting(std::uint64_t requestId, Message answer);
    // With the write lock held, on the live channel's descriptor `s`.
    WriteResult writeLocked(std::uint64_t generation, int s, const std::vector<std::uint8_t>& frame);
    // The channel's descriptor while `generation` is the one up, else nothing (under the state lock).
    std::optional<int> descriptorWhileUp(std::uint64_t generation);
    // Makes a ring and offers it on the new channel `s`; false when the offer could not be sent.
    bool offerRing(int s);
    // With the write lock held.
    WriteResult writeToRing(std::uint64_t generation, const std::vector<std::uint8_t>& frame);
    // With the write and state locks held.
    void dropRing(Ring& which);
    // Says that the process runs uncaptured, unless stderr says so already; a channel up again
    // says that it is captured again.
    void tellUncaptured(const std::string& why);
    // Says why the broker refused the process, once until it is captured again.
    void tellRefused(const std::string& why);
    void tellCaptured();

    enum class State { Unopened, Up, Down, Disabled };

    std::chrono::milliseconds timeout;
    std::chrono::milliseconds claim;
    std::chrono::milliseconds retry;
    std::string path;
    const char* disabledReason = "";

    std::mutex connectMutex; // serialises opening
    // Under the connect lock: what refused a descriptor of the library's own during this opening
    // for want of descriptors (EMFILE, ENFILE; 0: nothing), and whether a channel was ever up.
    std::atomic<int> shortOf { 0 };
    bool everUp = false;
    std::mutex writeMutex; // one frame at a time; taken before stateMutex and the table mutex
    mutable std::mutex stateMutex;
    State state = State::Unopened;
    int channelSlot = -1; // the live channel's descriptor slot
    std::uint64_t generation = 0;
    std::atomic<std::uint64_t> liveGeneration { 0 }; // generation while Up, else 0
    std::atomic<std::uint64_t> silentGeneration { 0 }; // the generation whose broker owes an answer
    std::atomic<std::uint64_t> deliveringGeneration { 0 }; // the generation whose broker delivers
    bool openingAside = false; // an opening runs on a thread of its own (under the state lock)
    std::condition_variable openedAside; // signalled when it ends
    // What stderr said last: running uncaptured; the broker fell silent (each said once until
    // the other side of it is). Under `toldMutex`, taken after every other lock.
    std::mutex toldMutex;
    bool toldUncaptured = false;
    bool toldSilent = false;
    bool toldRefused = false;
    // When the last attempt to open the channel ended, and how many have ended (under the state
    // lock).
    std::chrono::steady_clock::time_point lastAttempt {};
    std::uint64_t attemptsEnded = 0;
    // The channel whose Hello the broker has not answered yet (a slot), with what it read of the
    // answer so far: set and read under the connect lock (`greeting` and the next look also
    // under the state lock).
    bool greeting = false;
    int greetingSlot = -1;
    FrameReader greetingReader;
    std::chrono::steady_clock::time_point nextGreetingLook {};

    // The ring of generation `ringGeneration`, under the write and state locks; `offered` is the
    // one open() made for the channel it is opening.
    struct Ring {
        void* memory = nullptr; // channelRingBytes(kRingCapacity)
        std::optional<RingWriter> writer;
        int wakeSlot = -1;
    };
    Ring ring;
    Ring offered;
    std::uint64_t ringGeneration = 0;

    std::mutex pendingMutex;
    std::condition_variable answered;
    std::unordered_map<std::uint64_t, std::optional<Message>> pending;
    std::uint64_t nextRequestId = 0;
    std::uint64_t nextSocket = 0;

    // The helper's wake-up (an eventfd), made with the first channel and kept for the next.
    std::atomic<int> wakeSlot { -1 };
    // When the helper's wait ends at the latest (steady clock ticks); the largest value while it
    // waits without a bound or is still working out how long to wait.
    std::atomic<std::chrono::steady_clock::rep> helperWakesBy {
        std::numeric_limits<std::chrono::steady_clock::rep>::max()
    };

    std::atomic<int> owned[kOwnedSlots] = { -1, -1, -1, -1, -1, -1, -1, -1 };
};

} // namespace nfapi::preload::library
