#pragma once

#include <QObject>

class QScreen;
class WindowDisplayFilter;

// This machine's display events, from Qt's screens: a screen added or removed, or its geometry
// changed, counts as a display change; its logical DPI or pixel ratio changed, as a DPI change. Each goes to the
// filter, which schedules its verification. The machine's sleep and resume are not watched.
//
// GUI thread. The filter must outlive this object.
class ScreenEvents : public QObject {
    Q_OBJECT
public:
    explicit ScreenEvents(WindowDisplayFilter& filter, QObject* parent = nullptr);

private:
    void watch(QScreen* screen);

    WindowDisplayFilter& filter;
};
