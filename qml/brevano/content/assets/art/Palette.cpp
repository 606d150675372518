#include "Palette.h"

#include <QHash>

namespace artwork::palette {

QColor named(const QString& name)
{
    static const QHash<QString, QColor> names {
        { QStringLiteral("background"), background },
        { QStringLiteral("surface"), surface },
        { QStringLiteral("surface-high"), surfaceHigh },
        { QStringLiteral("surface-highest"), surfaceHighest },
        { QStringLiteral("outline"), outline },
        { QStringLiteral("muted"), muted },
        { QStringLiteral("text"), text },
        { QStringLiteral("brand"), brand },
        { QStringLiteral("brand-deep"), brandDeep },
        { QStringLiteral("success"), success },
        { QStringLiteral("info"), info },
        { QStringLiteral("warning"), warning },
        { QStringLiteral("caution"), caution },
    };
    const auto found = names.find(name);
    if (found != names.end())
        return *found;
    return QColor(name);
}

} // namespace artwork::palette
