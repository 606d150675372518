#pragma once

// The fakes under the real names: the test's own module "brevano" (the shell's QML with these
// singletons) declares them as the program's module declares the real types. Each singleton is
// one process-wide fake that the test resets between cases.
#include "support/qml/FakeAppController.h"
#include "support/qml/FakeLoginController.h"
#include "support/qml/FakeShellStatus.h"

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
    QML_FOREIGN(qmlfakes::FakeLoginController)
    QML_NAMED_ELEMENT(LoginController)
    QML_SINGLETON
public:
    static qmlfakes::FakeLoginController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeLoginController>();
    }
};

struct FakeAppControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeAppController)
    QML_NAMED_ELEMENT(AppController)
    QML_SINGLETON
public:
    static qmlfakes::FakeAppController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeAppController>();
    }
};

struct FakeShellStatusType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeShellStatus)
    QML_NAMED_ELEMENT(ShellStatus)
    QML_SINGLETON
public:
    static qmlfakes::FakeShellStatus* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeShellStatus>();
    }
};
