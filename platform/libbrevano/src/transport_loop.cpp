#include "transport_loop.h"

#include <libbrevano/log.h>

#include <pthread.h>

#include <exception>
#include <string>

namespace libbrevano::detail {

TransportLoop::TransportLoop()
    : work(boost::asio::make_work_guard(io))
{
}

TransportLoop::~TransportLoop()
{
    work.reset();
    io.stop();
    if (thread.joinable())
        thread.join();
}

std::shared_ptr<TransportLoop> TransportLoop::start()
{
    std::shared_ptr<TransportLoop> loop(new TransportLoop, &TransportLoop::release);
    loop->thread = std::thread([raw = loop.get()] {
        ::pthread_setname_np(::pthread_self(), "brevano-route");
        for (;;) {
            try {
                raw->io.run();
                return;
            } catch (const std::exception& e) {
                // A route's handler threw: the other routes on this thread carry on.
                log::error((std::string("Route thread: ") + e.what()).c_str());
            }
        }
    });
    return loop;
}

void TransportLoop::release(TransportLoop* loop)
{
    // The last route may go inside one of the loop's own handlers; the thread cannot join itself.
    if (std::this_thread::get_id() == loop->thread.get_id())
        std::thread([loop] { delete loop; }).detach();
    else
        delete loop;
}

} // namespace libbrevano::detail
