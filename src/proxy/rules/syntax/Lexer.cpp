#include "proxy/rules/syntax/Lexer.h"

namespace proxy_rules {

namespace {

// The character classes, views into one constant string.
constexpr char16_t classChars[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ \r\t";
constexpr std::u16string_view allClasses(classChars, sizeof classChars / sizeof classChars[0] - 1);
constexpr std::u16string_view letters = allClasses.substr(0, 52);
constexpr std::u16string_view digits = allClasses.substr(52, 10);
constexpr std::u16string_view identifierChars = allClasses.substr(0, 63);
constexpr std::u16string_view blanks = allClasses.substr(63, 3);

bool isIn(std::u16string_view set, QChar c)
{
    return set.find(c.unicode()) != std::u16string_view::npos;
}

constexpr int dead = -1;

// The one character of the single-character kinds; 0 for the others.
char16_t singleCharacter(int kind)
{
    static constexpr char16_t table[tokenKindCount] = {
        0, u',', u':', u';', u'.', u'-', u'_', u'*', u'/', u'{', u'}', u'(', u')', u'[', u']', 0, 0, 0, 0, u'\n',
    };
    return table[kind];
}

// Next automaton state of a kind after one more character; `dead` once it can never match.
int next(int kind, int state, QChar c)
{
    const auto k = static_cast<TokenKind>(kind);
    switch (k) {
    case TokenKind::Blank: return state == 0 && isIn(blanks, c) ? 1 : dead;
    case TokenKind::EscapedBlank:
        if (state == 0)
            return c == u'\\' ? 1 : dead;
        return state == 1 && c == u' ' ? 2 : dead;
    case TokenKind::CommentStart: return (state == 0 || state == 1) && c == u'/' ? state + 1 : dead;
    case TokenKind::Word:
        if (state == 0)
            return isIn(letters, c) ? 1 : dead;
        return isIn(identifierChars, c) ? 1 : dead;
    case TokenKind::Variable:
        if (state == 0)
            return c == u'$' ? 1 : dead;
        if (state == 1)
            return isIn(letters, c) ? 2 : dead;
        return isIn(identifierChars, c) ? 2 : dead;
    case TokenKind::Duration:
        if (state == 0 || state == 1) {
            if (isIn(digits, c))
                return 1;
            return state == 1 && (c == u'h' || c == u'm' || c == u's') ? 2 : dead;
        }
        return dead;
    case TokenKind::Number: return isIn(digits, c) ? 1 : dead;
    case TokenKind::Other: {
        if (state != 0)
            return dead;
        const bool ownKind = c == u'\n' || isIn(blanks, c) || isIn(u",:;.-_*/{}()[]", c);
        return ownKind ? dead : 1;
    }
    default:
        if (kind == 0 || kind == 17)
            return dead;
        return state == 0 && c == singleCharacter(kind) ? 1 : dead;
    }
}

bool accepting(int kind, int state)
{
    if (state == dead)
        return false;
    switch (static_cast<TokenKind>(kind)) {
    case TokenKind::Duration: return state == 2;
    default: return state > 0;
    }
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
    for (int kind = 1; kind < tokenKindCount; ++kind) {
        if (state[kind] == dead)
            continue;
        state[kind] = next(kind, state[kind], c);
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
