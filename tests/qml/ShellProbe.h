#pragma once

// What the shell tests read and drive beyond the singletons (the context property "probe"): the
// games behind the games list.
#include <QObject>
#include <QVariant>
#include <QVariantList>

class ShellProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameWrites READ gameWrites)
public:
    using QObject::QObject;

    int gameWrites() const;
    Q_INVOKABLE bool gameEnabled(int id) const;
    Q_INVOKABLE void refuseGame(int id);
    Q_INVOKABLE void resetGames();
    // Replaces the games (see FakeGamesSource::fill).
    Q_INVOKABLE void setGames(const QVariantList& games);
    // A folder of this test program's own that lives until it ends, for files a screen writes.
    Q_INVOKABLE QString scratchFolder() const;
    // An RTT series owned by `owner`, holding `samples` ([milliseconds since 1970, value] each),
    // for a chart to draw.
    Q_INVOKABLE QObject* makeRttSamples(QObject* owner, const QVariantList& samples) const;
};

// The search of a screen for a named object (the context property "screenSearch", which the
// tests' PageProbe calls; a search written in the tests' script took seconds a test file).
class ScreenSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The first object named `name` at or under `root`, depth first, through the lists `data`,
    // `contentData` and `children` and then the parts `contentItem`, `background` and
    // `headerButtons`, each object once; null if none. It reaches popups' contents and views'
    // delegates, which findChild does not. A variant, not an object pointer: an object a method
    // returns would pass to the script engine's keeping, to be collected with its last reference.
    Q_INVOKABLE QVariant findNamed(QObject* root, const QString& name) const;
    // Every icon code point a text at or under `root` draws that the face its font falls on lacks
    // (the face Qt picks for the text's family, weight and style, before any fallback), as
    // "<objectName or type> U+XXXX"; reached as findNamed reaches objects, popups included. Loads
    // the program's bundled fonts first, as the program does at start.
    Q_INVOKABLE QStringList missingGlyphs(QObject* root) const;
};
