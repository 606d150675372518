#include "stopper.h"

#include <boost/asio/dispatch.hpp>

#include <vector>

namespace libbrevano::detail {

Stopper::Stopper(std::weak_ptr<boost::asio::io_context> ioContext)
    : ioContext(std::move(ioContext))
{
}

void Stopper::stop()
{
    stopFlag->store(true);
    if (auto io = ioContext.lock())
        boost::asio::dispatch(*io, [self = shared_from_this()] { self->cancelAll(); });
}

void Stopper::cancelAll()
{
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(mutex);
        for (auto& [id, cancel] : cancels)
            pending.push_back(cancel);
    }
    // Registrations are only dropped on this thread, so every pending cancel still refers to a
    // live operation while this loop runs.
    for (auto& cancel : pending)
        cancel();
}

Stopper::Registration Stopper::onStop(std::function<void()> cancel)
{
    std::lock_guard lock(mutex);
    const auto id = nextId++;
    cancels.emplace(id, std::move(cancel));
    return Registration(shared_from_this(), id);
}

Stopper::Registration::~Registration()
{
    std::lock_guard lock(owner->mutex);
    owner->cancels.erase(id);
}

} // namespace libbrevano::detail
