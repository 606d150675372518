#pragma once

#include <QJsonValue>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

// Reading JSON from the other side of the wire (the service's answers, the local service's world
// file) with errors that name the place and what is wrong there, e.g.
// "apps[2].regions[0].id: expected an integer from 0 to 4294967295".
namespace libbrevano::wire {

class MalformedJson : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    // Parses a whole document. Throws MalformedJson "not JSON: <reason> at offset <n>".
    static JsonReader parse(const QByteArray& text);

    JsonReader(QJsonValue value, std::string path);

    const std::string& path() const { return where; }
    const QJsonValue& value() const { return json; }

    // Absent members and null values count as missing.
    bool isMissing() const;
    bool has(const char* key) const;

    // The member (or element); reading a member of a non-object fails, a missing member gives a
    // reader whose value is missing.
    JsonReader operator[](const char* key) const;
    JsonReader operator[](qsizetype index) const;

    // Array length; fails unless this is an array. A missing value is an empty array when
    // `missingIsEmpty` is set.
    qsizetype size(bool missingIsEmpty = false) const;
    // Member names of an object, in the document's order as Qt keeps it (sorted).
    QStringList keys(bool missingIsEmpty = false) const;

    std::int64_t integer(std::int64_t min, std::int64_t max) const;
    template <class T> T number() const
    {
        // Wider unsigned types are read up to the largest signed 64-bit value.
        constexpr auto top = std::numeric_limits<T>::max();
        constexpr std::int64_t max = static_cast<std::uint64_t>(top) > static_cast<std::uint64_t>(INT64_MAX)
            ? INT64_MAX
            : static_cast<std::int64_t>(top);
        return static_cast<T>(integer(static_cast<std::int64_t>(std::numeric_limits<T>::min()), max));
    }
    template <class T> std::optional<T> optionalNumber() const
    {
        if (isMissing())
            return std::nullopt;
        return number<T>();
    }
    template <class T> T numberOr(T fallback) const { return isMissing() ? fallback : number<T>(); }

    bool boolean() const;
    std::optional<bool> optionalBoolean() const;
    bool booleanOr(bool fallback) const { return isMissing() ? fallback : boolean(); }

    std::string text() const;
    std::string textOr(const std::string& fallback) const { return isMissing() ? fallback : text(); }
    QString qtext() const;

    void expectObject() const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    QJsonValue json;
    std::string where;
};

} // namespace libbrevano::wire
