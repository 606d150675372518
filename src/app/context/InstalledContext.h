#pragma once

#include <atomic>

// The installed context of an area: what the area needs of the application, in one interface
// the area declares for itself,
//
//     class CaptureContext : public InstalledContext<CaptureContext> { ... };
//
// whose virtual functions answer as a process without an application would. The application
// installs its adapter (src/app/adapters) and removes it before it goes; a test installs its
// fake with a Scope. `current()` never fails: without an installed context it is the area's own
// default object.
//
// Threads: `current()` from any thread. Installing and removing happen on the GUI thread while
// no work of the area runs, so nobody still holds the context that goes.
template <class Context> class InstalledContext {
public:
    static Context& current()
    {
        Context* installed = slot().load(std::memory_order_acquire);
        return installed ? *installed : fallback();
    }

    static bool isInstalled() { return slot().load(std::memory_order_acquire) != nullptr; }

    // Makes `context` the current one; it must stay alive until it is removed.
    static void install(Context& context) { slot().store(&context, std::memory_order_release); }

    // Removes `context` when it is still the current one; a context installed after it stays.
    static void uninstall(Context& context)
    {
        Context* expected = &context;
        slot().compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }

    // Installs a context for the scope's life and then puts back the one it replaced. Scopes nest
    // inside the installation they replace (a test's scope ends before the application goes).
    class Scope {
    public:
        explicit Scope(Context& context)
            : context(&context)
            , previous(slot().exchange(&context, std::memory_order_acq_rel))
        {
        }
        ~Scope()
        {
            Context* expected = context;
            slot().compare_exchange_strong(expected, previous, std::memory_order_acq_rel);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* context;
        Context* previous;
    };

protected:
    InstalledContext() = default;
    ~InstalledContext() = default;

private:
    static std::atomic<Context*>& slot()
    {
        static std::atomic<Context*> installed { nullptr };
        return installed;
    }
    // The area's answers without an application.
    static Context& fallback()
    {
        static Context none;
        return none;
    }
};
