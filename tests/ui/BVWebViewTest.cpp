#include "ui/BVWebView.h"
#include "support/ScriptedWebRuntime.h"
#include "support/TestSupport.h"
#include "webview/WebRuntime.h"

#include <QDir>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::ScriptedWebRuntime;

class BVWebViewTest : public ::testing::Test {
protected:
    ScriptedWebRuntime runtime;
    QQuickWindow window;
    std::unique_ptr<BVWebView> view = std::make_unique<BVWebView>(runtime);
    QSignalSpy loads { view.get(), &BVWebView::loadingChanged };
    QSignalSpy completions { view.get(), &BVWebView::navigationCompleted };

    void SetUp() override
    {
        window.resize(400, 300);
        view->setSize(QSizeF(200, 100));
    }

    void enterWindow() { view->setParentItem(window.contentItem()); }

    // Enters the window and lets the runtime make the browser.
    void makeReady()
    {
        enterWindow();
        ASSERT_EQ(runtime.pendingCreations(), 1);
        runtime.answerCreation(true);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !view->isInitializing(); }));
        ASSERT_TRUE(view->isReady());
    }

    static int statusOf(const QList<QVariant>& signal) { return signal[0].toMap().value("status").toInt(); }
    static QUrl urlOf(const QList<QVariant>& signal) { return signal[0].toMap().value("url").toUrl(); }
};

TEST_F(BVWebViewTest, EnteringAWindowMakesTheBrowserInTheProfileFolderAndNavigatesOnceReady)
{
    view->setUserDataFolder("recaptcha");
    view->setUrl(QUrl("http://127.0.0.1:4000/recaptcha.html"));
    // No window yet: nothing starts.
    EXPECT_EQ(runtime.creations, 0);
    enterWindow();
    EXPECT_TRUE(view->isInitializing());
    EXPECT_EQ(runtime.creations, 1);
    const QString expected = QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("recaptcha"));
    EXPECT_EQ(runtime.folders, QStringList { expected });
    // Triggers while it is being made start nothing more.
    view->setUrl(QUrl("http://127.0.0.1:4000/recaptcha.html?again"));
    view->loadHtml("<html></html>");
    EXPECT_EQ(runtime.creations, 1);
    view->setUrl(QUrl("http://127.0.0.1:4000/recaptcha.html"));

    runtime.answerCreation(true);
    // The ready step comes from the event loop.
    EXPECT_TRUE(view->isInitializing());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view->isInitializing(); }));
    // The text given before the browser existed wins over the address.
    EXPECT_EQ(runtime.navigations(), QStringList { "html:<html></html>" });
    // A later folder changes the property only.
    QSignalSpy folderChanges(view.get(), &BVWebView::userDataFolderChanged);
    view->setUserDataFolder("/elsewhere");
    EXPECT_EQ(folderChanges.count(), 1);
    EXPECT_EQ(runtime.creations, 1);
}

TEST_F(BVWebViewTest, AnAddressAloneIsNavigatedWhenReadyAndTheSameAddressAgainDoesNothing)
{
    QSignalSpy urlChanges(view.get(), &BVWebView::urlChanged);
    view->setUrl(QUrl("http://127.0.0.1:4000/a"));
    makeReady();
    EXPECT_EQ(runtime.navigations(), QStringList { "http://127.0.0.1:4000/a" });
    view->setUrl(QUrl("http://127.0.0.1:4000/a"));
    EXPECT_EQ(urlChanges.count(), 1);
    view->setUrl(QUrl("http://127.0.0.1:4000/b"));
    EXPECT_EQ(urlChanges.count(), 2);
    EXPECT_EQ(runtime.navigations(), (QStringList { "http://127.0.0.1:4000/a", "http://127.0.0.1:4000/b" }));
    view->reload();
    EXPECT_EQ(runtime.browser->reloads, 1);
}

// The browser exists from the runtime's answer, but is ready only at the step after it: an
// address given in between is navigated once, by that step.
TEST_F(BVWebViewTest, AnAddressGivenBeforeTheReadyStepIsNavigatedOnce)
{
    view->setUrl(QUrl("http://127.0.0.1:4000/a"));
    enterWindow();
    runtime.answerCreation(true);
    ASSERT_TRUE(view->isInitializing());
    EXPECT_FALSE(view->isReady());
    view->setUrl(QUrl("http://127.0.0.1:4000/b"));
    view->reload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return view->isReady(); }));
    EXPECT_EQ(runtime.navigations(), QStringList { "http://127.0.0.1:4000/b" });
    EXPECT_EQ(runtime.browser->reloads, 0);
}

