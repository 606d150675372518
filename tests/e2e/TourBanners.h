#pragma once

// The tour's steps on the home page's banner carousel: the service's banners as fetched for the
// interface language, shown again after a change of language.

class QQuickWindow;

namespace tour {

// Switches the interface language (which fetches the banners again) and holds the carousel on
// its first page.
void tourShowBannersIn(QQuickWindow* window, const char* language);
// The interface language, set as the settings page sets it; and whether it is the one in force.
void tourUseLanguage(const char* language);
bool tourLanguageIs(const char* language);
// The carousel's first page shows the service's first banner with the language's button text
// and its picture from the service, for that language.
bool tourRemoteBannerShown(QQuickWindow* window, const char* language, const char* buttonText);
// The carousel's first page shows its picture for that language, loaded (a change of language
// fetches the banners' pictures again).
bool tourBannerPictureShown(QQuickWindow* window, const char* language);

} // namespace tour
