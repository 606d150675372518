// The first-run tutorial flags: where they are kept, what each setter emits and writes, and the
// analytics events that completing the onboarding and the guided tour send once.
#include "account/OnBoardingController.h"
#include "app/storage/DiskStorage.h"
#include "support/FakeAccountContext.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using services::TrackEvent;
using testsupport::FakeAccountContext;
using testsupport::TempDir;

namespace {

class OnBoardingControllerTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        application.store = &storage;
    }

    QJsonObject stored()
    {
        return QJsonDocument::fromJson(storage.state.onBoarding.read().toString().toUtf8()).object();
    }
    std::vector<TrackEvent> events()
    {
        std::vector<TrackEvent> list;
        for (const auto& e : application.events)
            list.push_back(e.first);
        return list;
    }

    FakeAccountContext application;
};

} // namespace

TEST_F(OnBoardingControllerTest, DefaultsOnAFreshStoreAndAfterAnUnreadableDocument)
{
    for (const char* text : { "", "not json", "[1,2]", R"({"step":"3","onboardingCompleted":1})" }) {
        SCOPED_TRACE(text);
        if (*text)
            EXPECT_TRUE(storage.state.onBoarding.write(QString::fromUtf8(text)));
        OnBoardingController flags(application, nullptr);
        EXPECT_EQ(flags.step(), 0);
        EXPECT_FALSE(flags.isOnboardingInProgress());
        EXPECT_FALSE(flags.isOnboardingCompleted());
        EXPECT_TRUE(flags.firstOnboardingCarouselUsage());
        EXPECT_FALSE(flags.isGuidedTourFinalized());
        EXPECT_FALSE(flags.skipShowOnboardingCarousel());
        EXPECT_FALSE(flags.diagnosticsOnboardingShown());
    }
    // After an unreadable one, a setter writes a fresh document holding only what was set since.
    EXPECT_TRUE(storage.state.onBoarding.write(QStringLiteral("{broken")));
    OnBoardingController flags(application, nullptr);
    flags.setStep(2);
    EXPECT_EQ(storage.state.onBoarding.read().toString(), R"({"step":2})");
}

TEST_F(OnBoardingControllerTest, FlagsPersistAndEverySetterWritesAndEmits)
{
    {
        OnBoardingController flags(application, nullptr);
        QSignalSpy step(&flags, &OnBoardingController::stepChanged);
        QSignalSpy carousel(&flags, &OnBoardingController::firstOnboardingCarouselUsageChanged);
        QSignalSpy skip(&flags, &OnBoardingController::skipShowOnboardingCarouselChanged);
        QSignalSpy shown(&flags, &OnBoardingController::diagnosticsOnboardingShownChanged);
        flags.setStep(3);
        flags.setStep(3);
        flags.setIsOnboardingInProgress(true);
        flags.setfirstOnboardingCarouselUsage(false);
        flags.setfirstOnboardingCarouselUsage(false);
        flags.setSkipShowOnboardingCarousel(true);
        flags.setDiagnosticsOnboardingShown(true);
        EXPECT_EQ(step.count(), 2) << "no comparison with the old value";
        EXPECT_EQ(step[1][0].toInt(), 3);
        EXPECT_EQ(carousel.count(), 2);
        EXPECT_EQ(skip.count(), 1);
        EXPECT_EQ(shown.count(), 0) << "kept in memory, announced never";
        EXPECT_TRUE(flags.diagnosticsOnboardingShown());
        EXPECT_EQ(stored(),
            (QJsonObject {
                { "step", 3 }, { "onboardingInProgress", true }, { "firstOnboardingCarouselUsage", false } }));
    }
    // The next start reads them back; only the diagnostics flag is gone.
    OnBoardingController flags(application, nullptr);
    EXPECT_EQ(flags.step(), 3);
    EXPECT_TRUE(flags.isOnboardingInProgress());
    EXPECT_FALSE(flags.firstOnboardingCarouselUsage());
    EXPECT_TRUE(flags.skipShowOnboardingCarousel());
    EXPECT_FALSE(flags.diagnosticsOnboardingShown());

    // Reset forgets the document, announces the four tutorial flags and keeps the carousel skip.
    QSignalSpy step(&flags, &OnBoardingController::stepChanged);
    QSignalSpy carousel(&flags, &OnBoardingController::firstOnboardingCarouselUsageChanged);
    QSignalSpy tour(&flags, &OnBoardingController::isGuidedTourFinalizedChanged);
    flags.reset();
    EXPECT_FALSE(storage.state.onBoarding.read().isValid());
    ASSERT_EQ(step.count(), 1);
    EXPECT_EQ(step[0][0].toInt(), 0);
    ASSERT_EQ(carousel.count(), 1);
    EXPECT_TRUE(carousel[0][0].toBool());
    EXPECT_EQ(tour.count(), 0);
    EXPECT_TRUE(flags.skipShowOnboardingCarousel());
    EXPECT_TRUE(application.events.empty());
}

