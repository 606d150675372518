#pragma once

#include <QByteArray>
#include <QString>

// The stored `enableHighDPI` choice, applied at start. Qt fixes its scaling when the GUI
// application object is made, so the store is read (read-only, never created) before that object
// exists, and the choice is handed to Qt through the means it reads at that moment.
namespace HighDpiSetting {

// The stored value in the store folder `folder`; false (the stored default) when the store does
// not exist, cannot be read or holds no row.
bool read(const QString& folder);

// Applies `enabled` to the GUI application that is made next: on, scale factors round down (a
// crisp whole-pixel scale where the screen allows it); off, no scaling. The environment variable
// that turns scaling off is set only until `restore`, so programs this one starts do not inherit it.
class Scope {
public:
    explicit Scope(bool enabled);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Called once the GUI application exists.
    void restore();

private:
    bool changedEnvironment = false;
    bool hadVariable = false;
    QByteArray previous;
};

} // namespace HighDpiSetting
