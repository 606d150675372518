#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The desktop's windows as the in-game overlay follows them: which window is in front, whose
// process owns it, the screen it is on and whether it covers that screen exactly. GUI thread.
class ForegroundWindows {
public:
    using Handle = std::uintptr_t;
    struct Placement {
        // The screen of the window, in Qt's device-independent coordinates.
        int x = 0;
        int y = 0;
        int width = 0;
        bool fullscreen = false;
    };

    virtual ~ForegroundWindows() = default;

    // The window in front; 0 when none is known.
    virtual Handle foreground() = 0;
    // The process that owns the window; 0 when unknown.
    virtual std::uint32_t owner(Handle window) = 0;
    // Nothing when the window's screen cannot be told.
    virtual std::optional<Placement> placement(Handle window) = 0;
    // The program file of the process; empty when unknown.
    virtual std::wstring imagePath(std::uint32_t processId) = 0;
    // Puts `overlay` above every other window without giving it the focus.
    virtual void raise(Handle overlay) = 0;
};

// This desktop's: the X server of $DISPLAY through its window manager's hints; without one, no
// window is ever in front.
std::unique_ptr<ForegroundWindows> systemForegroundWindows();
