#pragma once

#include "app/log/Log.h"
#include "runtime/RuntimeTuning.h"

#include <libbrevano/api.h>
#include <libbrevano/callbacks.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <utility>

class CommandLineInterface;

// Hosts the routing library: one event loop and one `libbrevano::API` on it, run by a thread of
// its own (the I/O thread) from `init` until `stop`. Every library operation and callback runs
// on that thread. Owned by a shared pointer; used for one runtime only: after `stop` the owner
// makes a new one.
//
// Threads: `init` and `stop` are called on the GUI thread; `runAndWait` on any thread but the
// I/O thread.
class ClientBase : public std::enable_shared_from_this<ClientBase> {
public:
    using Tuning = RuntimeTuning;

    // What the web service reports through the library while this runtime runs, handed to the
    // owner's plain functions on the I/O thread; a null one drops its report.
    struct ServiceEvents {
        brevano_alert_callback alertReceived = nullptr;
        brevano_event_callback authenticationExpired = nullptr;
        brevano_event_callback passwordExpired = nullptr;
    };

    ClientBase();
    explicit ClientBase(Tuning tuning);
    ClientBase(ServiceEvents events, Tuning tuning);
    ~ClientBase();

    ClientBase(const ClientBase&) = delete;
    ClientBase& operator=(const ClientBase&) = delete;

    // Arms the stop signal, starts the I/O thread and blocks until that thread has installed the
    // library's callbacks (the service events of construction) and applied the command line's
    // web-service override. Returns false (logged) when the stop signal cannot be made; no thread
    // is started then. Called once.
    bool init(const CommandLineInterface& cli);

    // Before `init`: what runs, once, on the I/O thread when it gives up after repeated
    // exceptions (the runtime is stopping by then). The owner must learn of it, since nothing
    // else of the runtime works any more.
    void setGiveUpHandler(std::function<void()> handler) { giveUpHandler = std::move(handler); }

    // Signals the library to stop, releases every `runAndWait` and joins the I/O thread. Without
    // a successful `init`, or a second time, it does nothing. Never call it on the I/O thread.
    void stop();

    // Runs `function` once on the I/O thread and blocks until it has run; the function is moved
    // into the posted work and its result travels in state the work owns, so the caller's frame
    // is never written after it returned. Returns the function's result (`std::optional<R>`; for
    // a function returning nothing, true), or nothing (`std::nullopt` / false) when the runtime
    // is stopping: at once when it already was, else as soon as `stop` is called, in which case
    // the function may still run later or never. An exception of the function is rethrown here;
    // work that the event loop destroyed without running throws std::future_error
    // (broken_promise). The function must not refer to the caller's locals.
    template <class Function> auto runAndWait(Function&& function);

    bool isStopping() const { return stopping.load(); }

    const std::shared_ptr<boost::asio::io_context> ioContext;
    const std::shared_ptr<libbrevano::API> api;

private:
    // What waiting callers block on; shared with the posted work so that it outlives this object.
    struct Waiter {
        std::mutex mutex;
        std::condition_variable changed;
    };
    template <class R> struct Outcome {
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value {};
        std::exception_ptr error;
        bool done = false;
        bool abandoned = false;
    };
    // Marks the outcome abandoned if the work is destroyed without running.
    template <class R> struct Completion {
        std::shared_ptr<Outcome<R>> outcome;
        std::shared_ptr<Waiter> waiter;
        Completion(std::shared_ptr<Outcome<R>> o, std::shared_ptr<Waiter> w)
            : outcome(std::move(o))
            , waiter(std::move(w))
        {
        }
        Completion(Completion&&) = default;
        ~Completion()
        {
            if (!outcome)
                return;
            {
                std::lock_guard lock(waiter->mutex);
                if (!outcome->done) {
                    outcome->done = true;
                    outcome->abandoned = true;
                }
            }
            waiter->changed.notify_all();
        }
    };

    void ioThreadMain(const CommandLineInterface& cli, std::promise<bool> started);
    void runEventLoop();
    void giveUp(int failures);
    void setStopping();

    Tuning tuning;
    const ServiceEvents events;
    std::function<void()> giveUpHandler;
    std::optional<boost::asio::posix::stream_descriptor> stopWaiter;
    int stopSignal = -1; // eventfd owned by stopWaiter
    std::atomic<bool> stopping { false };
    std::optional<std::thread> ioThread;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
};

// Points the library's web service at the command line's `ws` option ("host" or "host:port",
// port 443 by default; the port is read as atoi reads it, modulo 65536). Nothing when empty.
void applyWebServiceFromCommandLine(const CommandLineInterface& cli, std::shared_ptr<libbrevano::API> api);

// Makes the calling thread ready for the system's component objects; this system has none, so
// it never fails.
void initComOnce();

template <class Function> auto ClientBase::runAndWait(Function&& function)
{
    using Work = std::decay_t<Function>;
    using R = std::invoke_result_t<Work&>;
    using Result = decltype(Outcome<R>::value);

    if (stopping.load())
        return Result {};
    auto outcome = std::make_shared<Outcome<R>>();
    boost::asio::post(*ioContext,
        [work = Work(std::forward<Function>(function)), completion = Completion<R>(outcome, waiter)]() mutable {
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    completion.outcome->value = true;
                } else {
                    auto value = work();
                    std::lock_guard lock(completion.waiter->mutex);
                    completion.outcome->value.emplace(std::move(value));
                }
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(completion.waiter->mutex);
                completion.outcome->error = error;
                completion.outcome->done = true;
            }
            completion.waiter->changed.notify_all();
        });

    for (;;) {
        std::unique_lock lock(waiter->mutex);
        if (waiter->changed.wait_for(lock, tuning.waitSlice, [&] { return outcome->done || stopping.load(); }))
            break;
        lock.unlock();
        LOG(debug, makeFormat("[ClientBase] Waiting for `%1%` ...") % typeid(Work).name());
    }
    {
        // The work writes nothing once it has marked itself done.
        std::lock_guard lock(waiter->mutex);
        if (!outcome->done)
            return Result {};
    }
    if (outcome->abandoned)
        throw std::future_error(std::future_errc::broken_promise);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(outcome->value);
}
