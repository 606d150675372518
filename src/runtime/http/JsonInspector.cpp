/*
 * Walks parsed JSON along key paths and collects a text for each mismatch. The constructor parses
 * the root, requirePath chooses the container that later checks start from, and the require
 * methods hand their paths to checkRequired or checkIfPresent, which spread a check over array
 * elements and leave the single comparison to checkValue. The error list is shared by the whole
 * chain, and requireOrNull relies on its length to take back texts of a check that turned out not
 * to matter.
 */
#include "runtime/http/JsonInspector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

const QString rootNotContainer = QStringLiteral("[JsonInspector] Root is neither an object nor an array");

bool isContainer(const QJsonValue& value)
{
    return value.isObject() || value.isArray();
}

} // namespace

JsonInspector::JsonInspector(const QByteArray& json)
    : source(json)
    , currentValue(QJsonValue::Null)
{
    // currentValue is Null until here and stays so when parsing fails, which is how parseRoot
    // notices the failure.
    parseRoot();
}

JsonInspector& JsonInspector::parseRoot()
{
    // A parse error shows as a root that is no container.
    const QJsonDocument document = QJsonDocument::fromJson(source);
    if (document.isObject())
        currentValue = document.object();
    else if (document.isArray())
        currentValue = document.array();
    if (!isContainer(currentValue))
        errorList.append(rootNotContainer);
    return *this;
}

// The path counts from the root, not from where an earlier call moved to, so the source is parsed
// again first. If a key is missing or the target is a plain value, the checks go on from the root.
JsonInspector& JsonInspector::requirePath(const QStringList& path)
{
    // Cleared first because parseRoot leaves the value alone when the source holds no container.
    currentValue = QJsonValue(QJsonValue::Null);
    parseRoot();
    const QJsonValue root = currentValue;
    if (path.isEmpty()) {
        currentPath.clear();
        return *this;
    }
    QJsonValue value = root;
    for (const auto& key : path) {
        if (!value.isObject() || !value.toObject().contains(key)) {
            errorList.append(QStringLiteral("[JsonInspector] Missing key %1 in path %2").arg(key, path.join('/')));
            return *this;
        }
        value = value.toObject().value(key);
    }
    if (isContainer(value)) {
        currentValue = value;
        currentPath = path.join('/');
    } else {
        errorList.append(
            QStringLiteral("[JsonInspector] Type is neither an object nor an array, in path : %1").arg(path.join('/')));
    }
    return *this;
}

// An empty path tests the current container itself, even when it is an array; a path with keys is
// tested inside each element of an array.
JsonInspector& JsonInspector::requireType(const QStringList& path, QJsonValue::Type type)
{
    if (!isContainer(currentValue))
        errorList.append(rootNotContainer);
    else if (!path.isEmpty())
        checkRequired(path, type);
    else if (currentValue.type() != type)
        errorList.append(QStringLiteral("[JsonInspector] Root type is %1, but expected %2")
                             .arg(typeName(currentValue.type()), typeName(type)));
    return *this;
}

JsonInspector& JsonInspector::requireNumberOrNull(const QStringList& path)
{
    return requireOrNull(path, QJsonValue::Double, true);
}

JsonInspector& JsonInspector::requireStringOrNull(const QStringList& path)
{
    return requireOrNull(path, QJsonValue::String, true);
}

JsonInspector& JsonInspector::requireObjectOrNull(const QStringList& path)
{
    return requireOrNull(path, QJsonValue::Object, false);
}

// Runs both checks and, if either passes, cuts the error list back to its earlier length. For
// {"a": null} and String, the first check adds a type text, the null check passes, and the text is
// removed. When both fail, the texts of both stay.
JsonInspector& JsonInspector::requireOrNull(const QStringList& path, QJsonValue::Type type, bool nullMayBeMissing)
{
    const auto before = errorList.size();
    const bool typeOk = checkRequired(path, type);
    const bool nullOk
        = nullMayBeMissing ? checkIfPresent(path, QJsonValue::Null) : checkRequired(path, QJsonValue::Null);
    if (typeOk || nullOk)
        errorList.resize(before);
    return *this;
}

bool JsonInspector::checkRequired(const QStringList& path, QJsonValue::Type type)
{
    if (!currentValue.isArray())
        return checkValue(currentValue, path, type);
    bool ok = true;
    const QJsonArray array = currentValue.toArray();
    // Goes on after a failure, so every bad element is listed. For [{"id":1},{"id":"x"}] and
    // Double, element 0 passes and element 1 adds a type text followed by its index.
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!checkValue(array.at(i), path, type)) {
            appendArrayIndex(i);
            ok = false;
        }
    }
    return ok;
}

bool JsonInspector::checkIfPresent(const QStringList& path, QJsonValue::Type type)
{
    // Only a one-key path may lack its key; with a longer one, a missing key at any level is an
    // error.
    if (path.size() != 1)
        return checkRequired(path, type);
    const QString& key = path.first();
    // A current value that is not an object passes here as well; a root that is no container has
    // already been reported by parseRoot.
    if (!currentValue.isArray()) {
        if (currentValue.isObject() && currentValue.toObject().contains(key))
            return checkValue(currentValue, path, type);
        return true;
    }
    bool ok = true;
    const QJsonArray array = currentValue.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject() || !element.toObject().contains(key))
            continue;
        if (!checkValue(element, path, type)) {
            appendArrayIndex(i);
            ok = false;
        }
    }
    return ok;
}

bool JsonInspector::checkValue(const QJsonValue& value, const QStringList& path, QJsonValue::Type type)
{
    QJsonValue reached = value;
    for (const auto& key : path) {
        // Asked through contains, so that a missing key is told apart from a key whose value is
        // null. The latter goes on to the type comparison.
        if (!reached.isObject() || !reached.toObject().contains(key)) {
            errorList.append(QStringLiteral("[JsonInspector] Missing key %1, in path %2").arg(key, fullPath(path)));
            return false;
        }
        reached = reached.toObject().value(key);
    }
    if (reached.type() != type) {
        errorList.append(QStringLiteral("[JsonInspector] Type in path %1 is %2, but expected %3")
                             .arg(fullPath(path), typeName(reached.type()), typeName(type)));
        return false;
    }
    return true;
}

QString JsonInspector::fullPath(const QStringList& path) const
{
    // At the root currentPath is empty and the text begins with a slash: "/id". After moving to
    // data/items it is "data/items/id".
    return currentPath + '/' + path.join('/');
}

void JsonInspector::appendArrayIndex(qsizetype index)
{
    // Follows the text checkValue has just added, which does not say which element failed; the
    // index counts from zero.
    errorList.append(QStringLiteral("[JsonInspector] In array %1 index: %2").arg(currentPath).arg(index));
}

QString JsonInspector::typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null: return QStringLiteral("Null");
    case QJsonValue::Bool: return QStringLiteral("Bool");
    case QJsonValue::Double: return QStringLiteral("Number");
    case QJsonValue::String: return QStringLiteral("String");
    case QJsonValue::Array: return QStringLiteral("Array");
    case QJsonValue::Object: return QStringLiteral("Object");
    case QJsonValue::Undefined: return QStringLiteral("Undefined");
    }
    return QStringLiteral("Unknown");
}

std::int32_t JsonInspector::wholeNumber(const QJsonValue& value, std::int32_t fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The range is tested before the cast, as converting a double outside it is undefined
    // behaviour. So 3.0 gives 3, while 3.5 and 2147483648 give the fallback.
    if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(number);
}
