// The QML fakes against the objects they stand for: a screen test passes with a fake only if the
// real object offers QML the same members, so every fake of a class that exists must show the
// same properties, methods, signals and enums, with the same types, writability and constness
// (a sub-object a fake hands out is a fake of its own, with its own row); and the recording
// members behave as the tests rely on.
#include "account/LoginController.h"
#include "account/OnBoardingController.h"
#include "account/ProfileController.h"
#include "analytics/TrackManager.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/services/NetworkMapController.h"
#include "app/services/TrackReasons.h"
#include "catalogue/ProcessPicker.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppIconsController.h"
#include "catalogue/qml/GameRequestController.h"
#include "catalogue/qml/RecentAppsController.h"
#include "catalogue/qml/ShellStatus.h"
#include "diagnostics/gamesping/GamesPingController.h"
#include "diagnostics/monitor/ServersAggregate.h"
#include "diagnostics/realtime/DiagnosticInterface.h"
#include "diagnostics/realtime/DiagnosticsController.h"
#include "diagnostics/scanner/ScannerController.h"
#include "monitoring/views/ConnectionsModel.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageController.h"
#include "shaper/TrafficShaperController.h"
#include "shaper/TrafficShaperFilterModel.h"
#include "shaper/TrafficShaperModel.h"
#include "support/qml/FakeAppController.h"
#include "support/qml/FakeAppIconsController.h"
#include "support/qml/FakeAsyncController.h"
#include "support/qml/FakeConnectionsModel.h"
#include "support/qml/FakeDiagnosticsController.h"
#include "support/qml/FakeDnsOptimizer.h"
#include "support/qml/FakeErrorInterface.h"
#include "support/qml/FakeFpsBoostController.h"
#include "support/qml/FakeFsSelectionController.h"
#include "support/qml/FakeGamePageController.h"
#include "support/qml/FakeGameRequestController.h"
#include "support/qml/FakeGamesPingController.h"
#include "support/qml/FakeGeneralSettingsController.h"
#include "support/qml/FakeLoginController.h"
#include "support/qml/FakeMultiInternetController.h"
#include "support/qml/FakeNetworkMapController.h"
#include "support/qml/FakeOnBoardingController.h"
#include "support/qml/FakeProcessPicker.h"
#include "support/qml/FakeProfileController.h"
#include "support/qml/FakeRamOptimizer.h"
#include "support/qml/FakeRecentAppsController.h"
#include "support/qml/FakeScannerController.h"
#include "support/qml/FakeShellStatus.h"
#include "support/qml/FakeSysMonController.h"
#include "support/qml/FakeTrackManager.h"
#include "support/qml/FakeTrackReasons.h"
#include "support/qml/FakeTrafficShaperController.h"
#include "support/qml/FakeTrafficShaperModels.h"
#include "sysmon/SysMonController.h"
#include "tweaks/FpsBoostController.h"
#include "tweaks/dns/DnsOptimizer.h"
#include "tweaks/ram/RamOptimizer.h"
#include "ui/AsyncController.h"
#include "ui/qml/GeneralSettingsController.h"
#include "ui/qml/MultiInternetController.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// A type as QML sees it: the class's own scope dropped, so that the fake's copy of an enum reads
// as the real one, and a fake named for the object it hands out, so that a fake's sub-object reads
// as the real one's.
QString surfaceType(QByteArray name, const QMetaObject& meta)
{
    QString text = QString::fromLatin1(name);
    for (const QMetaObject* scope = &meta; scope; scope = scope->superClass()) {
        const QString qualified = QString::fromLatin1(scope->className());
        text.remove(qualified + QStringLiteral("::"));
        text.remove(qualified.section(QStringLiteral("::"), -1) + QStringLiteral("::"));
    }
    text.replace(QStringLiteral("qmlfakes::Fake"), QString());
    return text;
}

