#pragma once

#include <QVariant>

#include <vector>

class QObject;

// The value each QML-facing property returns to when QML resets it. Many mirror a stored
// setting, and some differ from its stored default on purpose (enableHighDPI resets to true
// over a default of false; the stop hot key resets to 0 over Ctrl+Shift+Q).
struct PropertyReset {
    const char* className;
    const char* property;
    QVariant value;
};

const std::vector<PropertyReset>& propertyResets();

// The reset value of className::property; invalid when the table has none.
QVariant propertyResetValue(const char* className, const char* property);

// The body of a RESET accessor: reads the property through its getter and, only when it differs
// from `value` (bools and ints by value, texts case-sensitively), sets it through the property
// system, so the setter stores the row and signals. A reset never erases a row. True when it set.
bool resetProperty(QObject& object, const char* property, const QVariant& value);

// As above, with the reset value of the object's class (or the nearest base class in the table).
bool resetProperty(QObject& object, const char* property);
