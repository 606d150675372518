#pragma once

#include "service/Http.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Records the requests of one route of the local service and, when told, answers them itself
// (each answer may hold until the test releases it). The route's own handler answers otherwise.
//
//     RouteRecorder trust(service.router(), "POST", "/v1/auth/2fa/trust");
//     trust.answerWith({ 200, "application/json", R"({"success":true})" });
//     ... trust.requests()[0].body ...
class RouteRecorder {
public:
    RouteRecorder(service::Router& router, const std::string& method, const std::string& path)
        : state(std::make_shared<State>())
    {
        state->inner = router.find(method, path);
        router.set(method, path, [state = state](const service::HttpRequestIn& request) {
            std::function<service::HttpResponseOut(const service::HttpRequestIn&)> handler;
            std::optional<service::HttpResponseOut> fixed;
            {
                std::unique_lock lock(state->mutex);
                state->seen.push_back(request);
                state->changed.notify_all();
                state->changed.wait(lock, [&] { return !state->holding; });
                fixed = state->answer;
                handler = state->inner;
            }
            if (fixed)
                return *fixed;
            return handler ? handler(request) : service::jsonError(404, "not_found", "no handler");
        });
    }

    void answerWith(std::optional<service::HttpResponseOut> answer)
    {
        std::lock_guard lock(state->mutex);
        state->answer = std::move(answer);
    }
    // While held, requests wait in the service before they are answered.
    void hold(bool on)
    {
        std::lock_guard lock(state->mutex);
        state->holding = on;
        state->changed.notify_all();
    }
    std::vector<service::HttpRequestIn> requests() const
    {
        std::lock_guard lock(state->mutex);
        return state->seen;
    }
    std::size_t count() const
    {
        std::lock_guard lock(state->mutex);
        return state->seen.size();
    }
    ~RouteRecorder() { hold(false); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<service::HttpRequestIn> seen;
        std::optional<service::HttpResponseOut> answer;
        std::function<service::HttpResponseOut(const service::HttpRequestIn&)> inner;
        bool holding = false;
    };
    std::shared_ptr<State> state;
};

} // namespace testsupport