// What QML reaches of an object: its public methods, signals and slots, its properties and enums,
// from `base` (the first class QML sees of it, QObject's members excluded) down.
QStringList qmlSurface(const QMetaObject& meta, const QMetaObject& base)
{
    QStringList surface;
    for (int i = base.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Constructor)
            continue;
        // The recording members a fake adds for its tests.
        if (method.name().startsWith("fake"))
            continue;
        static const char* const kinds[] = { "method", "signal", "slot" };
        QStringList types;
        for (int p = 0; p < method.parameterCount(); ++p)
            types << surfaceType(method.parameterTypeName(p), meta);
        surface << QStringLiteral("%1 %2 %3(%4)")
                       .arg(QLatin1String(kinds[method.methodType()]), surfaceType(method.typeName(), meta),
                           QString::fromLatin1(method.name()), types.join(QLatin1Char(',')));
    }
    for (int i = base.propertyCount(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (QByteArray(property.name()).startsWith("fake"))
            continue;
        surface << QStringLiteral("property %1 %2%3%4%5 notify %6")
                       .arg(surfaceType(property.typeName(), meta), QString::fromLatin1(property.name()),
                           property.isWritable() ? QStringLiteral(" writable") : QString(),
                           property.isResettable() ? QStringLiteral(" resettable") : QString(),
                           property.isConstant() ? QStringLiteral(" constant") : QString(),
                           surfaceType(property.notifySignal().methodSignature(), meta));
    }
    for (int i = base.enumeratorCount(); i < meta.enumeratorCount(); ++i) {
        const QMetaEnum metaEnum = meta.enumerator(i);
        QStringList keys;
        for (int k = 0; k < metaEnum.keyCount(); ++k)
            keys << QStringLiteral("%1=%2").arg(QLatin1String(metaEnum.key(k))).arg(metaEnum.value(k));
        surface << QStringLiteral("enum %1 {%2}").arg(QLatin1String(metaEnum.name()), keys.join(QLatin1Char(',')));
    }
    surface.sort();
    return surface;
}

struct FakeOf {
    const char* name;
    const QMetaObject& real;
    const QMetaObject& fake;
    // The first classes QML sees of each: below them are Qt's own members, the same on both.
    const QMetaObject& realBase = QObject::staticMetaObject;
    const QMetaObject& fakeBase = qmlfakes::RecordingFake::staticMetaObject;
};

