import QtQuick
import brevano

// One banner's picture. The banner's own picture for the language comes first, the American one
// is the second try; when neither loads it says so (`failed`), since the same source neither
// loads nor fails again. The carousel holds its turning while the pointer rests on it.
Image {
    id: bannerImage
    objectName: "bannerImage"

    // Given by the carousel's page.
    property BannerCarousel carousel: null
    property string key: ""
    property bool firstImageLoadFailed: false

    signal failed()

    asynchronous: true
    cache: true
    fillMode: Image.PreserveAspectFit
    // Decoded as wide as it is drawn, not at the picture's own size.
    sourceSize.width: Math.max(1, Math.ceil(width))
    source: carousel ? carousel.imageSourceOf(key, firstImageLoadFailed) : ""
    onStatusChanged: {
        if (status !== Image.Error)
            return
        const fallback = carousel ? carousel.imageSourceOf(key, true) : ""
        if (!firstImageLoadFailed && fallback !== "" && fallback !== String(source))
            firstImageLoadFailed = true
        else
            failed()
    }
    HoverHandler {
        onHoveredChanged: {
            if (bannerImage.carousel)
                bannerImage.carousel.holdAutoSwipe(hovered)
        }
    }
}