// A creation that fails, at once or in its answer, is reported once and tried again later.
TEST_F(BVWebViewTest, AFailedCreationIsReportedOnceAndTriedAgain)
{
    for (const bool atOnce : { true, false }) {
        SCOPED_TRACE(atOnce ? "failed at once" : "failed in its answer");
        runtime.reset();
        view = std::make_unique<BVWebView>(runtime);
        QSignalSpy failures(view.get(), &BVWebView::loadingChanged);
        QSignalSpy ends(view.get(), &BVWebView::navigationCompleted);
        runtime.failAtOnce = atOnce;
        enterWindow();
        if (!atOnce)
            runtime.answerCreation(false);
        EXPECT_FALSE(view->isInitializing());
        ASSERT_TRUE(failures.wait(testsupport::walkStepBoundMs));
        ASSERT_EQ(failures.count(), 1);
        EXPECT_EQ(statusOf(failures[0]), BVWebView::LoadFailedStatus);
        EXPECT_TRUE(urlOf(failures[0]).isEmpty());
        EXPECT_EQ(ends.count(), 0);
        // The next trigger starts again.
        runtime.failAtOnce = false;
        view->setUrl(QUrl("http://127.0.0.1:4000/retry"));
        EXPECT_EQ(runtime.creations, 2);
        EXPECT_TRUE(view->isInitializing());
    }
}

TEST_F(BVWebViewTest, NavigationEventsReachQmlFromTheEventLoopAndTheReservedHostIsCancelled)
{
    makeReady();
    const struct {
        const char* uri;
        bool cancelled;
    } starts[] = {
        { "http://127.0.0.1:4000/page", false },
        { "https://app.brevano.local/inside", true },
        { "https://APP.Brevano.local/x", true },
        { "https://app.brevano.local.example/x", false },
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.uri);
        loads.clear();
        EXPECT_EQ(runtime.startNavigation(start.uri), start.cancelled);
        EXPECT_EQ(loads.count(), 0);
        ASSERT_TRUE(loads.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(statusOf(loads[0]), BVWebView::LoadStartedStatus);
        EXPECT_EQ(urlOf(loads[0]), QUrl(start.uri));
    }

    // The end reports the document's own address, first as a load state, then as a completion.
    for (const bool success : { true, false }) {
        loads.clear();
        completions.clear();
        runtime.completeNavigation(success, "http://127.0.0.1:4000/shown");
        ASSERT_TRUE(completions.wait(testsupport::walkStepBoundMs));
        ASSERT_EQ(loads.count(), 1);
        EXPECT_EQ(statusOf(loads[0]), success ? BVWebView::LoadSucceededStatus : BVWebView::LoadFailedStatus);
        EXPECT_EQ(urlOf(loads[0]), QUrl("http://127.0.0.1:4000/shown"));
        EXPECT_EQ(completions[0][0].toBool(), success);
        EXPECT_EQ(completions[0][1].toUrl(), QUrl("http://127.0.0.1:4000/shown"));
    }
}

