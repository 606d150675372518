/*
 * Keeps a list of timed scripts in memory, serves it as JSON to signed-in callers and records how
 * far each says it has read. The list grows from two sides: push appends directly, and the GET
 * handler first takes new entries from the alerts file, so that file is looked at only when a
 * client asks. One mutex covers the lists, the path and the position in the file. The handlers
 * registered by install hold this object by pointer, so it has to outlive the router's use of
 * them.
 */
#include "service/AlertsApi.h"

#include "service/Http.h"
#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <utility>

namespace service {

AlertsApi::AlertsApi(const WebServiceApi& webService, std::function<void(const std::string&)> log)
    : webService(webService)
    , log(std::move(log))
{
}

void AlertsApi::push(std::int64_t time, std::string script)
{
    {
        // The inner block releases the mutex before the log callback runs. takeFromFile logs with
        // the mutex held, so a callback must not call back into this class.
        std::lock_guard lock(mutex);
        alerts.push_back({ time, std::move(script) });
    }
    if (log)
        log("alert pushed for time " + std::to_string(time));
}

void AlertsApi::readFrom(std::string path)
{
    std::lock_guard lock(mutex);
    filePath = std::move(path);
}

void AlertsApi::takeFromFile()
{
    if (filePath.empty())
        return;
    QFile file(QString::fromStdString(filePath));
    // No file yet is an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parsed);
    std::string error;
    // A failed parse gives a null document, which is no array either, so broken JSON and valid
    // JSON of another shape both end here.
    if (!document.isArray())
        error = parsed.error != QJsonParseError::NoError ? parsed.errorString().toStdString() : "not a list";
    const QJsonArray list = document.array();
    // Resumes after the entries earlier calls took: with 2 taken and 5 in the file, i runs over 2,
    // 3 and 4. Later edits to the first two are not seen.
    for (auto i = static_cast<qsizetype>(takenFromFile); error.empty() && i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        const QJsonValue time = entry.value("time");
        const QJsonValue script = entry.value("script");
        // toInteger(-1) gives -1 for a number that is not whole, so 1.5 is refused together with
        // negative times.
        if (!time.isDouble() || time.toInteger(-1) < 0 || !script.isString()) {
            error = "entry " + std::to_string(i) + " is no {\"time\": <seconds>, \"script\": <text>}";
            break;
        }
        alerts.push_back({ time.toInteger(), script.toString().toStdString() });
        // Moved on entry by entry, so a bad entry at index 3 leaves 3 here and the next request
        // tries that one again.
        takenFromFile = static_cast<std::size_t>(i) + 1;
        if (log)
            log("alert taken from the alerts file for time " + std::to_string(time.toInteger()));
    }
    // This runs on every authorised GET, so an unchanged error is logged once. A clean pass
    // empties lastFileError, and the same error coming back later is logged anew.
    if (!error.empty() && error != lastFileError && log)
        log("alerts file " + filePath + ": " + error);
    lastFileError = error;
}

std::vector<AlertsApi::ReadMark> AlertsApi::readMarks() const
{
    std::lock_guard lock(mutex);
    return marks;
}

void AlertsApi::install(Router& router)
{
    router.set("GET", alertsPath, [this](const HttpRequestIn& request) {
        if (!webService.signedInAccount(request))
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        QJsonArray list;
        {
            std::lock_guard lock(mutex);
            takeFromFile();
            for (const auto& alert : alerts)
                list.append(QJsonObject {
                    { "time", static_cast<qint64>(alert.time) },
                    { "script", QString::fromStdString(alert.script) },
                });
        }
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString() };
    });
    router.set("POST", readPath, [this](const HttpRequestIn& request) {
        const Account* account = webService.signedInAccount(request);
        if (!account)
            return jsonError(401, "authentication_expired", "Unknown or missing session token");
        // A body that is not JSON, or not an object, yields an undefined value here and so falls
        // into the 400 below.
        const QJsonValue time = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value("time");
        if (!time.isDouble())
            return jsonError(400, "bad_request", "Expected {\"time\": <seconds>}");
        {
            std::lock_guard lock(mutex);
            // Marks are appended, not replaced: an account that reports twice has two entries, in
            // the order they came.
            marks.push_back({ account->email, time.toInteger() });
        }
        if (log)
            log("alerts read up to " + std::to_string(time.toInteger()));
        return HttpResponseOut { 200, "application/json", "{}" };
    });
}

} // namespace service
