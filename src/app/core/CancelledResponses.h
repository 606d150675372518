#pragma once

#include <QPointer>

#include <algorithm>
#include <mutex>
#include <vector>

// The responses an image provider handed out, for the ones the engine gives up on. An ending
// engine cancels a response still on its way and would delete it only on a `finished` that no
// longer reaches anyone: such a response goes with this record, which its provider's owner ends
// after the engine. A response the engine still holds (not cancelled) stays the engine's.
//
// `add` may come from any thread (Qt Quick's image reader asks for responses); the end runs on
// the responses' thread. `Response` has `bool wasCancelled() const`, callable from any thread.
template <typename Response> class CancelledResponses {
public:
    CancelledResponses() = default;
    CancelledResponses(const CancelledResponses&) = delete;
    CancelledResponses& operator=(const CancelledResponses&) = delete;

    ~CancelledResponses()
    {
        for (const auto& response : responses)
            if (response && response->wasCancelled())
                delete response.data();
    }

    void add(Response* response)
    {
        std::lock_guard lock(mutex);
        // Those already gone are dropped here, so the record holds only what may still be there.
        std::erase_if(responses, [](const QPointer<Response>& kept) { return kept.isNull(); });
        responses.emplace_back(response);
    }

private:
    std::mutex mutex;
    std::vector<QPointer<Response>> responses;
};
