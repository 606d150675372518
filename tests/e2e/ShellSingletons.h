#pragma once

// The screens share the main window's state through the shell singletons of the module "brevano"
// (ShellWindow, ShellSession, ...): the one of them that holds a property, else the window.
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqml.h>

inline QObject* shellHolder(QQuickWindow* window, const char* property)
{
    QQmlEngine* engine = qmlEngine(window);
    if (!engine)
        return window;
    for (const char* type : { "ShellWindow", "ShellSession", "ShellToasts", "ShellTutorial", "IconFonts" }) {
        const int id = qmlTypeId("brevano", 1, 0, type);
        QObject* object = id >= 0 ? engine->singletonInstance<QObject*>(id) : nullptr;
        if (object && object->metaObject()->indexOfProperty(property) >= 0)
            return object;
    }
    return window;
}
