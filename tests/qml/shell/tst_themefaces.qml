import QtQuick
import QtTest
import brevano

// The theme's faces follow the language: Vietnamese takes the face with its tone-marked letters
// for text (the display face has them itself); any other language keeps the design's faces.
TestCase {
    id: testCase
    name: "ThemeFaces"

    function cleanup() {
        Qt.uiLanguage = ""
    }

    function test_theTextFaceOfTheLanguage_data() {
        return [
            { tag: "English", language: "en_US", body: "Ubuntu", display: "Exo 2" },
            { tag: "Russian", language: "ru_RU", body: "Ubuntu", display: "Exo 2" },
            { tag: "Vietnamese", language: "vi_VN", body: "Noto Sans", display: "Exo 2" },
        ]
    }

    function test_theTextFaceOfTheLanguage(data) {
        Qt.uiLanguage = data.language
        compare(Theme.fontBody, data.body)
        compare(Theme.fontDisplay, data.display)
    }
}
