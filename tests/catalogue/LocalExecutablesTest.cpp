// Dropped and picked files as the allow lists take them: decoded local paths of executables, in
// the platform's form, each file once.
#include "catalogue/LocalExecutables.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using localexecutables::localExecutablePaths;
using localexecutables::localFilePath;

TEST(LocalExecutablesTest, AUrlBecomesItsDecodedLocalPath)
{
    struct Case {
        const char* given;
        const char* path; // empty: no local file
    };
    const Case cases[] = {
        { "file:///C:/My%20Games/run.exe", "C:/My Games/run.exe" },
        { "file:///home/me/R%C3%BCn.exe", "/home/me/R\u00fcn.exe" },
        { "file:///c:/tools/a.exe", "c:/tools/a.exe" },
        { "file:///C:/My Games/run.exe", "C:/My Games/run.exe" }, // as a URL's own text shows it
        { "C:\\Games\\a.exe", "C:\\Games\\a.exe" },
        { "/opt/game/a.exe", "/opt/game/a.exe" },
        { "file://server/share/a.exe", "" },
        { "https://example.test/a.exe", "" },
        { "smb://server/a.exe", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(localFilePath(QString::fromUtf8(c.given)), QString::fromUtf8(c.path));
    }
}

TEST(LocalExecutablesTest, OnlyExecutablesOnceEachInThePlatformsForm)
{
    const QStringList given { QStringLiteral("file:///C:/Tools/My%20Run.exe"),
        QStringLiteral("file:///c:/tools/my%20run.EXE"), QStringLiteral("C:\\Tools\\My Run.exe"),
        QStringLiteral("file:///C:/Tools/readme.txt"), QStringLiteral("file://server/share/b.exe"),
        QStringLiteral("D:/Games/b.EXE") };
    EXPECT_EQ(localExecutablePaths(given, true),
        (QStringList { QStringLiteral("C:\\Tools\\My Run.exe"), QStringLiteral("D:\\Games\\b.EXE") }));
    EXPECT_EQ(localExecutablePaths(given, false),
        (QStringList { QStringLiteral("C:/Tools/My Run.exe"), QStringLiteral("D:/Games/b.EXE") }));
    // What QML hands over: URLs and texts alike.
    EXPECT_EQ(localExecutablePaths(QVariantList { QUrl(QStringLiteral("file:///home/me/a%23b.exe")),
                                       QStringLiteral("/home/me/a#b.exe") },
                  false),
        QStringList { QStringLiteral("/home/me/a#b.exe") });
    EXPECT_TRUE(localExecutablePaths(QStringList {}, true).isEmpty());
}

// This machine's programs have no ".exe": elsewhere than Windows a file the system may run counts.
TEST(LocalExecutablesTest, ElsewhereAFileThatMayRunCounts)
{
    testsupport::TempDir dir;
    const QString program = dir.file(QStringLiteral("my game"));
    const QString notes = dir.file(QStringLiteral("notes"));
    for (const QString& path : { program, notes }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList given { QUrl::fromLocalFile(program).toString(QUrl::FullyEncoded), notes,
        dir.file(QStringLiteral("missing")) };
    EXPECT_EQ(localExecutablePaths(given, false), QStringList { program });
    EXPECT_TRUE(localExecutablePaths(given, true).isEmpty()) << "a Windows program is known by its name";
}

} // namespace
