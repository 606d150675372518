#pragma once

// The QML singleton `ProfileController`: the signed-in account and its internet provider.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeProfileController : public RecordingFake {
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
    using RecordingFake::RecordingFake;

    QString country() const { return value<QString>("country"); }
    QString countryName() const { return value<QString>("countryName"); }
    QString internetProvider() const { return value<QString>("internetProvider"); }
    QString ipAddress() const { return value<QString>("ipAddress"); }
    QString email() const { return value<QString>("email"); }
    bool passwordChangeRequired() const { return value<bool>("passwordChangeRequired"); }
    QString userId() const { return value<QString>("userId"); }
    bool ispContractUpdated() const { return value<bool>("ispContractUpdated"); }
    QString ispContractName() const { return value<QString>("ispContractName"); }
    QString ispContractImageUrl() const { return value<QString>("ispContractImageUrl"); }
    QString affiliateId() const { return value<QString>("affiliateId"); }
    QString clientId() const { return value<QString>("clientId"); }

    void setIspContractUpdated(bool value) { store("ispContractUpdated", QVariant::fromValue(value)); }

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
};

} // namespace qmlfakes