const FakeOf fakesOfRealObjects[] = {
    { "LoginController", LoginController::staticMetaObject, qmlfakes::FakeLoginController::staticMetaObject },
    { "AppController", AppController::staticMetaObject, qmlfakes::FakeAppController::staticMetaObject },
    { "OnBoardingController", OnBoardingController::staticMetaObject,
        qmlfakes::FakeOnBoardingController::staticMetaObject },
    { "ProfileController", ProfileController::staticMetaObject, qmlfakes::FakeProfileController::staticMetaObject },
    { "RecentAppsController", RecentAppsController::staticMetaObject,
        qmlfakes::FakeRecentAppsController::staticMetaObject },
    { "GameRequestController", GameRequestController::staticMetaObject,
        qmlfakes::FakeGameRequestController::staticMetaObject },
    { "ProcessPicker", ProcessPicker::staticMetaObject, qmlfakes::FakeProcessPicker::staticMetaObject },
    { "AppIconsController", AppIconsController::staticMetaObject, qmlfakes::FakeAppIconsController::staticMetaObject },
    { "ShellStatus", ShellStatus::staticMetaObject, qmlfakes::FakeShellStatus::staticMetaObject },
    { "ErrorInterface", ErrorInterface::staticMetaObject, qmlfakes::FakeErrorInterface::staticMetaObject },
    // The module declares the interface, whatever implementation the application made.
    { "NetworkMapController", services::NetworkMapController::staticMetaObject,
        qmlfakes::FakeNetworkMapController::staticMetaObject },
    { "GamePageController", GamePageController::staticMetaObject, qmlfakes::FakeGamePageController::staticMetaObject },
    { "FsSelectionController", FsSelectionController::staticMetaObject,
        qmlfakes::FakeFsSelectionController::staticMetaObject },
    { "TrackManager", TrackManager::staticMetaObject, qmlfakes::FakeTrackManager::staticMetaObject },
    { "GeneralSettingsController", GeneralSettingsController::staticMetaObject,
        qmlfakes::FakeGeneralSettingsController::staticMetaObject },
    { "DiagnosticsController", DiagnosticsController::staticMetaObject,
        qmlfakes::FakeDiagnosticsController::staticMetaObject },
    { "DiagnosticInterface", DiagnosticInterface::staticMetaObject,
        qmlfakes::FakeDiagnosticInterface::staticMetaObject },
    // The interface's servers: the gateway and the region's are single servers, the internet one
    // an aggregate of two hosts with the members of the second.
    { "DiagnosticServer", DiagnosticServer::staticMetaObject, qmlfakes::FakeDiagnosticServer::staticMetaObject },
    { "ServersAggregate", ServersAggregate::staticMetaObject, qmlfakes::FakeServersAggregate::staticMetaObject },
    { "GamesPingController", GamesPingController::staticMetaObject,
        qmlfakes::FakeGamesPingController::staticMetaObject },
    { "TrafficShaperController", TrafficShaperController::staticMetaObject,
        qmlfakes::FakeTrafficShaperController::staticMetaObject },
    { "AsyncController", AsyncController::staticMetaObject, qmlfakes::FakeAsyncController::staticMetaObject },
    { "ScannerController", ScannerController::staticMetaObject, qmlfakes::FakeScannerController::staticMetaObject },
    { "MultiInternetController", MultiInternetController::staticMetaObject,
        qmlfakes::FakeMultiInternetController::staticMetaObject },
    { "SysMonController", SysMonController::staticMetaObject, qmlfakes::FakeSysMonController::staticMetaObject },
    { "FpsBoostController", FpsBoostController::staticMetaObject, qmlfakes::FakeFpsBoostController::staticMetaObject },
    { "DnsOptimizer", DnsOptimizer::staticMetaObject, qmlfakes::FakeDnsOptimizer::staticMetaObject },
    { "RamOptimizer", RamOptimizer::staticMetaObject, qmlfakes::FakeRamOptimizer::staticMetaObject },
    { "ConnectionsModel", ConnectionsModel::staticMetaObject, qmlfakes::FakeConnectionsModel::staticMetaObject,
        QAbstractItemModel::staticMetaObject, QStandardItemModel::staticMetaObject },
    { "TrackReasons", TrackReasons::staticMetaObject, qmlfakes::FakeTrackReasons::staticMetaObject,
        QObject::staticMetaObject, QObject::staticMetaObject },
    { "TrafficShaperModel", TrafficShaperModel::staticMetaObject, qmlfakes::FakeTrafficShaperModel::staticMetaObject,
        QAbstractListModel::staticMetaObject, QAbstractListModel::staticMetaObject },
    { "TrafficShaperFilterModel", TrafficShaperFilterModel::staticMetaObject,
        qmlfakes::FakeTrafficShaperFilterModel::staticMetaObject, QSortFilterProxyModel::staticMetaObject,
        QSortFilterProxyModel::staticMetaObject },
};

class FakeSurface : public testing::TestWithParam<FakeOf> { };

TEST_P(FakeSurface, offersQmlWhatTheRealObjectOffers)
{
    const FakeOf& pair = GetParam();
    const QStringList fake = qmlSurface(pair.fake, pair.fakeBase);
    const QStringList real = qmlSurface(pair.real, pair.realBase);
    QStringList missing;
    QStringList extra;
    for (const QString& member : real)
        if (!fake.contains(member))
            missing << member;
    for (const QString& member : fake)
        if (!real.contains(member))
            extra << member;
    EXPECT_TRUE(missing.isEmpty()) << "The fake lacks:\n" << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "The real object lacks:\n" << extra.join(QLatin1Char('\n')).toStdString();
}

void PrintTo(const FakeOf& pair, std::ostream* out)
{
    *out << pair.name;
}

INSTANTIATE_TEST_SUITE_P(QmlFakes, FakeSurface, testing::ValuesIn(fakesOfRealObjects),
    [](const testing::TestParamInfo<FakeOf>& info) { return std::string(info.param.name); });

