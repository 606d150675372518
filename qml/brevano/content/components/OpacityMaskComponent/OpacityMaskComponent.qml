import QtQuick
import brevano

// Draws `source` through `maskSource`: each source pixel scaled by the mask's alpha there. Used
// mostly as a layer effect to clip pictures to rounded rectangles. With `cached` the result is
// held in a texture that is redrawn only when the effect changes.
Item {
    id: rootItem
    objectName: "opacityMask"

    property var source
    property var maskSource
    property bool cached: false

    SourceProxy {
        id: sourceProxy
        objectName: "sourceProxy"
        input: rootItem.source
    }

    SourceProxy {
        id: maskSourceProxy
        objectName: "maskSourceProxy"
        input: rootItem.maskSource
    }

    ShaderEffectSource {
        id: cacheItem
        objectName: "cacheItem"
        anchors.fill: parent
        visible: rootItem.cached
        smooth: true
        sourceItem: shaderItem
        live: true
        hideSource: visible
    }

    ShaderEffect {
        id: shaderItem
        objectName: "shaderItem"
        anchors.fill: parent

        property var source: sourceProxy.output
        property var maskSource: maskSourceProxy.output

        fragmentShader: "qrc:/qt/qml/brevano/shaders/opacitymask.frag.qsb"
    }
}
