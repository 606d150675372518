#include <libbrevano/api.h>
#include <libbrevano/log.h>
#include <libbrevano/rsa.h>
#include <libbrevano/wire.h>

#include "routing.h"
#include "stopper.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace libbrevano {

StartProgress::Snapshot StartProgress::get() const
{
    std::lock_guard lock(mutex);
    return current;
}

void StartProgress::set(std::string status, int percent)
{
    std::lock_guard lock(mutex);
    current.status = std::move(status);
    current.percent = percent;
}

API::API(std::shared_ptr<boost::asio::io_context> context)
    : ioContext(context)
    , stopper(std::make_shared<detail::Stopper>(ioContext))
    , web_service(std::make_shared<WebService>(context, stopper))
    , routing(std::make_shared<detail::Routing>(ioContext, stopper))
{
}

API::~API() = default;

void API::stop()
{
    log::debug("Stopping");
    stopper->stop();
}

StopFlag API::get_stop_flag() const
{
    return stopper->flag();
}

BREVANO_CONTINENT API::get_user_continent() const
{
    return continent.load();
}

std::string API::get_access_token() const
{
    std::lock_guard lock(sessionMutex);
    return accessToken;
}

// One start: the steps in order, each ending the start with an error text that names what failed.
class API::StartRun {
public:
    StartRun(API& api, std::shared_ptr<StartupOptions> options)
        : api(api)
        , options(std::move(options))
    {
    }

    boost::asio::awaitable<Error> run()
    {
        auto& o = *options;
        const auto method = o.loginMethod.index();
        if (method == 0)
            co_return Error("No login method");
        if (method == 4)
            co_return Error("Login method is not supported");
        if (api.web_service->get_endpoints__threadsafe().empty())
            co_return Error("No web-service endpoint is configured");

        progress("Connecting to the web service", 5);
        std::string lastError;
        const auto ranked = co_await api.web_service->rank_endpoints(api.get_stop_flag(), lastError);
        if (stopped())
            co_return aborted();
        if (ranked.empty())
            co_return Error("No web service is reachable: " + lastError);
        if (o.on_webservices_pinged) {
            PingedWebServices pinged;
            for (const auto& r : ranked)
                pinged.push_back(PingedWebService { r.endpoint.host, r.endpoint.port, r.pingMs });
            o.on_webservices_pinged(pinged);
        }

        progress("Requesting the service key", 15);
        auto answer = co_await call(HTTP_GET, wire::publicKeyPath, std::string(), false);
        if (answer.error)
            co_return answer.error;
        std::shared_ptr<RsaPublicKey> key;
        try {
            const auto root = wire::JsonReader::parse(QByteArray::fromStdString(answer.body));
            Error keyError;
            key = RsaPublicKey::fromPem(root["publicKey"].text(), keyError);
            if (!key)
                root["publicKey"].fail(keyError.message());
        } catch (const wire::MalformedJson& e) {
            co_return malformed(wire::publicKeyPath, e);
        }
        if (o.callbacks.on_public_key_received)
            o.callbacks.on_public_key_received(key, o.userData);

        progress("Signing in", 25);
        std::string credential;
        if (const auto* password = std::get_if<LoginByPassword>(&o.loginMethod)) {
            std::string encrypted;
            if (auto error = key->encrypt(password->password, encrypted))
                co_return Error("Cannot encrypt the password: " + error.message());
            if (o.callbacks.on_encrypted_password_generated)
                o.callbacks.on_encrypted_password_generated(EncryptedPassword { encrypted }, o.userData);
            credential = QByteArray::fromStdString(encrypted).toBase64().toStdString();
        } else if (const auto* stored = std::get_if<LoginByStoredPassword>(&o.loginMethod)) {
            credential = QByteArray::fromStdString(stored->encryptedPassword).toBase64().toStdString();
        } else if (const auto* google = std::get_if<LoginByGoogleToken>(&o.loginMethod)) {
            credential = google->accessToken;
        } else if (const auto* session = std::get_if<LoginBySessionToken>(&o.loginMethod)) {
            credential = session->sessionToken;
        } else if (const auto* discord = std::get_if<LoginByDiscordToken>(&o.loginMethod)) {
            credential = discord->accessToken;
        }
        answer = co_await call(HTTP_POST, wire::loginPath, loginRequest(static_cast<int>(method), credential), false);
        if (answer.error)
            co_return answer.error;
        wire::AuthenticationAnswer auth;
        try {
            auth = wire::readAuthenticationAnswer(wire::JsonReader::parse(QByteArray::fromStdString(answer.body)));
        } catch (const wire::MalformedJson& e) {
            co_return malformed(wire::loginPath, e);
        }
        if (o.callbacks.on_authentication_response_received)
            o.callbacks.on_authentication_response_received(auth.view(), o.userData);
        if (!auth.error.empty())
            co_return Error("Authentication failed");
        {
            std::lock_guard lock(api.sessionMutex);
            api.accessToken = auth.accessToken;
        }
        api.continent.store(auth.continent);

        progress("Loading the network", 40);
        answer = co_await call(HTTP_GET, wire::initialDataPath, std::string(), true);
        if (answer.error)
            co_return answer.error;
        wire::InitialDataAnswer data;
        try {
            data = wire::readInitialData(wire::JsonReader::parse(QByteArray::fromStdString(answer.body)));
        } catch (const wire::MalformedJson& e) {
            co_return malformed(wire::initialDataPath, e);
        }
        {
            std::lock_guard lock(api.sessionMutex);
            api.geolocations = std::make_shared<const std::vector<wire::GeolocationRange>>(data.geolocations);
        }
        auto delivered = deliver(data);
        if (!delivered) {
            api.routing->load(detail::NetworkData::from(data, api.get_access_token(), auth.continent),
                options->on_datacenter_latencies_received);
            api.start_alert_polling();
        }
        co_return delivered;
    }

private:
    struct Answer {
        Error error;
        std::string body;
    };

