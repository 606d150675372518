/*
 * Hands QML the build's version text through one object that is never deleted.
 */
#include "app/qml/BuildInfo.h"

#include "app/core/Version.h"

BuildInfo* BuildInfo::instance()
{
    static BuildInfo* info = new BuildInfo;
    return info;
}

QString BuildInfo::getBrevanoVersion() const
{
    return QString::fromLatin1(build::version);
}
