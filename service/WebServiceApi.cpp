#include "service/WebServiceApi.h"

#include <libbrevano/json_reader.h>
#include <libbrevano/wire.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

namespace service {

using libbrevano::wire::JsonReader;
using libbrevano::wire::MalformedJson;

namespace {

HttpResponseOut json(const QJsonObject& object)
{
    return HttpResponseOut { 200, "application/json",
        QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() };
}

std::string newToken()
{
    QByteArray bytes(32, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex().toStdString();
}

QJsonObject refusal(const std::string& marker)
{
    return QJsonObject { { "authError", QString::fromStdString(marker) }, { "flags", QJsonArray { 0, 0 } },
        { "reply", QJsonObject() } };
}

} // namespace

WebServiceApi::WebServiceApi(
    std::shared_ptr<const World> world, const std::string& passwordKeyPem, Logger log, const std::string& sessionsFile)
    : world(std::move(world))
    , passwordKey(passwordKeyPem)
    , log(std::move(log))
{
    if (sessionsFile.empty())
        return;
    store.emplace(sessionsFile);
    std::string problem;
    const auto kept = store->load(problem);
    if (!problem.empty())
        say("The kept sessions do not read, so none is honoured: " + problem);
    for (const auto& entry : kept) {
        const Account* account = this->world->findAccount(entry.email);
        if (!account) {
            say("A kept session names no account of this world (" + entry.email + "): dropped");
            continue;
        }
        sessions[entry.tokenHash] = Session { account, entry.selection };
    }
    if (!kept.empty())
        say("Sessions kept in " + sessionsFile + " and honoured: " + std::to_string(sessions.size()));
}

void WebServiceApi::install(Router& router)
{
    router.set("GET", libbrevano::wire::pingPath, [](const HttpRequestIn&) { return json({ { "pong", true } }); });
    router.set("GET", libbrevano::wire::publicKeyPath, [this](const HttpRequestIn& r) { return publicKey(r); });
    router.set("POST", libbrevano::wire::loginPath, [this](const HttpRequestIn& r) { return login(r); });
    router.set("GET", libbrevano::wire::initialDataPath, [this](const HttpRequestIn& r) { return initialData(r); });
    router.set("GET", "/v2/ping_for_games_feature_data", [this](const HttpRequestIn& r) { return pingForGames(r); });
    router.set("GET", statsPath, [this](const HttpRequestIn& r) { return stats(r); });
}

void WebServiceApi::endSessions(SessionEnd how)
{
    sessionEnd.store(static_cast<int>(how));
}

void WebServiceApi::forgetSessions()
{
    std::lock_guard lock(mutex);
    sessions.clear();
    keepSessions();
}

void WebServiceApi::keepSessions()
{
    if (!store)
        return;
    std::vector<SessionStore::Entry> entries;
    for (const auto& [hash, session] : sessions)
        entries.push_back(SessionStore::Entry { hash, session.account->email, session.selection });
    try {
        store->save(entries);
    } catch (const std::runtime_error& e) {
        say(std::string("Cannot keep the sessions, which then last only while this process runs: ") + e.what());
    }
}

std::size_t WebServiceApi::sessionCount() const
{
    std::lock_guard lock(mutex);
    return sessions.size();
}

bool WebServiceApi::hasSession(const std::string& token) const
{
    if (token.empty() || sessionEnd.load() >= 0)
        return false;
    const auto hash = SessionStore::hashOf(token);
    std::lock_guard lock(mutex);
    return sessions.count(hash) != 0;
}

void WebServiceApi::say(const std::string& text) const
{
    if (log)
        log("[WebService] " + text);
}

HttpResponseOut WebServiceApi::publicKey(const HttpRequestIn&)
{
    return json({ { "publicKey", QString::fromStdString(passwordKey.publicPem()) } });
}

HttpResponseOut WebServiceApi::login(const HttpRequestIn& request)
{
    int method = 0;
    std::string email, credential, recaptcha, hwid;
    ServerSelection selection;
    try {
        const auto root = JsonReader::parse(QByteArray::fromStdString(request.body));
        root.expectObject();
        method = root["method"].number<int>();
        email = root["email"].textOr("");
        credential = root["credential"].text();
        recaptcha = root["recaptchaToken"].textOr("");
        hwid = root["hardwareId"].textOr("");
        const auto bridges = root["restrictedBridges"];
        for (qsizetype i = 0, n = bridges.size(true); i < n; ++i)
            selection.restrictedBridges.insert(bridges[i].number<int>());
        selection.branchMode = root["serverBranchMode"].optionalNumber<std::uint32_t>();
        const auto branches = root["serverBranches"];
        for (qsizetype i = 0, n = branches.size(true); i < n; ++i)
            selection.branches.insert(branches[i].text());
    } catch (const MalformedJson& e) {
        return jsonError(400, "bad_request", std::string("Malformed sign-in request: ") + e.what());
    }

    const Account* account = nullptr;
    switch (method) {
    case 1:
    case 2: {
        const auto encrypted = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(credential), QByteArray::AbortOnBase64DecodingErrors);
        const auto password = encrypted ? passwordKey.decrypt(encrypted.decoded.toStdString()) : std::nullopt;
        account = world->findAccount(email);
        if (!password || !account || account->password.empty() || *password != passwordOf(*account)) {
            say("Sign-in refused for " + email);
            // As the service refuses credentials: the code the client reads as "Login failed.".
            return json(refusal(markers::tokenNotFound));
        }
        break;
    }
    case 3:
    case 6:
        for (const auto& a : world->accounts())
            if (!credential.empty() && credential == (method == 3 ? a.googleToken : a.discordToken))
                account = &a;
        if (!account)
            return json(refusal(markers::externalTokenNotFound));
        break;
    case 5: {
        std::lock_guard lock(mutex);
        if (auto it = sessions.find(SessionStore::hashOf(credential)); it != sessions.end())
            account = it->second.account;
        for (const auto& a : world->accounts())
            if (std::find(a.sessionTokens.begin(), a.sessionTokens.end(), credential) != a.sessionTokens.end())
                account = &a;
        if (!account)
            return json(refusal(markers::tokenNotFound));
        break;
    }
    default: return jsonError(400, "bad_request", "Unsupported login method " + std::to_string(method));
    }

