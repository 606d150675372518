#pragma once

// The base of the QML fakes of native singletons and context objects. A fake declares the real
// object's QML face (properties, invokables, signals, enums); its members call `record` and read
// `value`, and a test drives it through the members named "fake..." below, which no real object
// has. Read-only properties of the real object stay read-only: a test sets them with `fakeSet`,
// which also emits the property's change signal. A signal is emitted by calling it from QML, or
// with `fakeEmit` when its arguments are of a type QML cannot make.
#include <QHash>
#include <QMetaProperty>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace qmlfakes {

class RecordingFake : public QObject {
    Q_OBJECT
    // Every call in order, each {method, args}.
    Q_PROPERTY(QVariantList fakeCalls READ fakeCalls NOTIFY fakeCallsChanged)
public:
    using QObject::QObject;

    QVariantList fakeCalls() const { return calls; }
    Q_INVOKABLE int fakeCallCount(const QString& method) const;
    // The arguments of the last call of that method; an empty list when there was none.
    Q_INVOKABLE QVariantList fakeArgs(const QString& method) const;
    // What later calls of that method return (instead of the fake's default).
    Q_INVOKABLE void fakeAnswer(const QString& method, const QVariant& value);
    // Sets a property's value and emits its change signal when it changed; false for no property.
    Q_INVOKABLE bool fakeSet(const QString& property, const QVariant& value);
    // Emits the signal of that name, converting the arguments to its parameter types (a value
    // that does not convert is passed default-made); false when no signal takes that many.
    Q_INVOKABLE bool fakeEmit(const QString& signal, const QVariantList& args = {});
    // Later writes of that property from QML are refused: the value stays, no signal, as a
    // store that failed leaves it.
    Q_INVOKABLE void fakeRefuseWrites(const QString& property) { refusedWrites.insert(property); }
    // Forgets calls, answers, set values and refusals: the fake is as made.
    Q_INVOKABLE void fakeReset();

Q_SIGNALS:
    void fakeCallsChanged();

protected:
    // Records a call and gives the answer set for the method (invalid when none).
    QVariant record(const QString& method, const QVariantList& args = {});
    template <typename T> T answer(const QString& method, const QVariantList& args, T fallback)
    {
        const QVariant given = record(method, args);
        return given.isValid() ? given.value<T>() : fallback;
    }

    // A property's current value: the one set last, else the fallback.
    template <typename T> T value(const char* property, T fallback = T()) const
    {
        const auto it = values.constFind(QString::fromLatin1(property));
        return it == values.cend() ? fallback : it->value<T>();
    }
    // A write from QML: stored, and the change signal emitted when it changed (or always, for the
    // properties whose real setter signals every write); false for a refused write.
    bool store(const char* property, const QVariant& value, bool signalAlways = false);
    // Whether a test answered `method` with false (fakeAnswer), without recording a call.
    bool refused(const QString& method) const
    {
        const QVariant given = answers.value(method);
        return given.isValid() && !given.toBool();
    }
    // Whether a test refused writes of that property (fakeRefuseWrites).
    bool writeRefused(const char* property) const { return refusedWrites.contains(QString::fromLatin1(property)); }
    // A reset from QML: back to the fallback, with the change signal when that changed it.
    void forget(const char* property);

private:
    void emitChange(const QMetaProperty& property);

    QVariantList calls;
    QHash<QString, QVariant> answers;
    QHash<QString, QVariant> values;
    QSet<QString> refusedWrites;
};

} // namespace qmlfakes
