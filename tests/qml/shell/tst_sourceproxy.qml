import QtQuick
import QtTest
import brevano

// What the proxy hands a shader for each kind of input: the input itself where it can be
// sampled as it is, else its own offscreen copy (whole, or the part asked for).
TestCase {
    id: testCase
    name: "SourceProxy"
    when: windowShown
    visible: true
    width: 200
    height: 200

    Component { id: plainItem; Item { width: 40; height: 40 } }
    Component { id: plainRectangle; Rectangle { width: 40; height: 40; color: "red" } }
    Component { id: layeredItem; Rectangle { width: 40; height: 40; layer.enabled: true } }
    Component { id: stretchedImage; Image { width: 40; height: 40; source: "qrc:/qt/qml/brevano/content/assets/images/default_process.png" } }
    Component { id: croppedImage; Image { width: 40; height: 40; fillMode: Image.PreserveAspectCrop } }
    Component { id: fittedImage; Image { width: 40; height: 40; fillMode: Image.PreserveAspectFit } }
    Component { id: tiledImage; Image { width: 40; height: 40; fillMode: Image.Tile } }
    Component { id: imageWithChild; Image { width: 40; height: 40; Rectangle { width: 5; height: 5 } } }
    Component { id: effectSource; ShaderEffectSource { width: 40; height: 40 } }
    Component { id: proxyComponent; SourceProxy {} }

    function proxySourceOf(proxy) {
        return findChild(proxy, "proxySource")
    }

    // passes: the output is the input; else the proxy's copy with `rect` as its part.
    function test_decision_data() {
        const part = Qt.rect(10, 10, 50, 50)
        const whole = Qt.rect(0, 0, 0, 0)
        return [
            { tag: "stretched image", input: stretchedImage, rect: undefined, passes: true },
            { tag: "cropped image", input: croppedImage, rect: undefined, passes: false, part: whole },
            { tag: "fitted image", input: fittedImage, rect: undefined, passes: false, part: whole },
            { tag: "tiled image", input: tiledImage, rect: undefined, passes: false, part: whole },
            { tag: "image with a child", input: imageWithChild, rect: undefined, passes: false, part: whole },
            { tag: "layered item", input: layeredItem, rect: undefined, passes: true },
            { tag: "plain item", input: plainItem, rect: undefined, passes: false, part: whole },
            { tag: "plain rectangle", input: plainRectangle, rect: undefined, passes: false, part: whole },
            { tag: "effect source", input: effectSource, rect: undefined, passes: true },
            { tag: "effect source with a part", input: effectSource, rect: part, passes: true },
            { tag: "layered item with a part", input: layeredItem, rect: part, passes: false, part: part },
            { tag: "stretched image with a part", input: stretchedImage, rect: part, passes: false, part: part },
            { tag: "plain item with a part", input: plainItem, rect: part, passes: false, part: part },
            { tag: "zero rectangle is no part", input: layeredItem, rect: whole, passes: true },
        ]
    }

    function test_decision(data) {
        const input = createTemporaryObject(data.input, testCase)
        const proxy = createTemporaryObject(proxyComponent, testCase, { sourceRect: data.rect, input: input })
        const copy = proxySourceOf(proxy)
        verify(!proxy.visible)
        if (data.passes) {
            verify(proxy.output === input)
            verify(!copy.live)
            return
        }
        verify(proxy.output === copy)
        verify(copy.sourceItem === input)
        compare(copy.sourceRect, data.part)
        verify(copy.live)
        verify(!copy.hideSource)
        verify(!copy.visible)
    }

    function test_aPartSetBackToNoneDecidesAgain_data() {
        return [
            { tag: "zero rectangle", none: Qt.rect(0, 0, 0, 0) },
            { tag: "undefined", none: undefined },
        ]
    }

    function test_aPartSetBackToNoneDecidesAgain(data) {
        const input = createTemporaryObject(layeredItem, testCase)
        const proxy = createTemporaryObject(proxyComponent, testCase, { input: input, sourceRect: Qt.rect(1, 2, 3, 4) })
        verify(proxy.output === proxySourceOf(proxy))
        proxy.sourceRect = data.none
        verify(proxy.output === input)
        verify(!proxySourceOf(proxy).live)
    }

    function test_noInputGivesNoOutputAndStopsTheCopy() {
        const input = createTemporaryObject(plainItem, testCase)
        const proxy = createTemporaryObject(proxyComponent, testCase, { input: input })
        const copy = proxySourceOf(proxy)
        verify(copy.live)
        proxy.input = undefined
        compare(proxy.output, undefined)
        verify(copy.sourceItem === input)
        verify(!copy.live)
        proxy.input = null
        compare(proxy.output, null)
        verify(!copy.live)
    }

    function test_changesInsideTheInputWaitForTheNextTrigger() {
        const input = createTemporaryObject(plainRectangle, testCase)
        const proxy = createTemporaryObject(proxyComponent, testCase, { input: input })
        verify(proxy.output === proxySourceOf(proxy))
        input.layer.enabled = true
        verify(proxy.output === proxySourceOf(proxy))
        proxy.sourceRect = Qt.rect(0, 0, 0, 0)
        verify(proxy.output === input)
    }
}
