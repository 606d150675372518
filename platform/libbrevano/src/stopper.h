#pragma once

#include <libbrevano/web_service.h>

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace libbrevano::detail {

// The stop of one library instance: a flag any thread may read, and the cancellation of the
// operations in flight, which runs on the instance's I/O thread.
class Stopper : public std::enable_shared_from_this<Stopper> {
public:
    explicit Stopper(std::weak_ptr<boost::asio::io_context> ioContext);

    StopFlag flag() const { return stopFlag; }
    bool stopped() const { return stopFlag->load(); }

    // Any thread. Sets the flag, then cancels every registered operation on the I/O thread.
    void stop();

    // While it lives, `cancel` runs when the instance stops. Made and dropped on the I/O thread.
    class Registration {
    public:
        Registration(std::shared_ptr<Stopper> owner, std::uint64_t id)
            : owner(std::move(owner))
            , id(id)
        {
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

    private:
        std::shared_ptr<Stopper> owner;
        std::uint64_t id;
    };
    Registration onStop(std::function<void()> cancel);

private:
    void cancelAll();

    std::shared_ptr<std::atomic<bool>> stopFlag = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<boost::asio::io_context> ioContext;
    std::mutex mutex;
    std::map<std::uint64_t, std::function<void()>> cancels;
    std::uint64_t nextId = 1;
};

// Calls the program's session callbacks when an answer of the web service says that the
// session's authentication or password expired.
void notifySessionEvents(unsigned status, const std::string& body);

} // namespace libbrevano::detail
