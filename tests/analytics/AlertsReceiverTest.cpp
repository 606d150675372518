// The alerts receiver: held back until the main screen, accepted only when newer, the read mark
// before and after the held-back ones, the script's environment and results, and a script that
// never ends stopped by the watchdog.
#include "analytics/AlertsReceiver.h"
#include "account/Account.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <string_view>

using testsupport::LogKeeper;
using namespace std::chrono_literals;

namespace {

struct Toast {
    QString title;
    QString content;
    bool operator==(const Toast&) const = default;
};

class AlertsReceiverTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        AlertsReceiver::pendingAlerts().clear();
        account->email = "demo@brevano.local";
        account->userId = 77;
        account->countryCode = "BR";
        account->isp = "Example ISP";
    }

    // The product's limit, unless the test is about the limit: then a short one, met only by
    // scripts that cannot end (a script that can end may take any time on a loaded machine).
    std::unique_ptr<AlertsReceiver> makeReceiver(
        std::chrono::milliseconds scriptTimeLimit = AlertsReceiver::defaultScriptTimeLimit)
    {
        AlertsReceiver::Hooks hooks;
        hooks.account = [this] { return signedIn ? std::shared_ptr<const Account>(account) : nullptr; };
        hooks.language = [this] { return language; };
        hooks.markAsRead = [this](std::int64_t seconds) { marks.push_back(seconds); };
        hooks.showToast = [this](const QString& title, const QString& content) {
            toasts.push_back({ title, content });
        };
        hooks.scriptTimeLimit = scriptTimeLimit;
        return std::make_unique<AlertsReceiver>(std::move(hooks), nullptr);
    }

    // As the routing library does, from its own thread's point of view: through the posted task.
    static void push(std::int64_t time, const std::string& script)
    {
        AlertsReceiver::on_alert_received(time, script.data(), script.size());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    std::shared_ptr<Account> account = std::make_shared<Account>();
    bool signedIn = true;
    QString language = QStringLiteral("en"); // the short code the language table gives
    std::vector<std::int64_t> marks;
    std::vector<Toast> toasts;
};

TEST_F(AlertsReceiverTest, AlertsWaitForTheMainScreenAndOnlyNewerOnesShow)
{
    push(100, "alert.content = 'before any receiver'");
    auto receiver = makeReceiver();
    push(300, "alert.title = 'T'; alert.content = 'newest'");
    push(200, "alert.content = 'older, came later'");
    push(400, "");
    EXPECT_TRUE(toasts.empty()) << "nothing before the main screen";
    ASSERT_EQ(AlertsReceiver::pendingAlerts().size(), 4u);

    receiver->onMainScreenShown();
    EXPECT_EQ(toasts, (std::vector<Toast> { { "", "before any receiver" }, { "T", "newest" } }));
    EXPECT_EQ(marks, (std::vector<std::int64_t> { 0, 300 })) << "read before, and again for the held-back ones";
    EXPECT_EQ(LogKeeper::count("[AlertsReceiver] Ignore alert due to timestamp: ("), 1);
    EXPECT_TRUE(AlertsReceiver::pendingAlerts().empty());

    // Ready now: alerts show as they come; the same time again is ignored.
    push(500, "alert.content = 'live'");
    push(500, "alert.content = 'same time'");
    EXPECT_EQ(toasts.back(), (Toast { "", "live" }));
    EXPECT_EQ(toasts.size(), 3u);
    receiver->onMainScreenShown();
    EXPECT_EQ(marks.back(), 500);
    EXPECT_EQ(toasts.size(), 3u) << "a second main screen shows nothing again";

    // After the logout alerts wait for the next receiver, which accepts any time again.
    receiver.reset();
    push(150, "alert.content = 'after logout'");
    EXPECT_EQ(AlertsReceiver::pendingAlerts().size(), 1u);
    auto next = makeReceiver();
    next->onMainScreenShown();
    EXPECT_EQ(toasts.back(), (Toast { "", "after logout" }));
}

TEST_F(AlertsReceiverTest, ScriptsDecideWhatShowsAndErrorsAreLogged)
{
    struct Case {
        const char* name;
        const char* script;
        QString title;
        QString content;
        const char* error; // logged after "Cannot evaluate alert: ", or empty
    };
    // The scripts that cannot end run under a short limit, the others under the product's.
    const Case cases[] = {
        { "a function that sets both", "(function () { alert.title = 'Hi ' + user.email; alert.content = user.isp })",
            "Hi demo@brevano.local", "Example ISP", "" },
        { "content at the top level", "alert.content = user.country_code + user.id; 42", "", "BR77", "" },
        { "only a title shows nothing", "alert.title = 'lonely'", "lonely", "", "" },
        { "the short language code as the table gives it", "alert.content = user.client_language", "", "zh_Hant", "" },
        { "markup stays text", "alert.content = '<b>bold</b> <a href=\"x\">link</a>'", "",
            "<b>bold</b> <a href=\"x\">link</a>", "" },
        { "a syntax error on line 3", "alert.title = 1;\n\nalert.content = ;", "", "", "Line 3: SyntaxError" },
        { "a function that throws a string", "(function () { throw 'boom' })", "", "", "Bad call result: boom" },
        { "a function that throws an error", "(function () { throw new Error('bad') })", "", "",
            "Bad call result: Error: bad" },
        { "a script that never ends", "for (;;) {}", "", "", "Script stopped after 50 ms" },
        { "a function that never ends", "(function () { while (true) {} })", "", "", "Script stopped after 50 ms" },
    };
    language = QStringLiteral("zh_Hant");
    auto shortLimit = makeReceiver(50ms);
    // Made last, it takes the alerts pushed below.
    auto receiver = makeReceiver();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const bool endless = std::string_view(c.error).starts_with("Script stopped");
        const auto result = (endless ? shortLimit : receiver)->evaluateAlert(QString::fromUtf8(c.script));
        EXPECT_EQ(result.title, c.title);
        EXPECT_EQ(result.content, c.content);
        EXPECT_EQ(result.error.left(QString::fromUtf8(c.error).size()), QString::fromUtf8(c.error))
            << result.error.toStdString();
        EXPECT_EQ(result.error.isEmpty(), std::string(c.error).empty());
    }

    // Through processAlert: one error line, no toast, and the time stays accepted; the next
    // script runs in an engine of its own. Under the product's limit, which the endless script
    // runs out.
    receiver->onMainScreenShown();
    LogKeeper::clear();
    push(10, "for (;;) {}");
    EXPECT_EQ(LogKeeper::count(QStringLiteral("[AlertsReceiver] Cannot evaluate alert: Script stopped after %1 ms")
                                   .arg(AlertsReceiver::defaultScriptTimeLimit.count())
                                   .toStdString(),
                  0),
        1);
    push(9, "alert.content = 'older'");
    EXPECT_TRUE(toasts.empty());
    push(11, "alert.content = 'fine again'");
    EXPECT_EQ(toasts.size(), 1u) << "the engine of a stopped script does not outlive it";

    signedIn = false;
    const auto nobody = receiver->evaluateAlert(QStringLiteral("alert.content = 'x'"));
    EXPECT_TRUE(nobody.content.isEmpty());
    EXPECT_TRUE(nobody.error.isEmpty());
}

} // namespace
