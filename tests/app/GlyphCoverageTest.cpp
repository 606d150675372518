// Every icon code point the QML draws is in a font the program ships: after the one map of
// substitutions, each private-use code point written in a QML file (as "\uXXXX" or as the
// character itself) must be a glyph of one of the module's fonts.
#include "app/startup/BundledFonts.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

const QString kFontFolder = QStringLiteral(":/qt/qml/brevano/content/fonts");
const QString kGlyphMap = QStringLiteral("IconGlyphs.qml");

bool isIconCodePoint(char32_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

std::vector<QRawFont> shippedFonts()
{
    std::vector<QRawFont> fonts;
    QDirIterator files(kFontFolder, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            fonts.emplace_back(file.readAll(), 16);
    }
    return fonts;
}

bool shipped(const std::vector<QRawFont>& fonts, char32_t c)
{
    for (const QRawFont& font : fonts) {
        if (font.isValid() && font.supportsCharacter(c))
            return true;
    }
    return false;
}

// Code points a QML text uses, with where each was first seen.
std::map<char32_t, QString> codePointsOf(const QString& text, const QString& where)
{
    std::map<char32_t, QString> found;
    static const QRegularExpression escape(QStringLiteral(R"(\\u([0-9a-fA-F]{4}))"));
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const char32_t c = it.next().captured(1).toUInt(nullptr, 16);
        if (isIconCodePoint(c))
            found.emplace(c, where);
    }
    for (char32_t c : text.toUcs4()) {
        if (isIconCodePoint(c))
            found.emplace(c, where);
    }
    return found;
}

// The substitution pairs of the map: "\uXXXX": "\uYYYY".
std::map<char32_t, char32_t> substitutionsOf(const QString& text)
{
    std::map<char32_t, char32_t> pairs;
    static const QRegularExpression pair(QStringLiteral(R"re("\\u([0-9a-fA-F]{4})"\s*:\s*"\\u([0-9a-fA-F]{4})")re"));
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        pairs.emplace(match.captured(1).toUInt(nullptr, 16), match.captured(2).toUInt(nullptr, 16));
    }
    return pairs;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What is missing: each unshipped code point with the file that uses it.
std::vector<QString> missingGlyphs(const QString& qmlFolder, const std::vector<QRawFont>& fonts)
{
    std::map<char32_t, QString> used;
    std::map<char32_t, char32_t> substitutions;
    QDirIterator files(
        qmlFolder, { QStringLiteral("*.qml"), QStringLiteral("*.js") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = readText(path);
        if (path.endsWith(kGlyphMap)) {
            substitutions = substitutionsOf(text);
            continue;
        }
        used.merge(codePointsOf(text, path));
    }
    std::vector<QString> missing;
    for (const auto& [from, to] : substitutions) {
        if (!shipped(fonts, to))
            missing.push_back(QStringLiteral("U+%1 (the map's target for U+%2)").arg(to, 4, 16).arg(from, 4, 16));
    }
    for (const auto& [c, where] : used) {
        const auto mapped = substitutions.find(c);
        if (!shipped(fonts, mapped != substitutions.end() ? mapped->second : c))
            missing.push_back(QStringLiteral("U+%1 in %2").arg(c, 4, 16).arg(where));
    }
    return missing;
}

std::string joined(const std::vector<QString>& lines)
{
    return QStringList(lines.begin(), lines.end()).join(QLatin1Char('\n')).toStdString();
}

TEST(BundledFonts, loadTheIconTextAndDisplayFamilies)
{
    const QStringList families = loadBundledFonts();
    for (const char* family : { "Font Awesome 7 Free", "Font Awesome 7 Brands", "Ubuntu", "Exo 2" })
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family << " in " << families.join(", ").toStdString();
}

TEST(GlyphCoverage, everyIconCodePointOfTheQmlIsInAShippedFont)
{
    const auto fonts = shippedFonts();
    ASSERT_FALSE(fonts.empty());
    const auto missing = missingGlyphs(QString::fromStdString(testsupport::checkoutPath("qml")), fonts);
    EXPECT_TRUE(missing.empty()) << joined(missing);
}

// The check itself, over small QML folders: it must see escapes, literal characters and the map.
TEST(GlyphCoverage, findsWhatNoFontHasAndHonoursTheMap)
{
    const auto fonts = shippedFonts();
    // U+F00D is the close cross of the free set; U+E0F0 to U+E0F2 are in no font.
    struct Case {
        const char* name;
        QString qml;
        QString map;
        std::size_t missing;
    };
    const std::vector<Case> cases = {
        { "shipped escape", QStringLiteral(R"(Text { text: "\uf00d" })"), {}, 0 },
        { "unshipped escape", QStringLiteral(R"(Text { text: "\ue0f0" })"), {}, 1 },
        { "unshipped character", QStringLiteral("Text { text: \"") + QChar(0xE0F2) + QStringLiteral("\" }"), {}, 1 },
        { "mapped to a shipped glyph", QStringLiteral(R"(Text { text: "\ue0f0" })"),
            QStringLiteral(R"(substitutions: ({ "\ue0f0": "\uf00d" }))"), 0 },
        { "mapped to an unshipped glyph", QStringLiteral(R"(Text { text: "\uf00d" })"),
            QStringLiteral(R"(substitutions: ({ "\uf00d": "\ue0f1" }))"), 2 },
        { "text outside the icon range", QStringLiteral(R"(Text { text: "\u00e9\u2026" })"), {}, 0 },
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile qml(folder.filePath(QStringLiteral("Screen.qml")));
        ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
        qml.write(c.qml.toUtf8());
        qml.close();
        if (!c.map.isEmpty()) {
            QFile map(folder.filePath(kGlyphMap));
            ASSERT_TRUE(map.open(QIODevice::WriteOnly));
            map.write(c.map.toUtf8());
        }
        EXPECT_EQ(missingGlyphs(folder.path(), fonts).size(), c.missing) << c.name;
    }
}

} // namespace
