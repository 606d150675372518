#pragma once

#include "proxy/rules/syntax/Expression.h"

#include <functional>

namespace proxy_rules {

// Cuts a rules text into tokens by maximal munch: a token is the longest run of characters that
// some token kind matches as a whole; on equal length the lower kind id wins. Every character is
// lower-cased first (simple case mapping of each UTF-16 code unit). Linear in the text: each
// kind is matched by a small automaton fed one character at a time.
class Lexer {
public:
    using Sink = std::function<void(TokenKind kind, const QString& text)>;
    explicit Lexer(Sink sink);

    void feed(QChar c);
    // Completes the pending token, if any.
    void finish();

    static void tokenize(const QString& text, const Sink& sink);

private:
    void start();
    bool step(QChar c); // false when no kind matches the token with c appended
    void complete();

    Sink sink;
    QString token;
    int state[tokenKindCount] = {};
    int matchLength[tokenKindCount] = {};
};

} // namespace proxy_rules