    bool stopped() const { return api.stopper->stopped(); }
    static Error aborted() { return Error("Operation aborted"); }
    void progress(const char* status, int percent) { api.progress.set(status, percent); }

    static Error malformed(const char* path, const wire::MalformedJson& e)
    {
        return Error(std::string("Malformed answer to ") + path + ": " + e.what());
    }

    boost::asio::awaitable<Answer> call(int method, const char* path, std::string body, bool authorized)
    {
        auto request = std::make_shared<HttpRequest>();
        request->method = method;
        request->target = path;
        request->body = std::move(body);
        request->headers[HTTP_FIELD_ACCEPT] = "application/json";
        if (!request->body.empty())
            request->headers[HTTP_FIELD_CONTENT_TYPE] = "application/json";
        if (authorized)
            request->headers[HTTP_FIELD_AUTHORIZATION] = "Bearer " + api.get_access_token();
        Answer answer;
        BREVANO_HTTP_CODE status = 0;
        answer.error
            = co_await api.web_service->send_http_request(request, status, answer.body, api.get_stop_flag(), false);
        if (!answer.error && stopped())
            answer.error = aborted();
        if (!answer.error && status != 200) {
            std::string excerpt = answer.body.substr(0, 200);
            answer.error = Error("Web service answered HTTP " + std::to_string(status) + " to " + path
                + (excerpt.empty() ? std::string() : ": " + excerpt));
        }
        co_return answer;
    }

    std::string loginRequest(int method, const std::string& credential) const
    {
        const auto& o = *options;
        auto text = [](const std::string& s) { return QString::fromStdString(s); };
        QJsonObject body {
            { "email", text(o.email) },
            { "method", method },
            { "credential", text(credential) },
            { "hardwareId", text(o.hardwareId) },
            { "processorId", text(o.processorId) },
            { "language", text(o.language) },
            { "clientVersion", text(o.clientVersion) },
            { "osName", text(o.osName) },
            { "antivirusName", text(o.antivirusName) },
            { "firewallName", text(o.firewallName) },
            { "userAgent", text(o.userAgent) },
            { "recaptchaToken", text(o.recaptchaToken) },
            { "virtualMachine", static_cast<qint64>(o.virtualMachine) },
            { "meteredNetwork", o.meteredNetwork },
        };
        QJsonArray bridges;
        for (int id : o.restrictedBridges)
            bridges.append(id);
        body["restrictedBridges"] = bridges;
        if (o.serverBranchMode) {
            body["serverBranchMode"] = static_cast<qint64>(*o.serverBranchMode);
            QJsonArray branches;
            for (const auto& b : o.serverBranches)
                branches.append(text(b));
            body["serverBranches"] = branches;
        }
        return QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    }

    Error deliver(const wire::InitialDataAnswer& data)
    {
        const auto& o = *options;
        const auto& cb = o.callbacks;
        auto* user = o.userData;

        progress("Loading bridges", 50);
        if (cb.on_bridge_server_received)
            for (const auto& b : data.bridges)
                cb.on_bridge_server_received(b.view(), user);
        if (stopped())
            return aborted();
        progress("Loading final servers", 60);
        if (cb.on_final_server_received)
            for (const auto& f : data.finalServers)
                cb.on_final_server_received(f.view(), user);
        if (stopped())
            return aborted();
        progress("Loading datacenters", 70);
        if (cb.on_datacenter_received)
            for (const auto& d : data.datacenters)
                cb.on_datacenter_received(d.view(), user);
        if (cb.on_city_received)
            for (const auto& c : data.cities)
                cb.on_city_received(c.view(), user);
        if (cb.on_datacenter_bridges_received)
            cb.on_datacenter_bridges_received(data.datacenterBridges(), user);
        if (stopped())
            return aborted();
        progress("Loading address groups", 80);
        if (cb.on_ip_groups_received)
            cb.on_ip_groups_received(data.ipGroupMap(), user);
        progress("Loading apps", 85);
        if (cb.on_app_received)
            for (const auto& a : data.apps)
                cb.on_app_received(a, user);
        if (stopped())
            return aborted();
        progress("Loading community servers", 95);
        if (cb.on_community_server_received)
            for (const auto& s : data.communityServers)
                cb.on_community_server_received(s, user);
        if (o.on_remote_pings_received)
            o.on_remote_pings_received(data.remotePings());
        progress("Done", 100);
        return Error();
    }

    API& api;
    std::shared_ptr<StartupOptions> options;
};

boost::asio::awaitable<Error> API::start(std::shared_ptr<StartupOptions> options)
{
    // The caller owns this object through a shared pointer; holding one here keeps it alive
    // for the whole start even if the caller lets go.
    auto self = weak_from_this().lock();
    if (!options)
        co_return Error("Startup options are not defined");
    if (stopper->stopped())
        co_return Error("Operation aborted");
    {
        std::lock_guard lock(sessionMutex);
        if (startRunning)
            co_return Error("A start is already running");
        startRunning = true;
    }
    struct Running {
        API& api;
        ~Running()
        {
            std::lock_guard lock(api.sessionMutex);
            api.startRunning = false;
        }
    } running { *this };
    progress.set("Starting", 0);
    StartRun run(*this, std::move(options));
    co_return co_await run.run();
}

} // namespace libbrevano
