#pragma once

// The main of the QML test programs (Qt Quick Test, offscreen). Charts need a QApplication, so it
// makes one rather than a QGuiApplication. Every warning fails the test that runs, unless the test
// expects it (ignoreWarning). Every engine imports from "qrc:/qt/qml", refuses QML's
// own network requests as the program's engine does, sees the program's version, and has
// `stepBound`, the milliseconds a test waits for an event at most (tryCompare's and tryVerify's
// bound where Qt's 5 s would not do on a loaded machine). The QML
// modules declare their types themselves: a program links the modules it imports (and imports
// their static plugins) and defines `qmlTestProgram` to add what its QML expects beyond them.
#include <QStringList>

#include <functional>

class QQmlEngine;

namespace testsupport {

struct QmlTestProgram {
    // The name in the test output, and the folder of the program's tst_*.qml files (relative to
    // the checkout).
    const char* name = nullptr;
    const char* sourceDir = nullptr;
    // Once the application object exists, before the first engine: native singletons that must
    // be made on the GUI thread.
    std::function<void()> applicationReady;
    // Each test file's engine, after the common set-up: context properties.
    std::function<void(QQmlEngine&)> prepareEngine;
};

// Defined by each QML test program.
QmlTestProgram qmlTestProgram();

// Every message logged since the first test file's engine, oldest first (QML's console lines
// included): for the tests of what a screen writes to the log.
QStringList loggedMessages();

} // namespace testsupport
