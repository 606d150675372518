/*
 * Reads a JSON document through small readers, each holding one value and the path that led to it.
 * Stepping down with a key or an index gives a new reader with a longer path, and the typed reads
 * check the value before converting it. A value of the wrong kind throws MalformedJson, whose
 * message starts with that path, such as "bridges[2].name". Absent values pass through key steps
 * without an error and are refused only when something required is read from them.
 */
#include <libbrevano/json_reader.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace libbrevano::wire {

namespace {
const char* typeName(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a boolean";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    case QJsonValue::Undefined: return "missing";
    }
    return "unknown";
}
} // namespace

JsonReader JsonReader::parse(const QByteArray& text)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw MalformedJson(
            "not JSON: " + error.errorString().toStdString() + " at offset " + std::to_string(error.offset));
    if (doc.isObject())
        return JsonReader(doc.object(), std::string());
    return JsonReader(doc.array(), std::string());
}

JsonReader::JsonReader(QJsonValue value, std::string path)
    : json(std::move(value))
    , where(std::move(path))
{
}

// An explicit null counts as missing too, so an answer may leave a field out or send it as null
// with the same effect.
bool JsonReader::isMissing() const
{
    return json.isUndefined() || json.isNull();
}

bool JsonReader::has(const char* key) const
{
    // The object test comes first because the key operator throws on a value of another kind;
    // has() answers false there instead.
    return json.isObject() && !(*this)[key].isMissing();
}

JsonReader JsonReader::operator[](const char* key) const
{
    const std::string path = where.empty() ? std::string(key) : where + "." + key;
    // A missing parent gives a missing child rather than an error, so optional branches can be
    // chained. With "a" absent, reading text from ["a"]["b"] fails as "a.b: expected a string,
    // found missing".
    if (isMissing())
        return JsonReader(QJsonValue(QJsonValue::Undefined), path);
    if (!json.isObject())
        fail(std::string("expected an object, found ") + typeName(json));
    return JsonReader(json.toObject().value(QLatin1String(key)), path);
}

JsonReader JsonReader::operator[](qsizetype index) const
{
    const std::string path = where + "[" + std::to_string(index) + "]";
    if (!json.isArray())
        fail(std::string("expected an array, found ") + typeName(json));
    // An index past the end gives an undefined value, which the next typed read reports as
    // missing.
    return JsonReader(json.toArray().at(index), path);
}

qsizetype JsonReader::size(bool missingIsEmpty) const
{
    if (missingIsEmpty && isMissing())
        return 0;
    if (!json.isArray())
        fail(std::string("expected an array, found ") + typeName(json));
    return json.toArray().size();
}

QStringList JsonReader::keys(bool missingIsEmpty) const
{
    if (missingIsEmpty && isMissing())
        return {};
    expectObject();
    return json.toObject().keys();
}

std::int64_t JsonReader::integer(std::int64_t min, std::int64_t max) const
{
    const auto range = " from " + std::to_string(min) + " to " + std::to_string(max);
    if (!json.isDouble())
        fail(std::string("expected an integer") + range + ", found " + typeName(json));
    const double d = json.toDouble();
    // JSON numbers arrive as doubles, so 3.0 passes as the integer 3 while 3.5 is refused. The
    // bounds are inclusive.
    if (!std::isfinite(d) || std::trunc(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max))
        fail("expected an integer" + range + ", found " + QString::number(d, 'g', 17).toStdString());
    return static_cast<std::int64_t>(d);
}

bool JsonReader::boolean() const
{
    if (!json.isBool())
        fail(std::string("expected a boolean, found ") + typeName(json));
    return json.toBool();
}

std::optional<bool> JsonReader::optionalBoolean() const
{
    // Only an absent or null value gives nullopt; a present value of another type still throws.
    if (isMissing())
        return std::nullopt;
    return boolean();
}

std::string JsonReader::text() const
{
    return qtext().toStdString();
}

QString JsonReader::qtext() const
{
    if (!json.isString())
        fail(std::string("expected a string, found ") + typeName(json));
    return json.toString();
}

void JsonReader::expectObject() const
{
    if (!json.isObject())
        fail(std::string("expected an object, found ") + typeName(json));
}

// Does not return, which is why the callers convert the value right after their check without a
// branch. The root has an empty path and is called "document".
void JsonReader::fail(const std::string& what) const
{
    throw MalformedJson((where.empty() ? std::string("document") : where) + ": " + what);
}

} // namespace libbrevano::wire
