import QtQuick

// Hands a shader something it can sample: the input itself where it already is a texture (an
// item with its layer on, a stretched image without children, a shader effect source), otherwise
// an offscreen copy of it, also whenever only a part of the input is wanted. The verdict is taken
// when the proxy is complete and when `input` or `sourceRect` changes, not on changes inside the
// input.
Item {
    id: rootItem
    objectName: "sourceProxy"

    property var input
    // Written only by evaluateInput.
    property var output
    property var sourceRect

    visible: false

    onInputChanged: evaluateInput()
    onSourceRectChanged: evaluateInput()
    Component.onCompleted: evaluateInput()

    function evaluateInput() {
        // A null input cannot be inspected and is no texture: treated as no input at all.
        if (input === undefined || input === null) {
            output = input
            return
        }
        const wantsPart = sourceRect !== undefined && sourceRect != Qt.rect(0, 0, 0, 0)
        const isEffectSource = isQQuickShaderEffectSource(input)
        if (wantsPart && !isEffectSource) {
            proxySource.sourceItem = input
            proxySource.sourceRect = sourceRect
            output = proxySource
            return
        }
        if (isQQuickItemLayerEnabled(input) || (isQQuickImage(input) && !hasTileMode(input) && !hasChildren(input))
                || isEffectSource) {
            output = input
            return
        }
        proxySource.sourceItem = input
        proxySource.sourceRect = Qt.rect(0, 0, 0, 0)
        output = proxySource
    }

    function hasProperties(item, properties) {
        for (let i = 0; i < properties.length; ++i) {
            if (!item.hasOwnProperty(properties[i]))
                return false
        }
        return true
    }

    function isQQuickImage(item) {
        return hasProperties(item, ["fillMode", "progress", "asynchronous", "sourceSize", "status", "smooth"])
    }

    function isQQuickShaderEffectSource(item) {
        return hasProperties(item, ["hideSource", "format", "sourceItem", "mipmap", "wrapMode", "live", "recursive",
                                    "sourceRect"])
    }

    function isQQuickItemLayerEnabled(item) {
        return item.layer && item.layer.enabled && item.layer.enabled.toString() === "true"
    }

    function hasTileMode(item) {
        return item.hasOwnProperty("fillMode") && item.fillMode.toString() !== "0"
    }

    function hasChildren(item) {
        return item.hasOwnProperty("childrenRect") && item.childrenRect.toString() !== "QRectF(0, 0, 0, 0)"
    }

    ShaderEffectSource {
        id: proxySource
        objectName: "proxySource"
        visible: false
        smooth: true
        hideSource: false
        live: rootItem.input != rootItem.output
    }
}
