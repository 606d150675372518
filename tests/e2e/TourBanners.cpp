/*
 * Puts the home page's banner carousel into a chosen language and tells whether it got there. The
 * switch goes through AppController's applicationLanguage property; the checks only read the QML
 * items' current state, so a caller polls them until they hold. The picture check also steers: it
 * brings the carousel back to its first page when it finds it elsewhere.
 */
#include "TourBanners.h"

#include "TourScreens.h"

#include "catalogue/qml/AppController.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

namespace {

// The service's first demo banner; its pictures are named by language.
constexpr const char* firstSlug = "season-pass-weekend";

} // namespace

// The interface language, set as the settings page sets it.
void tourUseLanguage(const char* language)
{
    auto* controller = AppController::instance();
    if (!controller || !controller->setProperty("applicationLanguage", QString::fromLatin1(language)))
        tourSay("the interface language could not be changed");
}

bool tourLanguageIs(const char* language)
{
    auto* controller = AppController::instance();
    return controller && controller->property("applicationLanguage").toString() == QLatin1String(language);
}

void tourShowBannersIn(QQuickWindow* window, const char* language)
{
    tourScrollHome(window, "containerRoot");
    // 3600000 ms is one hour, so the carousel does not swipe on by itself while the step waits.
    if (QObject* carousel = tourFind(window, "bannerCarousel"))
        carousel->setProperty("autoSwipeInterval", 3600000);
    tourUseLanguage(language);
}

bool tourBannerPictureShown(QQuickWindow* window, const char* language)
{
    QObject* pages = tourFind(window, "bannerSwipeView");
    if (!pages)
        return false;
    if (pages->property("currentIndex").toInt() != 0) {
        pages->setProperty("currentIndex", 0);
        // False even though the index was just set: the page is judged on a later poll.
        return false;
    }
    auto* page = tourFindItem(window->contentItem(), QStringLiteral("bannerPage_0"));
    auto* image = page ? tourFindItem(page, QStringLiteral("bannerImage")) : nullptr;
    // Status 1 is Image.Ready; a picture still loading or failed does not count.
    if (!image || image->property("status").toInt() != 1)
        return false;
    const QString source = image->property("source").toString();
    // For "pt_BR" the source must end in "/banners/season-pass-pt_BR.png", so the previous
    // language's picture does not pass.
    const QString picture = QStringLiteral("/banners/season-pass-%1.png").arg(QLatin1String(language));
    return page->property("slug").toString() == QLatin1String(firstSlug)
        && source.startsWith(QLatin1String("image://cache/https://127.0.0.1:")) && source.endsWith(picture);
}

bool tourRemoteBannerShown(QQuickWindow* window, const char* language, const char* buttonText)
{
    QObject* carousel = tourFind(window, "bannerCarousel");
    QObject* button = tourFind(window, "buttonActionText");
    return tourHomeShown(window) && carousel && button && tourBannerPictureShown(window, language)
        && button->property("text").toString() == QString::fromUtf8(buttonText);
}

} // namespace tour
