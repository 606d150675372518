// The shipped text faces are the application's default and draw every text of the catalogues in
// the scripts they cover, so no such text falls to the system's sans.
#include "app/startup/BundledFonts.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <QSet>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The finished translations of one catalogue.
QStringList translationsOf(const QString& path)
{
    QStringList texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform"))) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!text.trimmed().isEmpty())
                texts.append(text);
        }
    }
    return texts;
}

// The families a text is drawn in with the given font, fallbacks included.
QSet<QString> familiesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) { }
    layout.endLayout();
    QSet<QString> families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.insert(run.rawFont().familyName());
    return families;
}

// Texts of the catalogue drawn (in part) by another face than the font's own, with that face:
// a letter the face lacks comes from a fallback, which is another face inside one word.
// `script` keeps the texts written in that script alone, so a language's own letters are checked
// apart from the Latin names among them.
QStringList fallenTexts(const QString& catalogue, const QFont& font, QChar::Script script)
{
    QStringList fallen;
    for (const QString& text : translationsOf(catalogue)) {
        const bool mixed = std::any_of(text.begin(), text.end(), [script](QChar c) {
            return c.isLetter() && c.script() != script && c.script() != QChar::Script_Common
                && c.script() != QChar::Script_Inherited;
        });
        if (mixed || text.contains(QLatin1Char('<')))
            continue;
        // The script's letters with the spaces between them (joined, for Arabic): punctuation and
        // digits may come from another face.
        QString letters;
        for (const QChar c : text)
            if (c.script() == script || c.script() == QChar::Script_Inherited || c == QLatin1Char(' '))
                letters.append(c);
        const QSet<QString> families = familiesDrawing(letters.simplified(), font);
        const QString own = QFontInfo(font).family();
        for (const QString& family : families) {
            if (family != own) {
                fallen.append(family + QStringLiteral(": ") + text.left(60));
                break;
            }
        }
    }
    return fallen;
}

