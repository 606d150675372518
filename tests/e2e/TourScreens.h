#pragma once

// What the screenshot tour does on the client's screens and how it sees that a screen is ready:
// finding items by their objectNames, opening pages and dialogs as a person would.

#include <QJSValue>
#include <QString>

#include <functional>
#include <string>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace tour {

void tourSay(const std::string& line);
QString tourEnvironment(const char* name, const char* otherwise);
QQuickWindow* tourMainWindow();
QObject* tourFind(QQuickWindow* window, const char* objectName);
bool tourShown(QQuickWindow* window, const char* objectName);
bool tourDialogOpen(QQuickWindow* window, const char* objectName);
bool tourHomeShown(QQuickWindow* window);
void tourScrollHome(QQuickWindow* window, const char* card);
// Scrolls the page of that name (a page frame with a `flickable`) to the top of the named item, or
// to its end without one.
void tourScrollPage(QQuickWindow* window, const char* pageName, const char* card);
bool tourPageScrolledToEnd(QQuickWindow* window, const char* pageName);
void tourOpenComboList(QQuickWindow* window, const char* box);
void tourCloseComboList(QQuickWindow* window, const char* box);
bool tourComboListShown(QQuickWindow* window, const char* box);
bool tourClick(QQuickWindow* window, const char* objectName);
bool tourType(QQuickWindow* window, const char* objectName, const QString& text);
void tourRunInEngine(QQuickWindow* window, const QString& statement);
void tourShowSnackbar(QQuickWindow* window);
void tourCloseSnackbar(QQuickWindow* window);
void tourToast(QQuickWindow* window, const QJSValueList& args);
void tourShowToasts(QQuickWindow* window);
bool tourToastsShown(QQuickWindow* window);
bool tourToastsGone(QQuickWindow* window);
bool tourOpenConnectionDetails(QQuickWindow* window);
void tourShowStatusBlur(QQuickWindow* window);
bool tourStatusBlurShown(QQuickWindow* window);
void tourShowDialog(QQuickWindow*);
bool tourDialogShown(QQuickWindow* window);
// The proxy stopped for the status blur, started again and running.
void tourStartProxyAgain(QQuickWindow*);
bool tourProxyRunsAgain(QQuickWindow* window);
// One of the dialog host's other dialogs (its loader's objectName), the ones before it closed;
// `appName` goes to a dialog that names a game.
void tourShowHostDialog(QQuickWindow* window, const char* loaderName, const QString& appName = QString());
bool tourHostDialogShown(QQuickWindow* window, const char* loaderName);
void tourShowGamePage(QQuickWindow* window);
bool tourGamePageShown(QQuickWindow* window);
// The first of `item` and its visual descendants with this name (and, given `also`, for which it
// holds).
QQuickItem* tourFindItem(
    QQuickItem* item, const QString& objectName, const std::function<bool(QQuickItem*)>& also = nullptr);
void tourOpenLibrary(QQuickWindow* window);
bool tourLibraryShown(QQuickWindow* window);
// The three-dots menu of the library's first tile, opened by a click of the pointer over it.
void tourOpenTileMenu(QQuickWindow* window);
bool tourTileMenuShown(QQuickWindow* window);
void tourCloseTileMenu(QQuickWindow* window);
// The pointer leaves the window, which then shows no hovered control.
void tourPointerLeaves(QQuickWindow* window);
QObject* tourWelcomeCard(QQuickWindow* window);
bool tourWelcomeCardShown(QQuickWindow* window);
void tourExploreAlone(QQuickWindow* window);
QObject* tourStartModal(QQuickWindow* window);
void tourOfferTutorial(QQuickWindow* window);
bool tourStartModalShown(QQuickWindow* window);
QObject* tourTutorial(QQuickWindow* window);
void tourStartTutorial(QQuickWindow* window);
bool tourTutorialFrames(QQuickWindow* window, const char* objectName);
void tourTutorialChooseGame(QQuickWindow* window);
void tourAskToLeaveTutorial(QQuickWindow* window);
bool tourLeaveTutorialAsked(QQuickWindow* window);
void tourLeaveTutorial(QQuickWindow* window);
void setCover(QQuickWindow* window, bool shown);
void setLoginLoading(QQuickWindow* window, bool loading);
void tourOpenConnectionPage(QQuickWindow* window);
void tourTurnOnDemoGame(QQuickWindow*);
void tourPlayDemoGame(QQuickWindow*);
bool tourBoostedGameListed(QQuickWindow* window);
void tourShowCommunityServers(QQuickWindow* window);
bool tourCommunityServersShown(QQuickWindow* window);
void tourOpenPage(QQuickWindow* window, const char* source, const char* name);
bool tourPageShown(QQuickWindow* window, const char* objectName);
bool tourTrafficShaperShown(QQuickWindow* window);
void tourShowRecaptcha(QQuickWindow*);
void tourShowTwoFactor(QQuickWindow* window);
void tourShowPasswordChange(QQuickWindow* window);
void tourLeaveLoginCards(QQuickWindow* window);
void tourShowRegionSelection(QQuickWindow* window);
bool tourRegionPanelShown(QQuickWindow* window, const char* panel);
bool tourAskRegionPing(QQuickWindow* window);
bool tourRegionPingShown(QQuickWindow* window);
void tourSelectMode(QQuickWindow* window, const char* mode);
QObject* tourComparisonDialog(QQuickWindow* window);
// The demo world's game that the tour plays and sets up ("Brevano Demo Game").
inline constexpr int tourDemoGameId = 150;
void tourShowServerRemoved(QQuickWindow* window);
bool tourServerRemovedShown(QQuickWindow* window);
void tourChangeServer(QQuickWindow* window);
void tourPickEurope(QQuickWindow* window);
bool tourGamePageNamesEurope(QQuickWindow* window);
void tourShowCsatCard(QQuickWindow* window);
bool tourCsatCardShown(QQuickWindow* window);
void tourShowCloseSurvey(QQuickWindow*);
void tourShowDiagramWithRoutes(QQuickWindow* window);
bool tourDiagramWithRoutesShown(QQuickWindow* window);
QObject* tourAdvancedSettings(QQuickWindow* window);
void tourOpenAdvancedSettings(QQuickWindow* window);
bool tourAdvancedSettingsShown(QQuickWindow* window);
void tourOpenSpecificServers(QQuickWindow* window);
bool tourSpecificServersShown(QQuickWindow* window);
void tourCloseSpecificServers(QQuickWindow* window);
void tourShowNetworkAnalyzer(QQuickWindow* window);
bool tourNetworkAnalyzerShown(QQuickWindow* window);

} // namespace tour
