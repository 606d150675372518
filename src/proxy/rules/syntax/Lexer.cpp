#include "proxy/rules/syntax/Lexer.h"

#include <array>

namespace proxy_rules {

namespace {

// The character classes, views into one constant string.
constexpr char16_t classChars[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ \r\t";
constexpr std::u16string_view allClasses(classChars, sizeof classChars / sizeof classChars[0] - 1);
constexpr std::u16string_view letters = allClasses.substr(0, 52);
constexpr std::u16string_view digits = allClasses.substr(52, 10);
constexpr std::u16string_view identifierChars = allClasses.substr(0, 63);
constexpr std::u16string_view blanks = allClasses.substr(63, 3);
constexpr std::u16string_view singleCharacters = u",:;.-_*/{}()[]";

// What one character is, worked out once per character rather than once per kind.
struct CharInfo {
    bool letter = false;
    bool digit = false;
    bool identifier = false;
    bool blank = false;
    int single = 0; // the kind of a character with a one-character kind of its own (rows 1-14, 19)
};

CharInfo describe(QChar c)
{
    CharInfo info;
    const char16_t u = c.unicode();
    info.letter = letters.find(u) != std::u16string_view::npos;
    info.digit = digits.find(u) != std::u16string_view::npos;
    info.identifier = identifierChars.find(u) != std::u16string_view::npos;
    info.blank = blanks.find(u) != std::u16string_view::npos;
    if (const auto at = singleCharacters.find(u); at != std::u16string_view::npos)
        info.single = static_cast<int>(at) + 1;
    else if (u == u'\n')
        info.single = static_cast<int>(TokenKind::LineEnd);
    return info;
}

CharInfo describeCached(QChar c)
{
    static const auto ascii = [] {
        std::array<CharInfo, 128> table {};
        for (char16_t u = 0; u < 128; ++u)
            table[u] = describe(QChar(u));
        return table;
    }();
    // Every class and one-character kind is ASCII: anything else is only ever "other".
    return c.unicode() < 128 ? ascii[c.unicode()] : CharInfo {};
}

constexpr int dead = -1;

// Next automaton state of a kind after one more character; `dead` once it can never match.
int next(int kind, int state, QChar c, const CharInfo& info)
{
    switch (static_cast<TokenKind>(kind)) {
    case TokenKind::Blank: return state == 0 && info.blank ? 1 : dead;
    case TokenKind::EscapedBlank:
        if (state == 0)
            return c == u'\\' ? 1 : dead;
        return state == 1 && c == u' ' ? 2 : dead;
    case TokenKind::CommentStart: return (state == 0 || state == 1) && c == u'/' ? state + 1 : dead;
    case TokenKind::Word:
        if (state == 0)
            return info.letter ? 1 : dead;
        return info.identifier ? 1 : dead;
    case TokenKind::Variable:
        if (state == 0)
            return c == u'$' ? 1 : dead;
        if (state == 1)
            return info.letter ? 2 : dead;
        return info.identifier ? 2 : dead;
    case TokenKind::Duration:
        if (state == 0 || state == 1) {
            if (info.digit)
                return 1;
            return state == 1 && (c == u'h' || c == u'm' || c == u's') ? 2 : dead;
        }
        return dead;
    case TokenKind::Number: return info.digit ? 1 : dead;
    case TokenKind::Other:
        // Any single character without a one-character kind of its own.
        return state == 0 && !info.blank && info.single == 0 ? 1 : dead;
    default:
        // The one-character kinds.
        return state == 0 && info.single == kind ? 1 : dead;
    }
}

bool accepting(int kind, int state)
{
    if (state == dead)
        return false;
    return static_cast<TokenKind>(kind) == TokenKind::Duration ? state == 2 : state > 0;
}

} // namespace

Lexer::Lexer(Sink sink)
    : sink(std::move(sink))
{
    start();
}

void Lexer::start()
{
    token.clear();
    for (int kind = 0; kind < tokenKindCount; ++kind) {
        state[kind] = 0;
        matchLength[kind] = 0;
    }
}

bool Lexer::step(QChar c)
{
    bool any = false;
    const int length = static_cast<int>(token.size()) + 1;
    const CharInfo info = describeCached(c);
    for (int kind = 1; kind < tokenKindCount; ++kind) {
        if (state[kind] == dead)
            continue;
        state[kind] = next(kind, state[kind], c, info);
        if (accepting(kind, state[kind])) {
            matchLength[kind] = length;
            any = true;
        }
    }
    token += c;
    return any;
}

void Lexer::feed(QChar c)
{
    c = c.toLower();
    if (step(c) || token.size() == 1)
        return;
    // The character ended the token before it: hand that token on and start the next with it.
    token.chop(1);
    complete();
    step(c);
}

void Lexer::complete()
{
    int best = 0;
    for (int kind = 1; kind < tokenKindCount; ++kind) {
        if (matchLength[kind] > matchLength[best])
            best = kind;
    }
    const QString text = token;
    start();
    sink(static_cast<TokenKind>(best), text);
}

void Lexer::finish()
{
    if (!token.isEmpty())
        complete();
}

void Lexer::tokenize(const QString& text, const Sink& sink)
{
    Lexer lexer(sink);
    for (const QChar c : text)
        lexer.feed(c);
    lexer.finish();
}

} // namespace proxy_rules
