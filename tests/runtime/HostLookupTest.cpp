// A host lookup's function lives until the lookup answers, is dropped or its receiver ends, and
// not a moment longer: what it holds (here a counted token) goes with it. Qt's own lookups that
// take a function kept it for good when dropped, and LeakSanitizer spared what it held.

#include "runtime/net/HostLookup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>

using testsupport::waitUntil;

TEST(HostLookup, ItsFunctionGoesWithItsAnswerItsDropOrItsReceiver)
{
    struct Case {
        const char* name;
        // What ends the lookup; false when it waits for the answer.
        std::function<void(int id, std::unique_ptr<QObject>& receiver)> end;
        bool answered;
    };
    const Case cases[] = {
        { "answered", {}, true },
        { "dropped", [](int id, std::unique_ptr<QObject>&) { hostlookup::drop(id); }, false },
        { "its receiver gone", [](int, std::unique_ptr<QObject>& receiver) { receiver.reset(); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto receiver = std::make_unique<QObject>();
        const auto token = std::make_shared<int>(0);
        bool heard = false;
        QString name;
        const int id = hostlookup::start(
            QStringLiteral("127.0.0.1"), receiver.get(), [token, &heard, &name](const QHostInfo& info) {
                heard = true;
                name = info.hostName();
            });
        if (c.end)
            c.end(id, receiver);
        if (c.answered) {
            ASSERT_TRUE(waitUntil([&] { return heard; }));
            EXPECT_FALSE(name.isEmpty());
        }
        // The function and what it holds are let go once the lookup has ended.
        EXPECT_TRUE(waitUntil([&] { return token.use_count() == 1; })) << token.use_count() - 1 << " kept";
        EXPECT_EQ(heard, c.answered);
    }
}
