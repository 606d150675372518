#pragma once

#include <string>
#include <string_view>

// An executable-name pattern: a UTF-16 text with at most one '*', matched by a prefix test and a
// suffix test made independently (so they may overlap in the name). Without '*' a pattern matches
// every name that begins with it. No case folding: callers store and compare lower-case texts.
//
// Immutable once built into a rule or an app's name table; matches() only reads and allocates
// nothing, so any number of threads may match at once.
class FilePattern {
public:
    FilePattern() = default;
    // Each raises std::logic_error "Multiple asterisk (*) is not supported: <text>" for a text
    // with more than one '*'.
    explicit FilePattern(std::u16string&& text);
    explicit FilePattern(const std::u16string& text);
    void assign(std::u16string text);

    bool matches(std::u16string_view name) const;

    const std::u16string& text() const { return pattern; }
    std::u16string_view prefix() const { return std::u16string_view(pattern).substr(0, prefixLength); }
    std::u16string_view suffix() const { return std::u16string_view(pattern).substr(suffixStart); }

    bool operator==(const FilePattern& other) const { return pattern == other.pattern; }

private:
    // Offsets rather than views into `pattern`, so copies and moves stay correct by themselves.
    std::u16string pattern;
    std::size_t prefixLength = 0;
    std::size_t suffixStart = 0;
};
