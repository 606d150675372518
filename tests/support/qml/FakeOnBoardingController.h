#pragma once

// The QML singleton `OnBoardingController`: the stored steps of the tutorial and the guided tour.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeOnBoardingController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep RESET resetStep NOTIFY stepChanged)
    Q_PROPERTY(bool isOnboardingInProgress READ isOnboardingInProgress WRITE setIsOnboardingInProgress RESET
            resetIsOnboardingInProgress NOTIFY isOnboardingInProgressChanged)
    Q_PROPERTY(bool isOnboardingCompleted READ isOnboardingCompleted WRITE setIsOnboardingCompleted RESET
            resetIsOnboardingCompleted NOTIFY isOnboardingCompletedChanged)
    Q_PROPERTY(bool firstOnboardingCarouselUsage READ firstOnboardingCarouselUsage WRITE setfirstOnboardingCarouselUsage
            RESET resetfirstOnboardingCarouselUsage NOTIFY firstOnboardingCarouselUsageChanged)
    Q_PROPERTY(bool skipShowOnboardingCarousel READ skipShowOnboardingCarousel WRITE setSkipShowOnboardingCarousel RESET
            resetSkipShowOnboardingCarousel NOTIFY skipShowOnboardingCarouselChanged)
    Q_PROPERTY(bool diagnosticsOnboardingShown READ diagnosticsOnboardingShown WRITE setDiagnosticsOnboardingShown RESET
            resetDiagnosticsOnboardingShown NOTIFY diagnosticsOnboardingShownChanged)
    Q_PROPERTY(bool isGuidedTourFinalized READ isGuidedTourFinalized WRITE setIsGuidedTourFinalized RESET
            resetIsGuidedTourFinalized NOTIFY isGuidedTourFinalizedChanged)
public:
    using RecordingFake::RecordingFake;

    int step() const { return value<int>("step"); }
    bool isOnboardingInProgress() const { return value<bool>("isOnboardingInProgress"); }
    bool isOnboardingCompleted() const { return value<bool>("isOnboardingCompleted"); }
    bool firstOnboardingCarouselUsage() const { return value<bool>("firstOnboardingCarouselUsage"); }
    bool skipShowOnboardingCarousel() const { return value<bool>("skipShowOnboardingCarousel"); }
    bool diagnosticsOnboardingShown() const { return value<bool>("diagnosticsOnboardingShown"); }
    bool isGuidedTourFinalized() const { return value<bool>("isGuidedTourFinalized"); }

    Q_INVOKABLE void reset() { record(QStringLiteral("reset"), {}); }

public Q_SLOTS:
    void setStep(int value) { store("step", QVariant::fromValue(value)); }
    void resetStep()
    {
        record(QStringLiteral("resetStep"));
        forget("step");
    }
    void setIsOnboardingInProgress(bool value) { store("isOnboardingInProgress", QVariant::fromValue(value)); }
    void resetIsOnboardingInProgress()
    {
        record(QStringLiteral("resetIsOnboardingInProgress"));
        forget("isOnboardingInProgress");
    }
    void setIsOnboardingCompleted(bool value) { store("isOnboardingCompleted", QVariant::fromValue(value)); }
    void resetIsOnboardingCompleted()
    {
        record(QStringLiteral("resetIsOnboardingCompleted"));
        forget("isOnboardingCompleted");
    }
    void setfirstOnboardingCarouselUsage(bool value)
    {
        store("firstOnboardingCarouselUsage", QVariant::fromValue(value));
    }
    void resetfirstOnboardingCarouselUsage()
    {
        record(QStringLiteral("resetfirstOnboardingCarouselUsage"));
        forget("firstOnboardingCarouselUsage");
    }
    void setSkipShowOnboardingCarousel(bool value) { store("skipShowOnboardingCarousel", QVariant::fromValue(value)); }
    void resetSkipShowOnboardingCarousel()
    {
        record(QStringLiteral("resetSkipShowOnboardingCarousel"));
        forget("skipShowOnboardingCarousel");
    }
    void setDiagnosticsOnboardingShown(bool value) { store("diagnosticsOnboardingShown", QVariant::fromValue(value)); }
    void resetDiagnosticsOnboardingShown()
    {
        record(QStringLiteral("resetDiagnosticsOnboardingShown"));
        forget("diagnosticsOnboardingShown");
    }
    void setIsGuidedTourFinalized(bool value) { store("isGuidedTourFinalized", QVariant::fromValue(value)); }
    void resetIsGuidedTourFinalized()
    {
        record(QStringLiteral("resetIsGuidedTourFinalized"));
        forget("isGuidedTourFinalized");
    }

Q_SIGNALS:
    void stepChanged(int value);
    void isOnboardingInProgressChanged(bool value);
    void isOnboardingCompletedChanged(bool value);
    void firstOnboardingCarouselUsageChanged(bool value);
    void skipShowOnboardingCarouselChanged(bool value);
    void diagnosticsOnboardingShownChanged(bool value);
    void isGuidedTourFinalizedChanged(bool value);
};

} // namespace qmlfakes
