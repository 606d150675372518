#pragma once

#include "service/Http.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class QImage;

namespace service {

// Pictures the service draws itself (PNG), each drawn when it is first asked for and then kept:
// drawn up front, the worlds' pictures cost every start of the service about a second.
class DrawnPictures {
public:
    using Draw = std::function<std::string()>;

    // The picture at a path; the first one added for a path holds.
    void add(const std::string& path, Draw draw);
    // Its PNG bytes; empty when no picture is at the path.
    std::string at(const std::string& path) const;
    // "GET <path>" of every picture answers it as "image/png".
    void install(Router& router) const;

    // A drawn picture's PNG bytes.
    static std::string png(const QImage& image);

    // No picture is drawn while the lock is held. Qt spreads a large fill over its global thread
    // pool, which an application's end waits for and resets, racing any start from another thread:
    // a program that runs this service beside an application it ends (the whole-client tests)
    // holds the lock while it does.
    [[nodiscard]] static std::unique_lock<std::mutex> holdDrawing();

private:
    struct Entry {
        Draw draw;
        mutable std::optional<std::string> bytes;
    };
    std::map<std::string, Entry> entries;
    mutable std::mutex mutex;
};

} // namespace service
