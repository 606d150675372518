#include "support/qml/RecordingFake.h"

#include <QJSValue>
#include <QJsonArray>
#include <QMetaMethod>
#include <QMetaProperty>

#include <vector>

namespace qmlfakes {

namespace {

// The argument converted to the parameter's type, or a default-made value of that type.
QVariant recordingFakeArgument(const QVariant& given, QMetaType type)
{
    if (type.id() == QMetaType::QVariant)
        return QVariant::fromValue(given);
    QVariant converted = given;
    // A script array (a test's list of records) arrives as a script value.
    if (converted.metaType() == QMetaType::fromType<QJSValue>())
        converted = converted.value<QJSValue>().toVariant();
    if (type == QMetaType::fromType<QJsonArray>() && converted.canConvert<QVariantList>())
        return QVariant::fromValue(QJsonArray::fromVariantList(converted.toList()));
    if (converted.metaType() == type || converted.convert(type))
        return converted;
    return QVariant(type);
}

bool recordingFakeInvoke(QObject* object, const QMetaMethod& method, const QVariantList& args)
{
    if (method.parameterCount() != args.size() || args.size() > 10)
        return false;
    std::vector<QVariant> held;
    held.reserve(args.size());
    // The arguments point into these: the type names live as long as the values.
    std::vector<QByteArray> typeNames;
    typeNames.reserve(args.size());
    QGenericArgument arguments[10];
    for (int i = 0; i < args.size(); ++i) {
        held.push_back(recordingFakeArgument(args[i], method.parameterMetaType(i)));
        typeNames.push_back(method.parameterTypeName(i));
        arguments[i] = QGenericArgument(typeNames.back().constData(), held.back().constData());
    }
    return method.invoke(object, Qt::DirectConnection, arguments[0], arguments[1], arguments[2], arguments[3],
        arguments[4], arguments[5], arguments[6], arguments[7], arguments[8], arguments[9]);
}

} // namespace

int RecordingFake::fakeCallCount(const QString& method) const
{
    int count = 0;
    for (const QVariant& call : calls)
        count += call.toMap().value(QStringLiteral("method")).toString() == method;
    return count;
}

QVariantList RecordingFake::fakeArgs(const QString& method) const
{
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        const QVariantMap call = it->toMap();
        if (call.value(QStringLiteral("method")).toString() == method)
            return call.value(QStringLiteral("args")).toList();
    }
    return {};
}

void RecordingFake::fakeAnswer(const QString& method, const QVariant& value)
{
    answers.insert(method, value);
}

bool RecordingFake::fakeSet(const QString& property, const QVariant& value)
{
    // Only the fake's own properties: not the recording members.
    const int index = metaObject()->indexOfProperty(property.toLatin1().constData());
    if (index < RecordingFake::staticMetaObject.propertyCount())
        return false;
    store(metaObject()->property(index).name(), value);
    return true;
}

bool RecordingFake::fakeEmit(const QString& signal, const QVariantList& args)
{
    const QMetaObject* meta = metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == signal.toLatin1()
            && method.parameterCount() == args.size())
            return recordingFakeInvoke(this, method, args);
    }
    return false;
}

void RecordingFake::fakeReset()
{
    calls.clear();
    answers.clear();
    refusedWrites.clear();
    const QStringList names = values.keys();
    for (const QString& name : names) {
        const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
        const QMetaProperty property = metaObject()->property(index);
        const QVariant before = property.read(this);
        values.remove(name);
        if (property.read(this) != before)
            emitChange(property);
    }
    Q_EMIT fakeCallsChanged();
}

QVariant RecordingFake::record(const QString& method, const QVariantList& args)
{
    calls.append(QVariantMap { { QStringLiteral("method"), method }, { QStringLiteral("args"), args } });
    Q_EMIT fakeCallsChanged();
    return answers.value(method);
}

bool RecordingFake::store(const char* property, const QVariant& value, bool signalAlways)
{
    const QString name = QString::fromLatin1(property);
    if (refusedWrites.contains(name))
        return false;
    const int index = metaObject()->indexOfProperty(property);
    const QMetaProperty found = metaObject()->property(index);
    const QVariant before = found.read(this);
    values.insert(name, recordingFakeArgument(value, found.metaType()));
    if (before != found.read(this) || signalAlways)
        emitChange(found);
    return true;
}

void RecordingFake::forget(const char* property)
{
    const QMetaProperty found = metaObject()->property(metaObject()->indexOfProperty(property));
    const QVariant before = found.read(this);
    values.remove(QString::fromLatin1(property));
    if (before != found.read(this))
        emitChange(found);
}

void RecordingFake::emitChange(const QMetaProperty& property)
{
    if (!property.hasNotifySignal())
        return;
    const QMetaMethod notify = property.notifySignal();
    if (notify.parameterCount() == 0)
        notify.invoke(this, Qt::DirectConnection);
    else
        recordingFakeInvoke(this, notify, { property.read(this) });
}

} // namespace qmlfakes