TEST_F(BVWebViewTest, TheBaseAddressGoesBeforeTheFirstClosingHeadAndCannotLeaveItsAttribute)
{
    const struct {
        const char* html;
        const char* base;
        const char* expected;
    } cases[] = {
        { "<html><head><title>t</title></HEAD><body></body></head></html>", "x/",
            "<html><head><title>t</title><base href=\"x/\"></HEAD><body></body></head></html>" },
        { "<html><head></head></html>", "", "<html><head></head></html>" },
        { "<p>no head</p>", "x/", "<p>no head</p>" },
        { "<head></head>", "http://h/a?b=1&c=\"><script>alert(1)</script>",
            "<head><base href=\"http://h/a?b=1&amp;c=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"></head>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(BVWebView::withBase(c.html, c.base), QString(c.expected));
    }
    makeReady();
    view->loadHtml("<head></HEAD>", "x/");
    EXPECT_EQ(runtime.navigations().last(), QString("html:<head><base href=\"x/\"></HEAD>"));
}

TEST_F(BVWebViewTest, TheBrowserFollowsTheItemsPlaceAndVisibility)
{
    const QRect bounds = BVWebView::boundsFor(QPointF(10.4, 20), QSizeF(100, 50), 1.5);
    EXPECT_EQ(bounds.left(), 15);
    EXPECT_EQ(bounds.top(), 30);
    EXPECT_EQ(bounds.x() + bounds.width(), 165);
    EXPECT_EQ(bounds.y() + bounds.height(), 105);

    window.show();
    view->setPosition(QPointF(10, 20));
    makeReady();
    auto& browser = *runtime.browser;
    const qreal ratio = window.devicePixelRatio();
    EXPECT_TRUE(browser.visible);
    EXPECT_EQ(browser.bounds, BVWebView::boundsFor(QPointF(10, 20), QSizeF(200, 100), ratio));
    view->setWidth(0);
    view->updateLayout();
    EXPECT_FALSE(browser.visible);
    view->setWidth(120);
    view->updateLayout();
    EXPECT_TRUE(browser.visible);
    EXPECT_EQ(browser.bounds, BVWebView::boundsFor(QPointF(10, 20), QSizeF(120, 100), ratio));
    view->setVisible(false);
    EXPECT_FALSE(browser.visible);
    view->setVisible(true);
    EXPECT_TRUE(browser.visible);
    window.hide();
    EXPECT_FALSE(browser.visible);
}

TEST_F(BVWebViewTest, AnItemGoneWhileItsBrowserIsMadeGetsNothing)
{
    enterWindow();
    ASSERT_EQ(runtime.pendingCreations(), 1);
    view.reset();
    runtime.answerCreation(true);
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(loads.count(), 0);
    ASSERT_TRUE(runtime.browser);
    // Nobody took the browser: its handlers were never set.
    EXPECT_FALSE(runtime.browser->navigationCompleted);

    // A ready item that goes closes its browser and hears no more.
    view = std::make_unique<BVWebView>(runtime);
    makeReady();
    auto browser = runtime.browser;
    view.reset();
    EXPECT_TRUE(browser->closed);
    EXPECT_FALSE(browser->navigationStarting);
}

// An item made with the installed runtime keeps working with it when another is installed (as
// each test program does), and the replaced one lives exactly as long as the item needs it.
TEST(InstalledRuntimeTest, InstallingAnotherRuntimeLeavesAnItemsOwnAlive)
{
    auto first = std::make_shared<ScriptedWebRuntime>();
    const std::weak_ptr<ScriptedWebRuntime> firstAlive = first;
    webview::installRuntime(std::move(first));
    auto view = std::make_unique<BVWebView>();
    auto second = std::make_shared<ScriptedWebRuntime>();
    webview::installRuntime(second);
    ASSERT_FALSE(firstAlive.expired());

    QQuickWindow window;
    view->setParentItem(window.contentItem());
    EXPECT_EQ(firstAlive.lock()->creations, 1);
    EXPECT_EQ(second->creations, 0);
    // A new item takes the runtime installed now.
    BVWebView later;
    later.setParentItem(window.contentItem());
    EXPECT_EQ(second->creations, 1);

    view.reset();
    EXPECT_TRUE(firstAlive.expired());
    later.setParentItem(nullptr);
    webview::installRuntime(nullptr);
}

} // namespace

namespace {

// The program's runtime: pages open in the user's browser, here a recorder.
class SystemBrowserTest : public ::testing::Test {
protected:
    QList<QUrl> opened;
    bool browserStarts = true;
    webview::SystemBrowserRuntime runtime { [this](const QUrl& url) {
        opened << url;
        return browserStarts;
    } };
    QQuickWindow window;
    std::unique_ptr<BVWebView> view;

    void SetUp() override
    {
        view = std::make_unique<BVWebView>(runtime);
        view->setParentItem(window.contentItem());
        ASSERT_TRUE(testsupport::waitUntil([&] { return view->isReady(); }));
    }

    // The load states one navigation reports, in order.
    QList<int> statesOf(const std::function<void()>& navigate)
    {
        QSignalSpy loads(view.get(), &BVWebView::loadingChanged);
        QSignalSpy ends(view.get(), &BVWebView::navigationCompleted);
        navigate();
        EXPECT_TRUE(ends.wait(testsupport::walkStepBoundMs));
        QList<int> states;
        for (const auto& load : loads)
            states << load[0].toMap().value("status").toInt();
        return states;
    }
};

TEST_F(SystemBrowserTest, WebAddressesOpenInTheUsersBrowserAndNothingElseDoes)
{
    EXPECT_TRUE(view->external());
    const auto started = BVWebView::LoadStartedStatus;
    const struct {
        const char* url;
        bool browserStarts;
        QList<int> states;
        bool opens;
    } cases[] = {
        { "http://127.0.0.1:4000/recaptcha.html", true, { started, BVWebView::LoadSucceededStatus }, true },
        { "https://127.0.0.1:4000/other", false, { started, BVWebView::LoadFailedStatus }, true },
        { "file:///etc/passwd", true, { started, BVWebView::LoadFailedStatus }, false },
        { "https://app.brevano.local/inside", true, { started, BVWebView::LoadFailedStatus }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        browserStarts = c.browserStarts;
        EXPECT_EQ(statesOf([&] { view->setUrl(QUrl(c.url)); }), c.states);
        EXPECT_EQ(opened, c.opens ? QList<QUrl> { QUrl(c.url) } : QList<QUrl> {});
    }
    // A text cannot be handed to a browser.
    opened.clear();
    EXPECT_EQ(
        statesOf([&] { view->loadHtml("<html></html>"); }), (QList<int> { started, BVWebView::LoadFailedStatus }));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
