#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>

namespace storagetest {

LogCapture& LogCapture::instance()
{
    static const std::shared_ptr<LogCapture> capture = [] {
        auto writer = std::make_shared<LogCapture>();
        (Log::exists() ? Log::instance() : Log::create())->addWriter(writer);
        return writer;
    }();
    return *capture;
}

void LogCapture::write(int level, const std::string& message)
{
    std::lock_guard lock(mutex);
    lines.emplace_back(level, message);
}

void LogCapture::clear()
{
    std::lock_guard lock(mutex);
    lines.clear();
}

int LogCapture::count(int level, const std::string& text)
{
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
        [&](const auto& line) { return line.first == level && line.second.find(text) != std::string::npos; }));
}

std::string LogCapture::dump()
{
    std::lock_guard lock(mutex);
    std::string all;
    for (const auto& [level, message] : lines)
        all += std::string(Log::levelName(level)) + " " + message + "\n";
    return all;
}

RawDb::RawDb(const QString& path)
{
    static std::atomic<int> serial { 0 };
    name = QStringLiteral("raw_test_connection_%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
}

RawDb::~RawDb()
{
    QSqlDatabase::removeDatabase(name);
}

void RawDb::exec(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(name, false));
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
}

QVariant RawDb::value(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(name, false));
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    return query.next() ? query.value(0) : QVariant();
}

QStringList RawDb::column(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(name, false));
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

} // namespace storagetest
