#pragma once

#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AccountContext;

// The first-run tutorial's state for QML. Five flags live in one JSON document in the setting
// "on_boarding", the carousel skip in "skip_diagnostics_onboarding", and whether the diagnostics
// onboarding was shown only in memory. Completing the onboarding and finalising the guided tour
// each send one analytics event. A QML singleton of the module "brevano", made by the engine;
// GUI thread only.
class OnBoardingController : public QObject {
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
    // With the installed AccountContext (the QML engine's way).
    explicit OnBoardingController(QObject* parent = nullptr);
    OnBoardingController(AccountContext& application, QObject* parent);

    int step() const;
    bool isOnboardingInProgress() const;
    bool isOnboardingCompleted() const;
    bool firstOnboardingCarouselUsage() const;
    bool skipShowOnboardingCarousel() const;
    bool diagnosticsOnboardingShown() const { return diagnosticsShown; }
    bool isGuidedTourFinalized() const;

    // Erases the stored document and announces the four tutorial flags as they now read: the
    // defaults, or the stored progress when the store refused the erase.
    Q_INVOKABLE void reset();

public Q_SLOTS:
    void setStep(int value);
    void resetStep();
    void setIsOnboardingInProgress(bool value);
    void resetIsOnboardingInProgress();
    void setIsOnboardingCompleted(bool value);
    void resetIsOnboardingCompleted();
    void setfirstOnboardingCarouselUsage(bool value);
    void resetfirstOnboardingCarouselUsage();
    void setSkipShowOnboardingCarousel(bool value);
    void resetSkipShowOnboardingCarousel();
    void setDiagnosticsOnboardingShown(bool value);
    void resetDiagnosticsOnboardingShown();
    // A finalised tour stays finalised: false after true changes nothing.
    void setIsGuidedTourFinalized(bool value);
    void resetIsGuidedTourFinalized();

Q_SIGNALS:
    void stepChanged(int value);
    void isOnboardingInProgressChanged(bool value);
    void isOnboardingCompletedChanged(bool value);
    void firstOnboardingCarouselUsageChanged(bool value);
    void skipShowOnboardingCarouselChanged(bool value);
    void diagnosticsOnboardingShownChanged(bool value);
    void isGuidedTourFinalizedChanged(bool value);

private:
    void load();
    void save();
    bool flag(const char* key, bool absent) const;
    void resetTo(const char* property, const QVariant& value);

    AccountContext& application;
    QJsonObject json;
    bool diagnosticsShown = false;
};