    if (!account->authError.empty())
        return json(refusal(account->authError));
    if (!account->recaptchaAnswer.empty() && recaptcha.empty())
        return json(refusal(markers::recaptchaRequired));
    if (!account->recaptchaAnswer.empty() && recaptcha != account->recaptchaAnswer)
        return json(refusal(markers::recaptchaInvalid));
    if (account->twoFactor && !state.isTrusted(account->email, hwid)) {
        state.openChallenge(account->email, hwid);
        return json(refusal(markers::twoFactorRequired));
    }

    const std::string token = newToken();
    {
        std::lock_guard lock(mutex);
        sessions[SessionStore::hashOf(token)] = Session { account, selection };
        // Kept before the client has the token: a service ended once it answered still knows it.
        keepSessions();
    }
    say("Signed in " + account->email);
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    QJsonObject reply {
        { "token", text(token) },
        { "requirePasswordChange", account->requirePasswordChange },
        { "user",
            QJsonObject { { "id", static_cast<qint64>(account->userId) }, { "email", text(account->email) },
                { "affiliateId", account->affiliateId }, { "clientId", account->clientId } } },
    };
    QJsonObject answer {
        { "authError", "" },
        { "flags", QJsonArray { 1, 0 } },
        { "reply", reply },
        { "userId", static_cast<qint64>(account->userId) },
        { "sessionId", QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { "replyNumber", 0 },
        { "replyOption", false },
        { "email", text(account->email) },
        { "location", account->location },
        { "accessToken", text(token) },
    };
    if (account->continent)
        answer["continent"] = QString::fromLatin1(libbrevano::wire::continentCode(account->continent));
    if (account->ispContract)
        answer["ispContract"] = QJsonObject { { "name", text(account->ispContract->first) },
            { "imageUrl", text(account->ispContract->second) } };
    if (account->pingRule)
        answer["pingRule"] = *account->pingRule;
    return json(answer);
}

const Account* WebServiceApi::signedInAccount(const HttpRequestIn& request) const
{
    HttpResponseOut refused;
    const auto session = authorize(request, refused);
    return session ? session->account : nullptr;
}

std::string WebServiceApi::passwordOf(const Account& account) const
{
    return state.changedPassword(account.email).value_or(account.password);
}

std::optional<WebServiceApi::Session> WebServiceApi::authorize(
    const HttpRequestIn& request, HttpResponseOut& refusal) const
{
    const std::string header = request.header("authorization");
    const std::string prefix = "Bearer ";
    if (const int end = sessionEnd.load(); end >= 0) {
        refusal = jsonError(401, end == 0 ? "authentication_expired" : "password_expired", "The session has ended");
        return std::nullopt;
    }
    if (header.rfind(prefix, 0) == 0) {
        const auto hash = SessionStore::hashOf(header.substr(prefix.size()));
        std::lock_guard lock(mutex);
        if (auto it = sessions.find(hash); it != sessions.end())
            return it->second;
    }
    refusal = jsonError(401, "authentication_expired", "Unknown or missing session token");
    return std::nullopt;
}

HttpResponseOut WebServiceApi::initialData(const HttpRequestIn& request)
{
    HttpResponseOut refused;
    const auto session = authorize(request, refused);
    if (!session)
        return refused;
    return json(world->initialData(session->selection));
}

HttpResponseOut WebServiceApi::pingForGames(const HttpRequestIn& request)
{
    HttpResponseOut refused;
    if (!authorize(request, refused))
        return refused;
    return json(world->pingForGames());
}

HttpResponseOut WebServiceApi::stats(const HttpRequestIn& request)
{
    if (request.header("x-access-token") != statsAccessToken)
        return jsonError(403, "forbidden", "Missing or wrong statistics access token");
    return json({ { "users", static_cast<qint64>(world->accounts().size()) },
        { "games", static_cast<qint64>(world->servers().apps.size()) },
        { "bridges", static_cast<qint64>(world->network().bridges.size()) } });
}

} // namespace service
