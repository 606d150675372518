import QtQuick
import brevano

// The configured addresses, read for ServiceLinks, which cannot name the module's types itself
// (two singletons of the module that both import it are a loading cycle).
QtObject {
    readonly property var links: AppController.serviceLinks()
}