TEST_F(OnBoardingControllerTest, CompletionAndTheGuidedTourReportOnce)
{
    OnBoardingController flags(application, nullptr);
    QSignalSpy completed(&flags, &OnBoardingController::isOnboardingCompletedChanged);
    flags.setIsOnboardingCompleted(true);
    flags.setIsOnboardingCompleted(true);
    EXPECT_EQ(events(), std::vector<TrackEvent> { TrackEvent::HOME_ONBOARDING_COMPLETED });
    EXPECT_EQ(completed.count(), 2);
    flags.setIsOnboardingCompleted(false);
    flags.setIsOnboardingCompleted(true);
    EXPECT_EQ(events().size(), 2u) << "completed again after being undone";
    EXPECT_TRUE(application.events[0].second.isEmpty());

    application.events.clear();
    QSignalSpy tour(&flags, &OnBoardingController::isGuidedTourFinalizedChanged);
    flags.setIsGuidedTourFinalized(true);
    EXPECT_EQ(events(), std::vector<TrackEvent> { TrackEvent::APP_GUIDED_TOUR_FINISH_USED });
    const QString document = storage.state.onBoarding.read().toString();
    // A finalised tour stays finalised, whether set or reset.
    flags.setIsGuidedTourFinalized(false);
    flags.resetIsGuidedTourFinalized();
    EXPECT_EQ(tour.count(), 1);
    EXPECT_EQ(storage.state.onBoarding.read().toString(), document);
    EXPECT_TRUE(flags.isGuidedTourFinalized());
    flags.setIsGuidedTourFinalized(true);
    EXPECT_EQ(tour.count(), 2) << "saved and announced again";
    EXPECT_EQ(events().size(), 1u) << "but reported once";
}

TEST_F(OnBoardingControllerTest, ResetsGoThroughTheSetterOnlyWhenTheValueDiffers)
{
    OnBoardingController flags(application, nullptr);
    QSignalSpy completed(&flags, &OnBoardingController::isOnboardingCompletedChanged);
    QSignalSpy step(&flags, &OnBoardingController::stepChanged);
    flags.resetStep();
    flags.resetIsOnboardingCompleted();
    EXPECT_EQ(step.count() + completed.count(), 0);
    EXPECT_FALSE(storage.state.onBoarding.read().isValid()) << "nothing written";
    flags.setStep(4);
    flags.setIsOnboardingCompleted(true);
    flags.resetStep();
    flags.resetIsOnboardingCompleted();
    EXPECT_EQ(flags.step(), 0);
    EXPECT_FALSE(flags.isOnboardingCompleted());
    EXPECT_EQ(stored(), (QJsonObject { { "step", 0 }, { "onboardingCompleted", false } }));
    EXPECT_EQ(events().size(), 1u);
}
