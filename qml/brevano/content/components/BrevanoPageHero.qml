import QtQuick
import brevano

// The page frame's hero banner (Brevano_Page): the page's picture at the window's scale.
Image {
    required property Brevano_Page page

    objectName: "heroImage"
    source: "qrc:/qt/qml/brevano/content/assets/images/pageHeros/"
            + (ShellWindow.resizeAspectRatio < 1 ? "1080x608" : "1440x810") + "/" + page.headerImage
    // Decoded at the size drawn, in whole pixels.
    sourceSize.width: Math.round(page.width)
    sourceSize.height: 195
}
