#include "account/OnBoardingController.h"

#include "account/AccountContext.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <QJsonDocument>

namespace {

const QString stepKey = QStringLiteral("step");
const QString inProgressKey = QStringLiteral("onboardingInProgress");
const QString completedKey = QStringLiteral("onboardingCompleted");
const QString carouselKey = QStringLiteral("firstOnboardingCarouselUsage");
const QString guidedTourKey = QStringLiteral("guidedTourFinalized");

} // namespace

OnBoardingController::OnBoardingController(QObject* parent)
    : OnBoardingController(AccountContext::current(), parent)
{
}

OnBoardingController::OnBoardingController(AccountContext& application, QObject* parent)
    : QObject(parent)
    , application(application)
{
    load();
}

void OnBoardingController::load()
{
    json = QJsonObject();
    auto* storage = application.storage();
    const QString text = storage ? storage->state.onBoarding.read().toString() : QString();
    if (text.isEmpty())
        return;
    // A document that is not an object reads as empty; the next setter writes a fresh one.
    json = QJsonDocument::fromJson(text.toUtf8()).object();
}

void OnBoardingController::save()
{
    // Refused, the progress holds for this session and the next start resumes from the stored one:
    // the onboarding is never blocked by the store.
    auto* storage = application.storage();
    if (storage
        && !storage->state.onBoarding.write(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact))))
        LOG(warning, "Onboarding progress kept for this session only");
}

bool OnBoardingController::flag(const char* key, bool absent) const
{
    const auto value = json.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : absent;
}

int OnBoardingController::step() const
{
    const auto value = json.value(stepKey);
    return value.isDouble() ? value.toInt() : 0;
}

bool OnBoardingController::isOnboardingInProgress() const
{
    return flag("onboardingInProgress", false);
}

bool OnBoardingController::isOnboardingCompleted() const
{
    return flag("onboardingCompleted", false);
}

bool OnBoardingController::firstOnboardingCarouselUsage() const
{
    return flag("firstOnboardingCarouselUsage", true);
}

bool OnBoardingController::isGuidedTourFinalized() const
{
    return flag("guidedTourFinalized", false);
}

bool OnBoardingController::skipShowOnboardingCarousel() const
{
    auto* storage = application.storage();
    return storage && storage->state.skipDiagnosticsOnboarding.read().toBool();
}

void OnBoardingController::setStep(int value)
{
    json[stepKey] = value;
    save();
    Q_EMIT stepChanged(value);
}

void OnBoardingController::setIsOnboardingInProgress(bool value)
{
    json[inProgressKey] = value;
    save();
    Q_EMIT isOnboardingInProgressChanged(value);
}

void OnBoardingController::setfirstOnboardingCarouselUsage(bool value)
{
    json[carouselKey] = value;
    save();
    Q_EMIT firstOnboardingCarouselUsageChanged(value);
}

void OnBoardingController::setIsOnboardingCompleted(bool value)
{
    const bool was = isOnboardingCompleted();
    json[completedKey] = value;
    save();
    Q_EMIT isOnboardingCompletedChanged(value);
    if (!was && value) {
        LOG(debug, "Notify about onboarding completion");
        application.sendTrackEvent(services::TrackEvent::HOME_ONBOARDING_COMPLETED, {});
    }
}

void OnBoardingController::setIsGuidedTourFinalized(bool value)
{
    const bool was = isGuidedTourFinalized();
    if (was && !value)
        return;
    json[guidedTourKey] = value;
    save();
    Q_EMIT isGuidedTourFinalizedChanged(value);
    if (!was && value) {
        LOG(debug, "Notify about guided tour finalization");
        application.sendTrackEvent(services::TrackEvent::APP_GUIDED_TOUR_FINISH_USED, {});
    }
}

void OnBoardingController::setSkipShowOnboardingCarousel(bool value)
{
    auto* storage = application.storage();
    // Refused, the carousel keeps its stored answer, which the signal makes the screens read back.
    if (!storage || !storage->state.skipDiagnosticsOnboarding.write(value ? 1 : 0))
        LOG(warning, "The carousel's choice was not stored");
    Q_EMIT skipShowOnboardingCarouselChanged(skipShowOnboardingCarousel());
}

void OnBoardingController::setDiagnosticsOnboardingShown(bool value)
{
    diagnosticsShown = value;
}

void OnBoardingController::resetTo(const char* property, const QVariant& value)
{
    if (this->property(property) != value)
        setProperty(property, value);
}

void OnBoardingController::resetStep()
{
    resetTo("step", 0);
}

void OnBoardingController::resetIsOnboardingInProgress()
{
    resetTo("isOnboardingInProgress", false);
}

void OnBoardingController::resetIsOnboardingCompleted()
{
    resetTo("isOnboardingCompleted", false);
}

void OnBoardingController::resetfirstOnboardingCarouselUsage()
{
    resetTo("firstOnboardingCarouselUsage", true);
}

void OnBoardingController::resetSkipShowOnboardingCarousel()
{
    resetTo("skipShowOnboardingCarousel", false);
}

void OnBoardingController::resetDiagnosticsOnboardingShown()
{
    resetTo("diagnosticsOnboardingShown", false);
}

// Goes through the setter like every reset, so a finalised tour is never cleared.
void OnBoardingController::resetIsGuidedTourFinalized()
{
    resetTo("isGuidedTourFinalized", false);
}

void OnBoardingController::reset()
{
    auto* storage = application.storage();
    if (storage && !storage->state.onBoarding.erase())
        LOG(warning, "Onboarding progress not reset: the stored progress stays");
    load();
    Q_EMIT stepChanged(step());
    Q_EMIT isOnboardingInProgressChanged(isOnboardingInProgress());
    Q_EMIT isOnboardingCompletedChanged(isOnboardingCompleted());
    Q_EMIT firstOnboardingCarouselUsageChanged(firstOnboardingCarouselUsage());
}
