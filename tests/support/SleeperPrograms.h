#pragma once

// Copies of `sleep` under names of their own, run as children of the test and killed when it
// ends: executables that no other process on the machine runs, so a scan finds exactly these.
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

class SleeperPrograms {
public:
    explicit SleeperPrograms(QString folder)
        : folder(std::move(folder))
    {
    }
    ~SleeperPrograms()
    {
        for (auto& child : children) {
            child->kill();
            child->waitForFinished(2000);
        }
    }
    SleeperPrograms(const SleeperPrograms&) = delete;
    SleeperPrograms& operator=(const SleeperPrograms&) = delete;

    // The copy named `name` (a relative path) in the folder, made on first use.
    QString program(const QString& name) const
    {
        const QString path = folder + "/" + name;
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), path))
                << path.toStdString();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return path;
    }

    // Runs the program at `path` for a minute; its process id once the kernel shows its image.
    std::uint32_t start(const QString& path)
    {
        auto child = std::make_unique<QProcess>();
        child->start(path, { QStringLiteral("60") });
        EXPECT_TRUE(child->waitForStarted(testsupport::walkStepBoundMs)) << path.toStdString();
        const auto pid = static_cast<std::uint32_t>(child->processId());
        children.push_back(std::move(child));
        const QString image = QFileInfo(path).canonicalFilePath();
        const QString exe = QStringLiteral("/proc/%1/exe").arg(pid);
        EXPECT_TRUE(waitUntil([&] { return QFileInfo(exe).symLinkTarget() == image; }));
        return pid;
    }

    // Kills the child with this process id and waits for its end.
    void stop(std::uint32_t pid)
    {
        for (auto& child : children)
            if (static_cast<std::uint32_t>(child->processId()) == pid) {
                child->kill();
                child->waitForFinished(2000);
            }
    }

    // The copy named `name`, started.
    std::uint32_t startCopy(const QString& name) { return start(program(name)); }

private:
    QString folder;
    std::vector<std::unique_ptr<QProcess>> children;
};

} // namespace testsupport
