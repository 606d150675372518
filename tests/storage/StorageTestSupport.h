#pragma once

#include "app/log/Log.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <mutex>
#include <string>
#include <vector>

namespace storagetest {

// The process log with a writer that keeps every line, created on first use.
class LogCapture : public Log::Writer {
public:
    static LogCapture& instance();
    void write(int level, const std::string& message) override;
    void clear();
    // Lines of that level containing `text`.
    int count(int level, const std::string& text);
    std::string dump();

private:
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> lines;
};

// A connection of the test's own to a storage.db, as another program would have.
class RawDb {
public:
    explicit RawDb(const QString& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs a statement; fails the test when it fails.
    void exec(const QString& statement);
    // First column of the first row, invalid when there is none.
    QVariant value(const QString& statement);
    // Every row of a one-column result, as text.
    QStringList column(const QString& statement);

private:
    QString name;
};

} // namespace storagetest
