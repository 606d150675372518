#include "proxy/redirection/BridgePoolClosing.h"

#include <boost/asio/dispatch.hpp>

void closeBridgePoolsOnIoThread(boost::asio::io_context::executor_type executor,
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools, std::string reason)
{
    boost::asio::dispatch(executor, [pools = std::move(pools), reason = std::move(reason)] {
        for (const auto& pool : pools)
            pool->close(reason);
    });
}
