#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Account;
class AccountContext;

// The signed-in user's account as the profile and the other screens read it. Holds no data of
// its own: every property reads the application's current Account at the time of the call. It
// re-announces the account when a sign-in completes and refreshes the public address and location
// whenever the machine comes online or its network medium changes. A QML singleton of the module
// "brevano", made by the engine; GUI thread only.
//
// `country`, `countryName` and `internetProvider` announce themselves with `locationChanged`
// after a sign-in and after every successful lookup, so that the screens never show a location
// the account no longer holds.
class ProfileController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString country READ country NOTIFY locationChanged)
    Q_PROPERTY(QString countryName READ countryName NOTIFY locationChanged)
    Q_PROPERTY(QString internetProvider READ internetProvider NOTIFY locationChanged)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(bool passwordChangeRequired READ passwordChangeRequired NOTIFY passwordChangeRequiredChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(
        bool ispContractUpdated READ ispContractUpdated WRITE setIspContractUpdated NOTIFY ispContractUpdatedChanged)
    Q_PROPERTY(QString ispContractName READ ispContractName NOTIFY ispContractNameChanged)
    Q_PROPERTY(QString ispContractImageUrl READ ispContractImageUrl NOTIFY ispContractImageUrlChanged)
    Q_PROPERTY(QString affiliateId READ affiliateId NOTIFY affiliateIdChanged)
    Q_PROPERTY(QString clientId READ clientId NOTIFY clientIdChanged)

public:
    // With the installed AccountContext (the QML engine's way).
    explicit ProfileController(QObject* parent = nullptr);
    ProfileController(AccountContext& application, QObject* parent);

    QString country() const;
    QString countryName() const;
    QString internetProvider() const;
    QString ipAddress() const;
    QString email() const;
    bool passwordChangeRequired() const;
    QString userId() const;
    bool ispContractUpdated() const;
    QString ispContractName() const;
    QString ispContractImageUrl() const;
    QString affiliateId() const;
    QString clientId() const;

    void setIspContractUpdated(bool value);

    // The application's events, as AccountContext::connectProfile connects them.
    void onLoggedIn();
    void onLogout();
    void onReachabilityChanged(QNetworkInformation::Reachability reachability);
    void onTransportMediumChanged(QNetworkInformation::TransportMedium medium);

    // Starts one public-address lookup; each one that succeeds updates the account.
    void requestIpInfo();

Q_SIGNALS:
    void emailChanged(QString value);
    void passwordChangeRequiredChanged(bool value);
    void userIdChanged(QString value);
    void affiliateIdChanged(QString value);
    void clientIdChanged(QString value);
    void ispContractUpdatedChanged(bool value);
    void ispContractNameChanged(QString value);
    void ispContractImageUrlChanged(QString value);
    void ipAddressChanged(QString ip);
    void locationChanged();

private:
    void updateAccountInfo();
    void watchNetworkInformation();

    AccountContext& application;
    std::shared_ptr<Account> account;
};
