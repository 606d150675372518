// The controller's stored properties, the UI language and the remote texts.
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppControllerStore.h"

#include "analytics/RemoteBanners.h"
#include "app/language/Languages.h"
#include "app/log/Log.h"
#include "app/services/RemoteSurveys.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/CatalogueSessionQmlContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>

DiskStorage* appControllerStore()
{
    return CatalogueQmlContext::current().storage();
}

namespace {

template <class Group> QVariant read(Group DiskStorage::*group, StorageSetting Group::*setting)
{
    auto* settings = appControllerStore();
    return settings ? ((settings->*group).*setting).read() : QVariant();
}

// False when there is no store or it refused the value.
template <class Group>
[[nodiscard]] bool write(Group DiskStorage::*group, StorageSetting Group::*setting, const QVariant& value)
{
    auto* settings = appControllerStore();
    return settings && ((settings->*group).*setting).write(value);
}

} // namespace

bool AppController::betaSurveyShown() const
{
    return read(&DiskStorage::state, &StateSettings::betaSurveyShown).toBool();
}

void AppController::setBetaSurveyShown(bool val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::betaSurveyShown, val));
    Q_EMIT betaSurveyShownChanged(betaSurveyShown());
}

void AppController::resetBetaSurveyShown()
{
    if (betaSurveyShown())
        setProperty("betaSurveyShown", false);
}

int AppController::applicationWindowSize() const
{
    const QVariant value = read(&DiskStorage::general, &GeneralSettings::windowSize);
    return value.isValid() ? value.toInt() : -1;
}

void AppController::setApplicationWindowSize(int val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::general, &GeneralSettings::windowSize, val));
    Q_EMIT applicationWindowSizeChanged(applicationWindowSize());
}

void AppController::resetApplicationWindowSize()
{
    if (applicationWindowSize() != -1)
        setProperty("applicationWindowSize", -1);
}

bool AppController::scannerModalShownFlag() const
{
    return read(&DiskStorage::state, &StateSettings::scannerModalShownFlag).toBool();
}

void AppController::setScannerModalShownFlag(bool val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::scannerModalShownFlag, val));
    Q_EMIT scannerModalShownFlagChanged(scannerModalShownFlag());
}

void AppController::resetScannerModalShownFlag()
{
    if (scannerModalShownFlag())
        setProperty("scannerModalShownFlag", false);
}

bool AppController::generalOnboardingCreateAccountClicked() const
{
    return read(&DiskStorage::state, &StateSettings::generalOnboardingCreateAccountClicked).toBool();
}

void AppController::setGeneralOnboardingCreateAccountClicked(bool val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::generalOnboardingCreateAccountClicked, val));
    Q_EMIT generalOnboardingCreateAccountClickedChanged(generalOnboardingCreateAccountClicked());
}

void AppController::resetGeneralOnboardingCreateAccountClicked()
{
    if (generalOnboardingCreateAccountClicked())
        setProperty("generalOnboardingCreateAccountClicked", false);
}

QString AppController::generalOnboardingSurvey() const
{
    return read(&DiskStorage::state, &StateSettings::generalOnboardingSurvey).toString();
}

void AppController::setGeneralOnboardingSurvey(QString val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::generalOnboardingSurvey, val));
    Q_EMIT generalOnboardingSurveyChanged(generalOnboardingSurvey());
}

void AppController::resetGeneralOnboardingSurvey()
{
    if (!generalOnboardingSurvey().isEmpty())
        setProperty("generalOnboardingSurvey", QString());
}

bool AppController::ignoreIpv4Offline() const
{
    return read(&DiskStorage::state, &StateSettings::ignoreIpv4Offline).toBool();
}

void AppController::setIgnoreIpv4Offline(bool val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::ignoreIpv4Offline, val));
    Q_EMIT ignoreIpv4OfflineChanged(ignoreIpv4Offline());
}

void AppController::resetIgnoreIpv4Offline()
{
    if (ignoreIpv4Offline())
        setProperty("ignoreIpv4Offline", false);
}

