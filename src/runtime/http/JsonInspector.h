#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>

// Checks the shape of a JSON reply before it is read. Every check appends readable texts to
// errors() and never throws or stops the chain; an empty list means the reply can be read with
// the ordinary JSON classes. Paths name object members only, never array indexes. When the
// current value is an array, each check applies to every element.
//
//     JsonInspector json(reply);
//     json.requireType({}, QJsonValue::Object).requireType({"success"}, QJsonValue::Bool);
//     if (!json.errors().isEmpty()) ...
//
// The inspector keeps its own (shared, copy-on-write) copy of the bytes, so the caller's buffer
// may go away before it.
class JsonInspector {
public:
    explicit JsonInspector(const QByteArray& json);

    JsonInspector& parseRoot();
    // Moves the checks to the object or array at the path, or back to the root with an empty path.
    JsonInspector& requirePath(const QStringList& path);
    JsonInspector& requireType(const QStringList& path, QJsonValue::Type type);
    // The value has the type or is null; a missing key of a one-key path passes.
    JsonInspector& requireNumberOrNull(const QStringList& path);
    JsonInspector& requireStringOrNull(const QStringList& path);
    // The value is an object or null; a missing key fails.
    JsonInspector& requireObjectOrNull(const QStringList& path);

    const QStringList& errors() const { return errorList; }

    static QString typeName(QJsonValue::Type type);
    // A whole JSON number in the signed 32-bit range, else `fallback` (texts, fractions, missing
    // members and numbers out of range included).
    static std::int32_t wholeNumber(const QJsonValue& value, std::int32_t fallback = 0);

private:
    bool checkRequired(const QStringList& path, QJsonValue::Type type);
    bool checkIfPresent(const QStringList& path, QJsonValue::Type type);
    bool checkValue(const QJsonValue& value, const QStringList& path, QJsonValue::Type type);
    JsonInspector& requireOrNull(const QStringList& path, QJsonValue::Type type, bool nullMayBeMissing);
    QString fullPath(const QStringList& path) const;
    void appendArrayIndex(qsizetype index);

    QByteArray source;
    QJsonValue currentValue;
    QString currentPath;
    QStringList errorList;
};
