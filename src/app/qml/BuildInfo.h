#pragma once

#include <QObject>
#include <QString>

// QML singleton "BuildInfo": the program version.
class BuildInfo : public QObject {
    Q_OBJECT
public:
    static BuildInfo* instance();
    Q_INVOKABLE QString getBrevanoVersion() const;
};