AppController::OnboardingState AppController::generalOnboardingState() const
{
    return static_cast<OnboardingState>(read(&DiskStorage::state, &StateSettings::generalOnboardingState).toInt());
}

void AppController::setGeneralOnboardingState(AppController::OnboardingState val)
{
    // Refused, the signal carries the stored value, which the screens then show.
    static_cast<void>(write(&DiskStorage::state, &StateSettings::generalOnboardingState, static_cast<int>(val)));
    Q_EMIT generalOnboardingStateChanged(generalOnboardingState());
}

QString AppController::applicationLanguage() const
{
    auto* settings = appControllerStore();
    return settings ? settings->language().code : defaultLanguage()->code;
}

void AppController::setApplicationLanguage(QString val)
{
    const bool changed = val != applicationLanguage();
    if (changed) {
        // Stored before anything switches: a language the store refuses leaves every screen in
        // the one in force, and the pickers read that one back.
        QTranslator probe;
        if (!probe.load(
                QLocale(val), QStringLiteral("brevano"), QStringLiteral("_"), translationsDirectory, QString())) {
            LOG(debug, "System translation initialization error for locate: " + val.toStdString());
            return;
        }
        if (!write(&DiskStorage::user, &UserSettings::language, val)) {
            LOG(error, "Application language not stored, unchanged: " + val.toStdString());
            Q_EMIT applicationLanguageChanged(applicationLanguage());
            return;
        }
    }
    if (!translator.load(
            QLocale(val), QStringLiteral("brevano"), QStringLiteral("_"), translationsDirectory, QString())) {
        LOG(debug, "System translation initialization error for locate: " + val.toStdString());
        return;
    }
    // Installed once: a second install would put the same catalogue in front twice.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&translator);
    // A right-to-left language mirrors the window: the QML's layout mirroring follows this.
    QGuiApplication::setLayoutDirection(QLocale(val).textDirection());
    if (engine) {
        // Qt.uiLanguage: the screens' theme picks the face of the language from it.
        engine->setUiLanguage(val);
        engine->retranslate();
        LOG(debug, "Application language changed to " + val.toStdString());
    }
    if (!changed)
        return;
    Q_EMIT applicationLanguageChanged(val);

    const CatalogueSessionQmlContext& session = CatalogueSessionQmlContext::current();
    if (auto* banners = session.remoteBanners()) {
        banners->refetch();
        connect(banners, &services::SimpleWsClientBase::requestFinished, this, &AppController::remoteBannersJsonChanged,
            Qt::UniqueConnection);
        connect(banners, &services::SimpleWsClientBase::errorOccurred, this, &AppController::remoteBannersJsonChanged,
            Qt::UniqueConnection);
    }
    if (auto* surveys = session.remoteSurveys()) {
        surveys->refetch();
        connect(surveys, &services::SimpleWsClientBase::requestFinished, this, &AppController::checkSurveysAndNotify,
            Qt::UniqueConnection);
        connect(surveys, &services::SimpleWsClientBase::errorOccurred, this, &AppController::checkSurveysAndNotify,
            Qt::UniqueConnection);
    }
}

void AppController::resetApplicationLanguage()
{
    if (applicationLanguage() != QLatin1String("en_US"))
        setProperty("applicationLanguage", QStringLiteral("en_US"));
}

QString AppController::remoteBannersJson() const
{
    auto* banners = CatalogueSessionQmlContext::current().remoteBanners();
    if (banners && !banners->bannersJson().isEmpty())
        return banners->bannersJson();
    const QString stored = read(&DiskStorage::state, &StateSettings::remoteBanners).toString();
    if (stored.isEmpty() || !::RemoteBanners::isValidBannerConfig(stored.toStdString()))
        return QStringLiteral("[]");
    return stored;
}

QString AppController::remoteNpsSurveysJson() const
{
    auto* surveys = CatalogueSessionQmlContext::current().remoteSurveys();
    return surveys ? surveys->responseText() : QString();
}

int AppController::getStartCount()
{
    // Counted once at start-up: asking only reads.
    auto* settings = appControllerStore();
    if (!settings)
        return -1;
    return settings->state.startCount.read().toInt();
}
