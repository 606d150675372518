/*
 * Turns a web service answer with status 401 or 403 into a warning in the log and a call to the
 * handler the host registered. The handlers sit in global atomics that start out null, and
 * notifySessionEvents picks one by the error field of the answer's JSON body.
 */
#include <libbrevano/callbacks.h>
#include <libbrevano/log.h>

#include "stopper.h"

#include <QJsonDocument>
#include <QJsonObject>

std::atomic<brevano_alert_callback> brevano_webservice_on_alert_received { nullptr };
std::atomic<brevano_event_callback> brevano_webservice_on_authentication_expired { nullptr };
std::atomic<brevano_event_callback> brevano_webservice_on_password_expired { nullptr };

namespace libbrevano::detail {

void notifySessionEvents(unsigned status, const std::string& body)
{
    if (status != 401 && status != 403)
        return;
    // A body that is not a JSON object gives an empty error here, which matches neither name, so
    // nothing is reported.
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    const QString error = doc.object().value(QLatin1String("error")).toString();
    if (error == QLatin1String("authentication_expired")) {
        log::warning("Web service: authentication expired");
        // Loaded once, so the pointer tested is the pointer called even if another thread replaces
        // it meanwhile.
        if (auto callback = brevano_webservice_on_authentication_expired.load())
            callback();
    } else if (error == QLatin1String("password_expired")) {
        log::warning("Web service: password expired");
        if (auto callback = brevano_webservice_on_password_expired.load())
            callback();
    }
}

} // namespace libbrevano::detail
