#include "webview/WebRuntime.h"

namespace webview {

namespace {

class NoRuntime : public WebRuntime {
public:
    bool createController(quintptr, const QString&, ControllerReady) override { return false; }
    bool showsExternally() const override { return false; }
};

std::shared_ptr<WebRuntime>& runtimeSlot()
{
    static std::shared_ptr<WebRuntime> runtime = std::make_shared<NoRuntime>();
    return runtime;
}

} // namespace

std::shared_ptr<WebRuntime> installedRuntime()
{
    return runtimeSlot();
}

void installRuntime(std::shared_ptr<WebRuntime> runtime)
{
    runtimeSlot() = runtime ? std::move(runtime) : std::make_shared<NoRuntime>();
}

} // namespace webview