// The glyph runs of a short word laid out in `family` at `weight`, 16 px.
QList<QGlyphRun> wordDrawnIn(const QString& family, int weight, const QString& word = QStringLiteral("Add app"))
{
    QFont font(family);
    font.setPixelSize(16);
    font.setWeight(QFont::Weight(weight));
    QTextLayout layout(word, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Each weight the screens ask of a shipped face is drawn in that face's own style: the packages
// name each weight a family of its own, so a medium title of the text face fell to its regular
// face. A weight between two faces (the text face has no 600) takes the heavier; the faces of
// other scripts have the text face's weights, so 600 is their bold too.
TEST(BundledFonts, eachWeightIsDrawnInItsOwnStyle)
{
    loadBundledFonts();
    const struct {
        const char* family;
        int weight;
        const char* style;
    } weights[] = {
        { "Ubuntu", 300, "Light" },
        { "Ubuntu", 400, "Regular" },
        { "Ubuntu", 500, "Medium" },
        { "Ubuntu", 600, "Bold" },
        { "Ubuntu", 700, "Bold" },
        { "Exo 2", 500, "Medium" },
        { "Exo 2", 600, "SemiBold" },
        { "Exo 2", 800, "ExtraBold" },
        { "Noto Sans Arabic", 500, "Medium" },
        { "Noto Sans Arabic", 600, "Bold" },
        { "Noto Sans", 500, "Medium" },
        { "Noto Sans", 600, "Bold" },
    };
    for (const auto& [family, weight, style] : weights) {
        const QList<QGlyphRun> runs = wordDrawnIn(QString::fromLatin1(family), weight);
        ASSERT_EQ(runs.size(), 1) << family << " " << weight;
        const QRawFont drawn = runs.front().rawFont();
        EXPECT_EQ(drawn.familyName().toStdString(), family) << weight;
        EXPECT_EQ(drawn.styleName().toStdString(), style) << family << " " << weight;
    }
}

// Chinese, which the text face lacks, comes from the system's CJK face: a heading of 600 is
// drawn in its bold as a heading of 700 is, not in its regular beside a bold sibling.
TEST(BundledFonts, chineseTakesTheSameBoldAt600And700)
{
    loadBundledFonts();
    for (const int weight : { 600, 700 }) {
        const QList<QGlyphRun> runs = wordDrawnIn(QStringLiteral("Ubuntu"), weight, QStringLiteral("为你推荐"));
        ASSERT_EQ(runs.size(), 1) << weight;
        const QRawFont drawn = runs.front().rawFont();
        EXPECT_EQ(drawn.styleName().toStdString(), "Bold") << drawn.familyName().toStdString() << " " << weight;
    }
}

// The heap's bytes in use.
std::size_t heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// In a fresh process (the fonts load once per process): loads the shipped fonts and draws a
// word in every family and weight (each face drawn once), then exits 0 when the heap grew by less
// than twice the font files' bytes, 1 when by more or when no font loaded, 2 in a sanitized build
// (whose allocator the heap's counts do not see). The faces' own structures take about as much
// as the files; a copy of each file, and one more of it for each face drawn, took four times as
// much.
[[noreturn]] void exitWithTheFontsHeapCost()
{
    std::size_t fileBytes = 0;
    QDirIterator files(QStringLiteral(":/qt/qml/brevano/content/fonts"), QDir::Files);
    while (files.hasNext())
        fileBytes += std::size_t(QResource(files.next()).uncompressedSize());
    const std::size_t before = heapInUse();
    const QStringList families = loadBundledFonts();
    for (const QString& family : families) {
        for (const int weight : { 300, 400, 500, 600, 700, 800 })
            wordDrawnIn(family, weight);
    }
    const std::size_t after = heapInUse();
    const std::size_t grown = after > before ? after - before : 0;
    std::fprintf(stderr, "font files %zu bytes, heap grew by %zu bytes\n", fileBytes, grown);
    // Quick exit: the leak checker of a sanitized build would otherwise judge the font
    // library's own caches and change the status.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    std::_Exit(2);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    std::_Exit(2);
#endif
#endif
    std::_Exit(!families.isEmpty() && fileBytes > 0 && grown < 2 * fileBytes ? 0 : 1);
}

// The shipped faces are read from the program's own bytes: added by their paths, the files
// were read whole onto the heap, and read again for every face drawn (about 9 MB signed in).
TEST(BundledFonts, theFacesAreReadFromTheProgramsOwnBytes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int status = -1;
    EXPECT_EXIT(
        exitWithTheFontsHeapCost(),
        [&status](int exit) {
            status = WIFEXITED(exit) ? WEXITSTATUS(exit) : -1;
            return status == 0 || status == 2;
        },
        "font files");
    if (status == 2)
        GTEST_SKIP() << "this allocator tells nothing of its heap (a sanitizer's allocator)";
}

// The default follows the language's direction, as the screens' faces do.
TEST(BundledFonts, theTextFaceOfTheDirectionIsTheApplicationsDefault)
{
    useBundledTextFaceByDefault();
    for (const Qt::LayoutDirection direction : { Qt::RightToLeft, Qt::LeftToRight }) {
        QGuiApplication::setLayoutDirection(direction);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(QFontInfo(QFont()).family(), bundledTextFamily(direction)) << direction;
    }
    EXPECT_EQ(bundledTextFamily(Qt::LeftToRight), QStringLiteral("Ubuntu"));
}

// Every text of a catalogue in its own script is drawn in one shipped face, with no letter from a
// fallback: the face the screens name for the language (Theme: Arabic's for a right-to-left
// language, Vietnamese's for Vietnamese, else the text face) and the default font. Chinese is
// the system's.
TEST(BundledFonts, everyTranslationIsDrawnInAShippedFace)
{
    useBundledTextFaceByDefault();
    const struct {
        const char* language;
        Qt::LayoutDirection direction;
        QChar::Script script;
        std::size_t least;
        const char* screensFace; // none: the default's
    } catalogues[] = {
        { "en_US", Qt::LeftToRight, QChar::Script_Latin, 5, nullptr },
        { "pt_BR", Qt::LeftToRight, QChar::Script_Latin, 1000, nullptr },
        { "es_ES", Qt::LeftToRight, QChar::Script_Latin, 1000, nullptr },
        { "ru_RU", Qt::LeftToRight, QChar::Script_Cyrillic, 1000, nullptr },
        { "ar_SA", Qt::RightToLeft, QChar::Script_Arabic, 500, nullptr },
        { "vi_VN", Qt::LeftToRight, QChar::Script_Latin, 1000, "Noto Sans" },
    };
    for (const auto& [language, direction, script, least, screensFace] : catalogues) {
        QGuiApplication::setLayoutDirection(direction);
        QCoreApplication::sendPostedEvents();
        const QString catalogue = QString::fromStdString(
            testsupport::checkoutPath(std::string("translations/brevano_") + language + ".ts"));
        ASSERT_GE(static_cast<std::size_t>(translationsOf(catalogue).size()), least) << language;
        // The default font is the text face of the direction; a language with a face of its own
        // is drawn in that face, which the screens name.
        std::vector<QFont> faces { QFont(
            screensFace ? QString::fromLatin1(screensFace) : bundledTextFamily(direction)) };
        if (!screensFace)
            faces.push_back(QFont());
        for (const QFont& font : faces) {
            const QStringList fallen = fallenTexts(catalogue, font, script);
            EXPECT_TRUE(fallen.isEmpty())
                << language << " in " << font.family().toStdString() << ", " << fallen.size() << " text(s), first:\n"
                << fallen.mid(0, 5).join(QLatin1Char('\n')).toStdString();
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
