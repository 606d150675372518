#include "account/ProfileController.h"

#include "account/Account.h"
#include "account/AccountContext.h"
#include "app/log/Log.h"
#include "runtime/http/IpInfo.h"

ProfileController::ProfileController(QObject* parent)
    : ProfileController(AccountContext::current(), parent)
{
}

ProfileController::ProfileController(AccountContext& application, QObject* parent)
    : QObject(parent)
    , application(application)
    , account(application.account())
{
    qRegisterMetaType<QNetworkInformation::Reachability>();
    qRegisterMetaType<QNetworkInformation::TransportMedium>();
    application.connectProfile(*this);
    watchNetworkInformation();
}

QString ProfileController::country() const
{
    return account ? account->countryCode : QString();
}

QString ProfileController::countryName() const
{
    return account ? account->country : QString();
}

QString ProfileController::internetProvider() const
{
    return account ? account->isp : QString();
}

QString ProfileController::ipAddress() const
{
    return account ? account->ip : QString();
}

QString ProfileController::email() const
{
    return account ? account->email : QString();
}

bool ProfileController::passwordChangeRequired() const
{
    return account && account->requirePasswordChange;
}

QString ProfileController::userId() const
{
    return account ? QString::number(account->userId) : QString();
}

bool ProfileController::ispContractUpdated() const
{
    return account && account->ispContract && account->ispContract->updated;
}

QString ProfileController::ispContractName() const
{
    return account && account->ispContract ? account->ispContract->name : QString();
}

QString ProfileController::ispContractImageUrl() const
{
    return account && account->ispContract ? account->ispContract->imageUrl : QString();
}

QString ProfileController::affiliateId() const
{
    return QString::number(account ? account->affiliateId : 0);
}

QString ProfileController::clientId() const
{
    return QString::number(account ? account->clientId : 0);
}

void ProfileController::setIspContractUpdated(bool value)
{
    if (!account || !account->ispContract || account->ispContract->updated == value)
        return;
    account->ispContract->updated = value;
    Q_EMIT ispContractUpdatedChanged(value);
}

void ProfileController::onLoggedIn()
{
    account = application.account();
    if (account)
        updateAccountInfo();
}

void ProfileController::onLogout()
{
    account.reset();
}

void ProfileController::updateAccountInfo()
{
    if (!account)
        return;
    LOG(debug, "[Profile] Update account info");
    Q_EMIT emailChanged(email());
    Q_EMIT passwordChangeRequiredChanged(passwordChangeRequired());
    Q_EMIT userIdChanged(userId());
    Q_EMIT affiliateIdChanged(affiliateId());
    Q_EMIT clientIdChanged(clientId());
    Q_EMIT ispContractUpdatedChanged(ispContractUpdated());
    Q_EMIT ispContractNameChanged(ispContractName());
    Q_EMIT ispContractImageUrlChanged(ispContractImageUrl());
    Q_EMIT ipAddressChanged(ipAddress());
    Q_EMIT locationChanged();
}

void ProfileController::requestIpInfo()
{
    auto* lookup = IpInfo::create(this, QHostAddress());
    if (!lookup)
        return;
    connect(lookup, &IpInfo::finished, this, [this, lookup](bool success) {
        if (success && account) {
            account->updateLocation(*lookup);
            updateAccountInfo();
        }
        lookup->deleteLater();
    });
}

void ProfileController::onReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    if (reachability == QNetworkInformation::Reachability::Online)
        requestIpInfo();
}

void ProfileController::onTransportMediumChanged(QNetworkInformation::TransportMedium)
{
    requestIpInfo();
}

void ProfileController::watchNetworkInformation()
{
    auto* information = application.networkInformation();
    if (!information) {
        LOG(warning, "[ProfileController] QNetworkInformation instance is null");
        return;
    }
    connect(information, &QNetworkInformation::reachabilityChanged, this, &ProfileController::onReachabilityChanged);
    connect(
        information, &QNetworkInformation::transportMediumChanged, this, &ProfileController::onTransportMediumChanged);
    requestIpInfo();
}
