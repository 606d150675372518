#pragma once

// The tour on the in-game overlay (shown as the system monitor shows it) and on the
// multi-internet page's interfaces popup.

class QQuickWindow;

namespace tour {

QQuickWindow* tourHudWindow();
void tourShowHud(QQuickWindow*);
bool tourHudShown(QQuickWindow*);
void tourHideHud(QQuickWindow*);
void tourOpenInterfacesPopup(QQuickWindow* window);
bool tourInterfacesPopupShown(QQuickWindow* window);
void tourCloseInterfacesPopup(QQuickWindow* window);

} // namespace tour
