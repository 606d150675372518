#include "proxy/rules/syntax/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using proxy_rules::Lexer;
using proxy_rules::TokenKind;

namespace {

// Tokens as "kind:text" with the kind's id.
std::vector<std::string> tokens(const QString& text)
{
    std::vector<std::string> out;
    Lexer::tokenize(text, [&](TokenKind kind, const QString& token) {
        out.push_back(std::to_string(static_cast<int>(kind)) + ":" + token.toStdString());
    });
    return out;
}

} // namespace

TEST(ProxyRulesLexer, LongestMatchAndLowestIdOnTies)
{
    struct Case {
        QString text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        { "12h", { "22:12h" } },
        { "12x", { "23:12", "20:x" } },
        { "12h5", { "22:12h", "23:5" } },
        { "30M", { "22:30m" } },
        { "30 m", { "23:30", "15: ", "20:m" } },
        { "/", { "8:/" } }, // slash beats comment start on a tie
        { "//", { "18://" } },
        { "///", { "18://", "8:/" } },
        { "a/b", { "20:a", "8:/", "20:b" } },
        { "a//b", { "20:a", "18://", "20:b" } },
        { "a.exe", { "20:a", "4:.", "20:exe" } },
        { "$", { "21:$" } },
        { "$1", { "21:$", "23:1" } },
        { "$games_1", { "21:$games_1" } },
        { "\\", { "16:\\" } },
        { "\\ ", { "16:\\ " } },
        { "\\  ", { "16:\\ ", "15: " } },
        { "\\b", { "16:\\", "20:b" } },
        { "_", { "6:_" } },
        { "_a", { "6:_", "20:a" } },
        { "a_b1", { "20:a_b1" } },
        { "x", { "20:x" } },
        { "7", { "23:7" } },
        { "7zip", { "23:7", "20:zip" } },
        { "PROXIFY", { "20:proxify" } },
        { "Game.EXE", { "20:game", "4:.", "20:exe" } },
        { "\r\n\t", { "15:\r", "19:\n", "15:\t" } },
        { ",:;.-*{}()[]", { "1:,", "2::", "3:;", "4:.", "5:-", "7:*", "9:{", "10:}", "11:(", "12:)", "13:[", "14:]" } },
        { "2001:db8::/32", { "23:2001", "2::", "20:db8", "2::", "2::", "8:/", "23:32" } },
        { "@#", { "24:@", "24:#" } },
        { QString::fromUtf8("\xc3\x89t\xc3\xa9"), { "24:\xc3\xa9", "20:t", "24:\xc3\xa9" } }, // "Été": É lower-cased
        { QString(QChar(0)), { std::string("24:") + '\0' } },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.text), c.expected) << c.text.toStdString();
}

TEST(ProxyRulesLexer, LongTokensStayLinear)
{
    // A megabyte-long word is one token; the lexer must not rescan it per character.
    const QString word(1 << 20, QChar(u'a'));
    std::size_t count = 0;
    qsizetype length = 0;
    Lexer::tokenize(word + " 1", [&](TokenKind, const QString& token) {
        ++count;
        length = std::max(length, token.size());
    });
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(length, word.size());
}
