#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkReply;
class WebServiceContext;
class WsNetworkAccessManager;

// Completes a sign-in that the service refused until the machine is trusted: sends the typed
// code (trust) or asks for a new one (resend) to the web service and turns the JSON answer
// {"success": bool, "error_code": text} into a success flag and an error.
//
// One request at a time. A second request of the same kind while one is in flight is dropped
// with a warning: the request in flight answers for both. A request of the other kind is
// answered at once (from the event loop) with InternalError, so a screen never waits for an
// answer that will not come. GUI thread only.
class Remote2FAService : public QObject {
    Q_OBJECT
public:
    enum TwoFAError {
        None = 0,
        CodeInvalid = 1,
        ChallengeExpired = 2,
        OnCooldown = 3,
        SendFailed = 4,
        InternalError = 5,
        Unknown = 6,
    };
    Q_ENUM(TwoFAError)

    static constexpr const char* trustPath = "/v1/auth/2fa/trust";
    static constexpr const char* resendPath = "/v1/auth/2fa/resend";

    // With a null context the installed WebServiceContext gives the endpoints.
    explicit Remote2FAService(QObject* parent = nullptr, WebServiceContext* context = nullptr);

    void trust(const QString& email, const QString& hwid, const QString& code);
    void resend(const QString& email, const QString& hwid);
    bool isBusy() const { return pending != 0; }

    struct Result {
        bool success = false;
        TwoFAError error = InternalError;
        bool malformed = false;
    };
    // The answer's meaning; a body that is not an object with a bool "success" is malformed.
    static Result parseReply(const QByteArray& body);

Q_SIGNALS:
    void trustResult(bool success, Remote2FAService::TwoFAError error);
    void resendResult(bool success, Remote2FAService::TwoFAError error);

private:
    void sendRequest(const char* path, const QByteArray& body, int kind);
    void onFinished(QNetworkReply* reply);
    void answer(int kind, bool success, TwoFAError error);

    WebServiceContext* context;
    WsNetworkAccessManager* manager = nullptr;
    int pending = 0; // 0 none, 1 trust, 2 resend
};