// The recording members, on a fake with read-only properties and signals of several kinds.
TEST(RecordingFake, recordsCallsInOrderWithTheirArgumentsAndGivesTheAnswersSet)
{
    qmlfakes::FakeLoginController fake;
    EXPECT_TRUE(fake.startLogin(QStringLiteral("a@b.c"), QStringLiteral("pw"), true));
    fake.fakeAnswer(QStringLiteral("startLogin"), false);
    EXPECT_FALSE(fake.startLogin(QStringLiteral("d@e.f"), QStringLiteral("pw2"), false));
    EXPECT_FALSE(fake.isDevMode());
    fake.fakeAnswer(QStringLiteral("isDevMode"), true);
    EXPECT_TRUE(fake.isDevMode());

    EXPECT_EQ(fake.fakeCallCount(QStringLiteral("startLogin")), 2);
    EXPECT_EQ(fake.fakeArgs(QStringLiteral("startLogin")),
        (QVariantList { QStringLiteral("d@e.f"), QStringLiteral("pw2"), false }));
    EXPECT_TRUE(fake.fakeArgs(QStringLiteral("logout")).isEmpty());
    QStringList order;
    for (const QVariant& call : fake.fakeCalls())
        order << call.toMap().value(QStringLiteral("method")).toString();
    EXPECT_EQ(order, (QStringList { "startLogin", "startLogin", "isDevMode", "isDevMode" }));
}

TEST(RecordingFake, setsReadOnlyPropertiesWithTheirChangeSignalOnlyOnAChange)
{
    qmlfakes::FakeLoginController fake;
    QSignalSpy changes(&fake, &qmlfakes::FakeLoginController::loginProgressChanged);
    EXPECT_TRUE(fake.fakeSet(QStringLiteral("loginProgress"), QStringLiteral("40")));
    EXPECT_EQ(fake.loginProgress(), 40);
    EXPECT_TRUE(fake.fakeSet(QStringLiteral("loginProgress"), 40));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 40);
    // Neither an unknown name nor a recording member is a property of the object.
    EXPECT_FALSE(fake.fakeSet(QStringLiteral("noSuchProperty"), 1));
    EXPECT_FALSE(fake.fakeSet(QStringLiteral("fakeCalls"), QVariantList {}));

    // A reset forgets the value and says so.
    fake.fakeReset();
    EXPECT_EQ(fake.loginProgress(), 0);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).toInt(), 0);
    EXPECT_TRUE(fake.fakeCalls().isEmpty());
}

TEST(RecordingFake, emitsSignalsWithConvertedArgumentsAndRefusesAWrongCount)
{
    qmlfakes::FakeLoginController fake;
    QSignalSpy failures(&fake, &qmlfakes::FakeLoginController::loginFailed);
    QSignalSpy successes(&fake, &qmlfakes::FakeLoginController::loginSuccessful);
    EXPECT_TRUE(fake.fakeEmit(QStringLiteral("loginFailed"), { 9, QStringLiteral("Password expired") }));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).value<qmlfakes::FakeLoginController::LoginFailureReason>(),
        qmlfakes::FakeLoginController::PasswordExpired);
    EXPECT_EQ(failures.at(0).at(1).toString(), QStringLiteral("Password expired"));
    // A value QML cannot make arrives default-made.
    EXPECT_TRUE(fake.fakeEmit(QStringLiteral("loginSuccessful"), { QVariant() }));
    ASSERT_EQ(successes.count(), 1);
    EXPECT_TRUE(successes.at(0).at(0).value<QSharedPointer<InitialData>>().isNull());

    EXPECT_FALSE(fake.fakeEmit(QStringLiteral("loginFailed"), { 9 }));
    EXPECT_FALSE(fake.fakeEmit(QStringLiteral("startLogin"), { QString(), QString(), false }));
    EXPECT_EQ(failures.count(), 1);
}

TEST(RecordingFake, aWriteFromQmlIsStoredAndAResetFromQmlRestoresTheDefault)
{
    qmlfakes::FakeAppController fake;
    QSignalSpy changes(&fake, &qmlfakes::FakeAppController::applicationWindowSizeChanged);
    ASSERT_TRUE(fake.setProperty("applicationWindowSize", 1));
    EXPECT_EQ(fake.applicationWindowSize(), 1);
    fake.resetApplicationWindowSize();
    EXPECT_EQ(fake.applicationWindowSize(), 0);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(fake.fakeCallCount(QStringLiteral("resetApplicationWindowSize")), 1);
}

} // namespace
