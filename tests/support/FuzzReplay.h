#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdint>

namespace testsupport {

// Runs a fuzz target's input function on every file of its seed corpus and of its kept crash
// inputs (fuzz/corpus/<target>, fuzz/regressions/<target>); returns how many ran.
template <typename Input> int replayFuzzInputs(const QString& target, Input input)
{
    int count = 0;
    for (const QString& folder : { QStringLiteral("fuzz/corpus/"), QStringLiteral("fuzz/regressions/") }) {
        const QDir dir(sourcePath(folder + target));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            SCOPED_TRACE(name.toStdString());
            input(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
            ++count;
        }
    }
    return count;
}

} // namespace testsupport
