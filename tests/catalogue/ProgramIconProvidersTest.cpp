// The program icon providers "icon" (by executable path) and "processicon" (by process id): the
// icon a program's desktop entry names, the size rule, the refused ids and the default picture.
#include "catalogue/qml/IconImageProvider.h"
#include "catalogue/qml/ProcessIconImageProvider.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace {

using namespace std::chrono_literals;
using testsupport::LogKeeper;

// Sets up a small private desktop: two copies of one program, of which only the first has a
// desktop entry, and a plain red picture as its icon. Red pixels therefore show that the entry was
// found, and the second program leads to the default picture. The XDG variables point into the
// temporary folder for the length of each test.
class ProgramIconProvidersTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        // A program (a copy of sleep, in a folder with a space) whose desktop entry names an
        // image file as its icon, and one without an entry.
        QDir(dir.path()).mkpath(QStringLiteral("my games/bin"));
        QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
        QDir(dir.path()).mkpath(QStringLiteral("system"));
        named = dir.file("my games/bin/iconic");
        unnamed = dir.file("my games/bin/plain");
        // Gives an empty string when there is no such program; the copy then fails and the
        // assertion stops the test before its body runs.
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        ASSERT_TRUE(QFile::copy(sleep, named));
        ASSERT_TRUE(QFile::copy(sleep, unnamed));
        QFile::setPermissions(named, QFile::ReadOwner | QFile::ExeOwner);
        // At 48 pixels the picture matches none of the sizes the process icon test expects, 16 and
        // 64, so a correct size there shows that it was scaled.
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(dir.file("iconic.png")));
        // The path in Exec is quoted because it contains a space, which would otherwise end the
        // program name at "my".
        testsupport::writeFile(dir.file("data/applications/iconic.desktop"),
            QStringLiteral("[Desktop Entry]\nName=Iconic\nExec=\"%1\"\nIcon=%2\n")
                .arg(named, dir.file("iconic.png"))
                .toUtf8());
        dataHome = qgetenv("XDG_DATA_HOME");
        dataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
        qputenv("XDG_DATA_DIRS", dir.file("system").toUtf8());
    }

    void TearDown() override
    {
        // Only the process icon test starts a child. It would sleep for a minute, so it is killed
        // and waited for before the folder with its program goes away.
        if (child) {
            child->kill();
            child->waitForFinished(2000);
        }
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_DATA_DIRS", dataDirs);
    }

    testsupport::TempDir dir;
    QString named;
    QString unnamed;
    QByteArray dataHome;
    QByteArray dataDirs;
    std::unique_ptr<QProcess> child;
};

TEST_F(ProgramIconProvidersTest, TheIconProviderFindsTheEntrysIconByPlainOrEncodedPath)
{
    IconImageProvider provider;
    const QImage defaultPicture(QString::fromLatin1(IconImageProvider::defaultPicture));
    // Without this, a picture that failed to load would be compared with the results as a null
    // image.
    ASSERT_FALSE(defaultPicture.isNull());
    struct Case {
        QString id;
        QSize requested;
        bool found;
        QSize reported; // the size out parameter after the call
    };
    // Slashes are left as they are and the space becomes %20. The check below makes sure that this
    // id really differs from the plain path.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(named, "/"));
    ASSERT_TRUE(encoded.contains("%20"));
    // A size the provider has no reason to report, so finding it afterwards shows that the out
    // parameter was not written.
    const QSize untouched(-7, -7);
    // Each side of the requested size is judged alone: (20, -1) is reported as (20, 64), since
    // only the side that is not positive falls back to 64. When no icon is found, nothing is
    // reported.
    const Case cases[] = {
        { named, QSize(0, 0), true, QSize(64, 64) },
        { encoded, QSize(20, -1), true, QSize(20, 64) },
        { unnamed, QSize(16, 16), false, untouched },
        { dir.file("missing"), QSize(16, 16), false, untouched },
    };
    for (const auto& c : cases) {
        QSize reported = untouched;
        LogKeeper::clear();
        const QPixmap pixmap = provider.requestPixmap(c.id, &reported, c.requested);
        EXPECT_EQ(reported, c.reported) << c.id.toStdString();
        ASSERT_FALSE(pixmap.isNull()) << c.id.toStdString();
        if (c.found) {
            // At the system's large icon size, whatever was asked.
            EXPECT_EQ(pixmap.size(), QSize(IconImageProvider::largeIconSize, IconImageProvider::largeIconSize));
            EXPECT_EQ(pixmap.toImage().pixelColor(8, 8), QColor(Qt::red));
        } else {
            // Images of different formats do not compare equal, so the result is first brought to
            // the format of the loaded picture.
            EXPECT_EQ(pixmap.toImage().convertToFormat(defaultPicture.format()), defaultPicture);
            // The message holds the decoded path, so the id is decoded here in the same way.
            EXPECT_EQ(LogKeeper::count(
                          "Loading the " + QUrl::fromPercentEncoding(c.id.toUtf8()).toStdString() + " icon failed:", 1),
                1);
        }
    }
}

