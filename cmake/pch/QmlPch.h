// The QML engine's headers that the QML compiler's output, each module's cache loader and the
// compiled QML modules read: compiled once and shared by those modules (see brevano_qml_compiled).
#pragma once

#include <QtCore/qdatetime.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#include <QtQml/qjsengine.h>
#include <QtQml/qjsprimitivevalue.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlprivate.h>
