#pragma once

// The screens share the main window's state through the shell singletons of the module "brevano"
// (ShellWindow, ShellSession, ...): the one of them that holds a property, else the window.
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QtQml/qqml.h>

inline QObject* shellHolder(QQuickWindow* window, const char* property)
{
    // The window's own context imports the module, so a singleton's name resolves there (a type id
    // looked up by module name finds no composite singleton of a static module).
    QQmlContext* context = qmlContext(window);
    if (!context)
        return window;
    for (const char* type : { "ShellWindow", "ShellSession", "ShellToasts", "ShellTutorial", "IconFonts" }) {
        QQmlExpression expression(context, window, QString::fromLatin1(type));
        QObject* object = expression.evaluate().value<QObject*>();
        if (object && object->metaObject()->indexOfProperty(property) >= 0)
            return object;
    }
    return window;
}
