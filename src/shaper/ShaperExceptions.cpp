#include "shaper/ShaperExceptions.h"

#include "catalogue/LocalExecutables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace shaperexceptions {

QString pathKey(const QString& pathOrUrl)
{
    // The same decoding as every screen that takes dropped or picked files.
    QString path = localexecutables::localFilePath(pathOrUrl);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    if (drive.match(path).hasMatch())
        return path.toLower();
    return path;
}

std::vector<Exception> parse(const QString& text, QString& error)
{
    error.clear();
    std::vector<Exception> exceptions;
    if (text.trimmed().isEmpty())
        return exceptions;
    QJsonParseError parseError {};
    const auto document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!document.isArray()) {
        error = parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("not a list");
        return exceptions;
    }
    int skipped = 0;
    for (const auto element : document.array()) {
        const QJsonObject object = element.toObject();
        const QString path = object.value(QLatin1String("path")).toString();
        if (path.isEmpty() || pathKey(path).isEmpty()) {
            ++skipped;
            continue;
        }
        exceptions.push_back(
            { object.value(QLatin1String("name")).toString(), object.value(QLatin1String("type")).toString(), path });
    }
    if (skipped > 0)
        error = QStringLiteral("%1 entries without a local path").arg(skipped);
    return exceptions;
}

QString serialize(const std::vector<Exception>& exceptions)
{
    QJsonArray array;
    for (const auto& exception : exceptions)
        array.append(QJsonObject { { QStringLiteral("name"), exception.name },
            { QStringLiteral("type"), exception.type }, { QStringLiteral("path"), exception.path } });
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace shaperexceptions
