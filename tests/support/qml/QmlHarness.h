#pragma once

// What a QML test reaches as the context property "harness": it puts objects of the test (the
// shared MainStub and its loaders) into the engine's root context under the names the screens
// look up there ("main", "pagesLoader", "resizeAspectRatio", ...), as the main window's context
// holds them in the program. A name set again replaces the earlier value; `clear` removes all.
// It also changes the language as the program does (`useLanguage`, with the program's catalogue of
// the language: `useCatalogue`), and reads what the run logged.
#include "app/startup/BundledFonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTranslator>
#include <QVariant>

#include <functional>
#include <utility>

namespace qmlfakes {

class QmlHarness : public QObject {
    Q_OBJECT
public:
    // `logged` gives every message the run logged so far, oldest first.
    QmlHarness(QQmlEngine& engine, std::function<QStringList()> logged)
        : QObject(&engine)
        , engine(engine)
        , logged(std::move(logged))
    {
    }

    Q_INVOKABLE void expose(const QString& name, const QVariant& value)
    {
        engine.rootContext()->setContextProperty(name, value);
        if (!names.contains(name))
            names.append(name);
    }

    // The steps of a change of language, in the program's order: the application's direction,
    // which the main window mirrors itself from, then the language the screens' faces and texts
    // follow. The fake controller's language alone changes neither.
    Q_INVOKABLE void useLanguage(const QString& language)
    {
        QGuiApplication::setLayoutDirection(QLocale(language).textDirection());
        engine.setUiLanguage(language);
        engine.retranslate();
    }

    // As `useLanguage`, with the screens' texts in that language too: the program's catalogue of
    // it installed first, as the program switches; the empty language removes it. False when the
    // catalogue does not load.
    Q_INVOKABLE bool useCatalogue(const QString& language)
    {
        QCoreApplication::removeTranslator(&catalogue);
        const bool loaded
            = language.isEmpty() || catalogue.load(QStringLiteral(":/translations/brevano_%1.qm").arg(language));
        if (!language.isEmpty() && loaded)
            QCoreApplication::installTranslator(&catalogue);
        useLanguage(language);
        return loaded;
    }

    // The program's default font, which follows the direction.
    Q_INVOKABLE void useBundledTextFace() { useBundledTextFaceByDefault(); }

    // What was logged after the first `from` messages of the run: a test takes the count
    // (`loggedCount`) before it acts and reads what its action logged.
    Q_INVOKABLE int loggedCount() const { return int(logged().size()); }
    Q_INVOKABLE QStringList loggedSince(int from) const { return logged().mid(from); }

    // Left as undefined-looking nulls: a context property cannot be taken back.
    Q_INVOKABLE void clear()
    {
        for (const QString& name : std::as_const(names))
            engine.rootContext()->setContextProperty(name, QVariant::fromValue<QObject*>(nullptr));
        names.clear();
    }

private:
    QQmlEngine& engine;
    const std::function<QStringList()> logged;
    QStringList names;
    QTranslator catalogue;
};

} // namespace qmlfakes
