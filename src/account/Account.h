#pragma once

#include <libbrevano/types.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The internet provider's contract with the service.
struct IspContract {
    bool updated = false; // the name differs from the one this machine remembered
    QString name;
    QString imageUrl;
};

// The user of the current session. Made anew by every sign-in attempt, filled when it
// succeeds; held through shared pointers and read and written on the GUI thread only.
class Account {
public:
    std::int32_t userId = 0;
    QString email;
    std::string hardwareId;
    std::int32_t affiliateId = 0;
    std::int32_t clientId = 0;
    bool requirePasswordChange = false;
    QString ip;
    QString region;
    QString countryCode;
    QString country;
    QString city;
    QString asn;
    QString isp;
    QString token;
    BREVANO_CONTINENT continent = 0;
    std::optional<IspContract> ispContract;

    // Applies the raw sign-in reply (JSON text): "user"."affiliateId" and "user"."clientId"
    // (whole numbers, else 0), top-level "token" (text, else empty) and "requirePasswordChange"
    // (boolean, else false). All four are assigned every time; an empty text changes nothing.
    // A reply that is not JSON reads as one without keys. The sign-in's initial data calls this
    // with its reply text.
    void updateFromReply(const QString& replyJson);

    // Copies the seven location texts of a finished public-address lookup, empty ones included.
    template <class Lookup> void updateLocation(const Lookup& info)
    {
        ip = info.ip;
        region = info.region;
        countryCode = info.countryCode;
        country = info.country;
        city = info.city;
        asn = info.asn;
        isp = info.isp;
    }
};
