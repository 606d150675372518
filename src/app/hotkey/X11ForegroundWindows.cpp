#include "app/builtin/ForegroundWindows.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

class X11ForegroundWindows : public ForegroundWindows {
public:
    X11ForegroundWindows()
    {
        const char* name = std::getenv("DISPLAY");
        display = name && *name ? XOpenDisplay(nullptr) : nullptr;
    }
    ~X11ForegroundWindows() override
    {
        if (display)
            XCloseDisplay(display);
    }

    Handle foreground() override
    {
        if (!display)
            return 0;
        return static_cast<Handle>(property(DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW).value_or(0));
    }

    std::uint32_t owner(Handle window) override
    {
        if (!display || !window)
            return 0;
        return static_cast<std::uint32_t>(
            property(static_cast<::Window>(window), "_NET_WM_PID", XA_CARDINAL).value_or(0));
    }

    std::optional<Placement> placement(Handle handle) override
    {
        if (!display || !handle)
            return std::nullopt;
        const auto window = static_cast<::Window>(handle);
        ::Window root = 0;
        ::Window child = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth)
            || !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
            return std::nullopt;
        const QRect rect(x, y, int(width), int(height));
        QScreen* screen = QGuiApplication::screenAt(rect.center());
        const auto screens = QGuiApplication::screens();
        if (!screen && screens.size() == 1)
            screen = screens.front();
        if (!screen)
            return std::nullopt;
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QRect physical(geometry.topLeft() * ratio, geometry.size() * ratio);
        return Placement { geometry.x(), geometry.y(), geometry.width(), rect == physical };
    }

    std::wstring imagePath(std::uint32_t processId) override
    {
        if (processId == 0)
            return {};
        std::error_code error;
        const auto path = std::filesystem::read_symlink("/proc/" + std::to_string(processId) + "/exe", error);
        return error ? std::wstring() : path.wstring();
    }

    void raise(Handle overlay) override
    {
        if (!display || !overlay)
            return;
        XRaiseWindow(display, static_cast<::Window>(overlay));
        XFlush(display);
    }

private:
    std::optional<unsigned long> property(::Window window, const char* name, Atom type)
    {
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None)
            return std::nullopt;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, atom, 0, 1, False, type, &actual, &format, &items, &after, &data)
                != Success
            || !data)
            return std::nullopt;
        std::optional<unsigned long> value;
        if (items == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
        return value;
    }

    Display* display = nullptr;
};

} // namespace

std::unique_ptr<ForegroundWindows> systemForegroundWindows()
{
    return std::make_unique<X11ForegroundWindows>();
}
