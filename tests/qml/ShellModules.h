#pragma once

// The fakes under the real names: the test's own modules "brevano" (the shell's QML with these
// singletons) and "AppsModel" declare them as the program's modules declare the real types.
// Each singleton is one process-wide fake that the test resets between cases.
#include "ShellFakes.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

namespace shellmodules {

template <typename Fake> Fake* processWide()
{
    static Fake* fake = new Fake;
    QJSEngine::setObjectOwnership(fake, QJSEngine::CppOwnership);
    return fake;
}

} // namespace shellmodules

struct FakeLoginControllerType {
    Q_GADGET
    QML_FOREIGN(FakeLoginController)
    QML_NAMED_ELEMENT(LoginController)
    QML_SINGLETON
public:
    static FakeLoginController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<FakeLoginController>();
    }
};

struct FakeAppControllerType {
    Q_GADGET
    QML_FOREIGN(FakeAppController)
    QML_NAMED_ELEMENT(AppController)
    QML_SINGLETON
public:
    static FakeAppController* create(QQmlEngine*, QJSEngine*) { return shellmodules::processWide<FakeAppController>(); }
};

struct FakeShellStatusType {
    Q_GADGET
    QML_FOREIGN(FakeShellStatus)
    QML_NAMED_ELEMENT(ShellStatus)
    QML_SINGLETON
public:
    static FakeShellStatus* create(QQmlEngine*, QJSEngine*) { return shellmodules::processWide<FakeShellStatus>(); }
};
