#include "catalogue/scanner/KeyValues.h"

#include <iterator>
#include <stdexcept>

namespace keyvalues {
namespace {

class KeyValuesParser {
public:
    explicit KeyValuesParser(std::string text)
        : text(std::move(text))
    {
    }

    Object parseRoot()
    {
        std::string name;
        if (!nextToken(name))
            fail("no top-level object");
        if (quotedToken == false && (name == "{" || name == "}"))
            fail("a brace where a name was expected");
        skipCondition();
        std::string open;
        if (!nextToken(open) || quotedToken || open != "{")
            fail("the top-level entry \"" + name + "\" is not an object");
        Object root;
        root.name = name;
        parseBody(root, 1);
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::runtime_error("KeyValues line " + std::to_string(line) + ": " + why);
    }

    void skipSpaceAndComments()
    {
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at;
            } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
                while (at < text.size() && text[at] != '\n')
                    ++at;
            } else {
                return;
            }
        }
    }

    // The next token: a quoted text (escapes resolved), a brace, or a bare word. False at the end.
    bool nextToken(std::string& token)
    {
        skipSpaceAndComments();
        token.clear();
        quotedToken = false;
        if (at >= text.size())
            return false;
        const char c = text[at];
        if (c == '{' || c == '}') {
            token = c;
            ++at;
            return true;
        }
        if (c == '"') {
            quotedToken = true;
            const int startLine = line;
            for (++at; at < text.size(); ++at) {
                const char d = text[at];
                if (d == '"') {
                    ++at;
                    return true;
                }
                if (d == '\n')
                    ++line;
                if (d == '\\' && at + 1 < text.size()) {
                    const char e = text[++at];
                    switch (e) {
                    case 'n': token += '\n'; break;
                    case 't': token += '\t'; break;
                    case '\\': token += '\\'; break;
                    case '"': token += '"'; break;
                    default: token += '\\'; token += e;
                    }
                    continue;
                }
                token += d;
            }
            line = startLine;
            fail("a quoted text that does not end");
        }
        while (at < text.size()) {
            const char d = text[at];
            if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == '{' || d == '}' || d == '"')
                break;
            token += d;
            ++at;
        }
        return true;
    }

    void skipCondition()
    {
        skipSpaceAndComments();
        if (at >= text.size() || text[at] != '[')
            return;
        const auto end = text.find(']', at);
        if (end == std::string::npos || text.find('\n', at) < end)
            fail("a condition that does not end");
        at = end + 1;
    }

    void parseBody(Object& object, int depth)
    {
        if (depth > maxDepth)
            fail("objects nested too deeply");
        for (;;) {
            std::string key;
            if (!nextToken(key))
                fail("the object \"" + object.name + "\" does not end");
            if (!quotedToken && key == "}")
                return;
            if (!quotedToken && key == "{")
                fail("a brace where a name was expected");
            skipCondition();
            std::string value;
            if (!nextToken(value))
                fail("\"" + key + "\" has no value");
            if (!quotedToken && value == "}")
                fail("\"" + key + "\" has no value");
            if (!quotedToken && value == "{") {
                auto child = std::make_shared<Object>();
                child->name = key;
                parseBody(*child, depth + 1);
                skipCondition();
                object.childs.emplace(key, std::move(child));
            } else {
                skipCondition();
                object.attribs.emplace(key, std::move(value));
            }
        }
    }

    static constexpr int maxDepth = 100;
    std::string text;
    std::size_t at = 0;
    int line = 1;
    bool quotedToken = false;
};

} // namespace

Object read(std::istream& in)
{
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("KeyValues: the text cannot be read");
    return KeyValuesParser(std::move(text)).parseRoot();
}

Object read(std::istream& in, ReadError& error)
{
    error = {};
    try {
        return read(in);
    } catch (const std::exception& e) {
        error.message = e.what();
        return {};
    }
}

} // namespace keyvalues