TEST_F(ProgramIconProvidersTest, TheProcessIconProviderReadsTheProcessOrRefusesItsId)
{
    child = std::make_unique<QProcess>();
    child->start(named, { QStringLiteral("60") });
    ASSERT_TRUE(child->waitForStarted(testsupport::walkStepBoundMs));
    const QString pid = QString::number(child->processId());
    // Until the child has switched to its own program, this link still names the test program, and
    // an icon asked for too early would be the wrong one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::symLinkTarget("/proc/" + pid + "/exe") == named; }));

    // The id of a process that has exited.
    QProcess gone;
    gone.start(unnamed, { QStringLiteral("0") });
    ASSERT_TRUE(gone.waitForStarted(testsupport::walkStepBoundMs));
    // Read before waiting for the end, because QProcess gives 0 as the id once the process has
    // finished.
    const QString exited = QString::number(gone.processId());
    ASSERT_TRUE(gone.waitForFinished(testsupport::walkStepBoundMs));

    ProcessIconImageProvider provider;
    enum Outcome { Icon, Default, Null };
    struct Case {
        QString id;
        QSize requested;
        Outcome outcome;
        const char* logged; // an error line, or nothing logged at all
    };
    // A valid id is a process number and a slash; what follows may be anything, even nothing. The
    // test's own process exists but has no entry, so it gets the default picture without a log
    // line, while an exited one is logged. Malformed ids give no picture at all.
    const Case cases[] = {
        { pid + "/x", QSize(16, 16), Icon, nullptr },
        { pid + "/", QSize(0, 0), Icon, nullptr },
        { QString::number(QCoreApplication::applicationPid()) + "/self", QSize(16, 16), Default, nullptr },
        { exited + "/x", QSize(16, 16), Default, "[ProcessIcon] Cannot open process" },
        { "/" + pid, QSize(16, 16), Null, "[ProcessIcon] Invalid id: /" },
        { pid, QSize(16, 16), Null, "[ProcessIcon] Invalid id: " },
        { "12a/x", QSize(16, 16), Null, nullptr },
        { "-5/x", QSize(16, 16), Null, nullptr },
    };
    for (const auto& c : cases) {
        LogKeeper::clear();
        QSize reported(-7, -7);
        const QPixmap pixmap = provider.requestPixmap(c.id, &reported, c.requested);
        // The size rule for a found icon: (16, 16) stays as asked and (0, 0) becomes (64, 64).
        // Unlike the icon provider, this one also returns the pixmap itself in that size.
        const QSize wanted(
            c.requested.width() > 0 ? c.requested.width() : 64, c.requested.height() > 0 ? c.requested.height() : 64);
        switch (c.outcome) {
        case Icon:
            EXPECT_EQ(pixmap.size(), wanted) << c.id.toStdString();
            EXPECT_EQ(reported, wanted) << c.id.toStdString();
            break;
        case Default:
            // The default picture keeps its 64 pixels although 16 were asked for, and the reported
            // size stays untouched.
            EXPECT_EQ(pixmap.size(), QSize(64, 64)) << c.id.toStdString();
            EXPECT_EQ(reported, QSize(-7, -7)) << c.id.toStdString();
            break;
        case Null: EXPECT_TRUE(pixmap.isNull()) << c.id.toStdString(); break;
        }
        if (c.logged) {
            EXPECT_EQ(LogKeeper::count(c.logged, 0), 1) << c.id.toStdString();
        } else {
            // With no line expected, the check covers every message with this prefix, not just one
            // wording.
            EXPECT_EQ(LogKeeper::count("[ProcessIcon]"), 0) << c.id.toStdString();
        }
    }
}

} // namespace
