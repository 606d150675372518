/*
 * Drives the fake games and searches a screen's live object tree for the shell tests. The game
 * calls read and change what shellGames() holds, so they see each other's effects. Both searches
 * recurse through an object's lists and part properties, carrying a set of visited objects that
 * starts empty on each call.
 */
#include "ShellProbe.h"

#include "ShellAppsModel.h"
#include "app/startup/BundledFonts.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QFont>
#include <QFontMetrics>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QSet>
#include <QTemporaryDir>

namespace {

QObject* findIn(QObject* object, const QString& name, QSet<QObject*>& seen)
{
    // An item is in its parent's `data` and `children` alike.
    if (!object || seen.contains(object))
        return nullptr;
    seen.insert(object);
    if (object->objectName() == name)
        return object;
    for (const char* list : { "data", "contentData", "children" }) {
        const QQmlListReference members(object, list);
        // An object without this property, or with a list that can't be counted or indexed, is
        // passed over, so one walk serves items, popups and plain objects.
        if (!members.isValid() || !members.canCount() || !members.canAt())
            continue;
        for (qsizetype i = 0; i < members.count(); ++i)
            if (QObject* found = findIn(members.at(i), name, seen))
                return found;
    }
    // A part the object lacks reads as a null pointer, which the check at the top of the recursive
    // call turns into "not found".
    for (const char* part : { "contentItem", "background", "headerButtons" })
        if (QObject* found = findIn(object->property(part).value<QObject*>(), name, seen))
            return found;
    return nullptr;
}

// Calls `visit` once for every object at or under `object`, through the lists and parts that
// findIn follows and the `popup` of a combo box.
template <typename Visit> void visitAll(QObject* object, QSet<QObject*>& seen, const Visit& visit)
{
    if (!object || seen.contains(object))
        return;
    // Marked before descending, so a cycle back to this object ends here instead of recursing
    // forever.
    seen.insert(object);
    visit(object);
    for (const char* list : { "data", "contentData", "children" }) {
        const QQmlListReference members(object, list);
        if (!members.isValid() || !members.canCount() || !members.canAt())
            continue;
        for (qsizetype i = 0; i < members.count(); ++i)
            visitAll(members.at(i), seen, visit);
    }
    for (const char* part : { "contentItem", "background", "headerButtons", "popup", "indicator", "header", "footer" })
        visitAll(object->property(part).value<QObject*>(), seen, visit);
}

bool isIconCodePoint(char32_t c)
{
    // The Private Use Area of the basic plane, both ends included: U+E000 counts, U+F900 does not.
    return c >= 0xE000 && c <= 0xF8FF;
}

} // namespace

int ShellProbe::gameWrites() const
{
    return shellGames().writes;
}

bool ShellProbe::gameEnabled(int id) const
{
    return shellGames().enabled(id);
}

void ShellProbe::refuseGame(int id)
{
    shellGames().refusingId = id;
}

void ShellProbe::resetGames()
{
    shellGames().fill();
}

void ShellProbe::setGames(const QVariantList& games)
{
    shellGames().fill(games);
}

QString ShellProbe::scratchFolder() const
{
    // Created on the first call; later calls return the same path.
    static QTemporaryDir folder;
    return folder.path();
}

QObject* ShellProbe::makeRttSamples(QObject* owner, const QVariantList& samples) const
{
    auto* generator = new RTT_SamplesGenerator(owner);
    for (const QVariant& entry : samples) {
        const QVariantList sample = entry.toList();
        // [1000, 42] adds the value 42 at 1000 ms. A missing element reads as 0, and the cast
        // wraps values beyond 16 bits: 65536 becomes 0.
        generator->samples.addSample(static_cast<std::uint16_t>(sample.value(1).toInt()),
            RttClock::fromMilliseconds(sample.value(0).toLongLong()));
    }
    // Keeps the script engine from collecting the returned object; `owner` deletes it as its
    // parent.
    QQmlEngine::setObjectOwnership(generator, QQmlEngine::CppOwnership);
    return generator;
}

QVariant ScreenSearch::findNamed(QObject* root, const QString& name) const
{
    QSet<QObject*> seen;
    return QVariant::fromValue(findIn(root, name, seen));
}

QStringList ScreenSearch::missingGlyphs(QObject* root) const
{
    // Must precede the font metrics below: a family not yet registered would resolve to another
    // face.
    loadBundledFonts();
    QStringList missing;
    QSet<QObject*> seen;
    visitAll(root, seen, [&missing](QObject* object) {
        if (!object->inherits("QQuickText"))
            return;
        const QString text = object->property("text").toString();
        const QFontMetrics metrics(object->property("font").value<QFont>());
        for (const char32_t c : text.toUcs4()) {
            // A code point repeated in a text is listed once per occurrence.
            if (isIconCodePoint(c) && !metrics.inFontUcs4(c)) {
                const QString name = object->objectName();
                // An unnamed text falls back to its class name; the hex digits come out lowercase,
                // as in "closeIcon U+e5cd".
                missing.append(QStringLiteral("%1 U+%2")
                                   .arg(name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name)
                                   .arg(uint(c), 4, 16, QLatin1Char('0')));
            }
        }
    });
    return missing;
}
