// Every text element of the QML names its family (or takes a whole font from elsewhere): a text
// that names none is drawn in the application's default, which a text made before the language
// changed keeps, so after a switch to Arabic it would fall to the system's sans.
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The body of the block that opens just before `from` (its direct lines, nested blocks removed).
QString directBody(const QString& text, qsizetype from)
{
    QString body;
    int depth = 1;
    for (qsizetype i = from; i < text.size() && depth > 0; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (depth == 1)
            body.append(c);
    }
    return body;
}

// "File.qml:line" of each text element that names no family, in one QML text.
QStringList textsWithoutFamily(const QString& text, const QString& where)
{
    static const QRegularExpression element(
        QStringLiteral(R"((?<![\w.])(Text|Label|TextEdit|TextInput|TextField|TextArea)\s*\{)"));
    static const QRegularExpression family(QStringLiteral(R"(\bfont\.family\s*:|\bfont\s*:)"));
    QStringList found;
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (!directBody(text, match.capturedEnd()).contains(family))
            found.append(
                QStringLiteral("%1:%2").arg(where).arg(text.left(match.capturedStart()).count(QLatin1Char('\n')) + 1));
    }
    return found;
}

TEST(TextFamily, everyTextOfTheQmlNamesItsFamily)
{
    QStringList found;
    QDirIterator files(QString::fromStdString(testsupport::checkoutPath("qml/brevano/content")),
        { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        found += textsWithoutFamily(QString::fromUtf8(file.readAll()), file.fileName());
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The check itself: a family of a nested element or in a comment's place does not count.
TEST(TextFamily, findsATextThatNamesNone)
{
    const struct {
        const char* qml;
        qsizetype missing;
    } cases[] = {
        { "Text { text: \"a\"; font.family: Theme.fontBody }", 0 },
        { "Label {\n    font: control.font\n}", 0 },
        { "Text { text: \"a\" }", 1 },
        { "Text {\n    text: \"a\"\n    Text { font.family: Theme.fontBody }\n}", 1 },
        { "Item {\n    Text { font.pixelSize: 12 }\n    Label { font.family: IconFonts.fontAwesome }\n}", 1 },
        { "Item { property Text label: null; myText { } }", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textsWithoutFamily(QString::fromUtf8(c.qml), QStringLiteral("Case.qml")).size(), c.missing) << c.qml;
}

} // namespace
