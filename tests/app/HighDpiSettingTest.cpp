#include "app/HighDpiSetting.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Writes a store holding `statements`, as the program's own store would have left it.
void writeStore(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

TEST(HighDpiSetting, ReadsTheStoredChoiceAndFallsBackToOffWithoutTouchingTheFile)
{
    const QString table = QStringLiteral("CREATE TABLE general__integer (name TEXT, value INTEGER)");
    struct Case {
        const char* name;
        std::optional<QStringList> store; // no store file at all when empty
        QByteArray rawFile; // written as is instead of a store
        bool expected;
    };
    const Case cases[] = {
        { "no store yet", std::nullopt, {}, false },
        { "stored on",
            QStringList { table, QStringLiteral("INSERT INTO general__integer VALUES ('enable_high_dpi', 1)") }, {},
            true },
        { "stored off",
            QStringList { table, QStringLiteral("INSERT INTO general__integer VALUES ('enable_high_dpi', 0)") }, {},
            false },
        { "other rows only",
            QStringList { table, QStringLiteral("INSERT INTO general__integer VALUES ('minimize_on_close', 1)") }, {},
            false },
        { "store without the table", QStringList { QStringLiteral("CREATE TABLE other (x INTEGER)") }, {}, false },
        { "not a database", std::nullopt, QByteArray("this is no store\n"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("storage.db"));
        if (c.store)
            writeStore(path, *c.store);
        if (!c.rawFile.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.rawFile);
        }
        QByteArray before;
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            before = file.readAll();

        EXPECT_EQ(HighDpiSetting::read(dir.path()), c.expected);

        // The store proper decides about the file later: reading creates, mends or changes nothing.
        EXPECT_EQ(QFile::exists(path), c.store.has_value() || !c.rawFile.isEmpty());
        if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), before);
        }
    }
}

// Neither choice turns Qt's scaling off (a first start, which reads off, must draw at the
// screen's scale): off keeps Qt's exact factor, on rounds it to the nearest step, halves up, so a
// 150 % screen is not drawn at 1x nor a 125 % one at 2x.
TEST(HighDpiSetting, OffKeepsScalingAtTheExactFactorAndOnRoundsToTheNearestStep)
{
    constexpr char variable[] = "QT_ENABLE_HIGHDPI_SCALING";
    qunsetenv(variable);
    HighDpiSetting::apply(false);
    EXPECT_FALSE(qEnvironmentVariableIsSet(variable));
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(), Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    HighDpiSetting::apply(true);
    EXPECT_FALSE(qEnvironmentVariableIsSet(variable));
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(), Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace
