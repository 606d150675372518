#pragma once

#include <istream>
#include <map>
#include <memory>
#include <string>

// A reader of Valve's KeyValues text format (Steam's library list and app manifests): a name
// followed by a quoted or bare text is an attribute, a name followed by braces an object.
// Quoted texts resolve the escapes \\ \" \n \t; "//" starts a comment; a condition in brackets
// after an entry ("[$WIN32]") is read and ignored. Text is kept as the file's bytes.
namespace keyvalues {

struct Object {
    std::string name;
    // A repeated name keeps its first value.
    std::map<std::string, std::string> attribs;
    std::map<std::string, std::shared_ptr<Object>> childs;
};

// What was wrong with the text, with its line; empty when nothing was.
struct ReadError {
    std::string message;
    explicit operator bool() const { return !message.empty(); }
};

// The top-level object; on malformed text `error` says why and the result is an empty object.
Object read(std::istream& in, ReadError& error);
// The same, throwing std::runtime_error with that text on malformed input.
Object read(std::istream& in);

} // namespace keyvalues
