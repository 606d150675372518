// The process picker over this machine's real processes (children the test starts from copies
// of `sleep` under names of their own), and its model's ticks, texts and roles.
#include "catalogue/ProcessPicker.h"
#include "support/SleeperPrograms.h"
#include "support/TestSupport.h"
#include "tweaks/processes/DesktopEntries.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// Gives each test its own folder of sleeper programs with distinctive names, so that their rows
// can be told apart from whatever else runs on the machine. A test makes a program, starts it,
// asks the system for the path of the process and then looks for that path among the picker's
// rows.
class ProcessPickerTest : public testing::Test {
protected:
    QString program(const QString& name) { return sleepers.program(name); }
    // Returns the process id, which the tests pass to processImagePath or to sleepers.stop.
    std::uint32_t start(const QString& path) { return sleepers.start(path); }

    // The row of the executable at `path`, or -1.
    static int rowOf(const ProcessPicker& picker, const QString& path)
    {
        // Searches the source model, not the filtered one, so a filter never hides a row from this
        // helper. The comparison is exact, including case, which the ignore list test relies on.
        auto* rows = picker.sourceModel();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->data(rows->index(row), ProcessPickerModel::ExePath).toString() == path)
                return row;
        return -1;
    }

    // Must stay above sleepers: members are built in order and destroyed in reverse, so the folder
    // exists before the programs are put in it and outlives them.
    testsupport::TempDir dir;
    testsupport::SleeperPrograms sleepers { dir.path() };
};

TEST_F(ProcessPickerTest, ListsRunningProgramsOncePerExecutableAndGrowsAsProcessesStart)
{
    const QString twin = program("picker-twin");
    const auto first = start(twin);
    const auto second = start(twin);
    // The expected path is read from the running process, not taken from program(), so a
    // difference in spelling between the two does not matter.
    const QString twinPath = QString::fromStdWString(processImagePath(first));

    ProcessPicker picker;
    // Checks the filtered model's signals and indexes at every change and aborts on the first
    // breach of the item model rules.
    QAbstractItemModelTester tester(picker.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    picker.startMonitor();
    EXPECT_TRUE(picker.isMonitoring());
    // The first scan runs inside startMonitor: both processes, one row, the lower id first.
    const int row = rowOf(picker, twinPath);
    ASSERT_GE(row, 0);
    auto* rows = picker.sourceModel();
    // Process ids can wrap around, so the process started first need not have the lower id.
    EXPECT_EQ(rows->data(rows->index(row), ProcessPickerModel::FirstPid).toUInt(), std::min(first, second));
    EXPECT_EQ(rows->data(rows->index(row), Qt::DecorationRole).toString(), "image://icon/" + twinPath);
    EXPECT_EQ(rows->data(rows->index(row), ProcessPickerModel::Process).toString(), "picker-twin");
    // The test program is itself a running process, and the picker must leave it out.
    const auto own = static_cast<uint>(QCoreApplication::applicationPid());
    for (int r = 0; r < rows->rowCount(); ++r)
        EXPECT_NE(rows->data(rows->index(r), ProcessPickerModel::FirstPid).toUInt(), own);

    // A program started while monitoring appears at a later scan; one that exits keeps its row.
    const QString late = program("picker-late");
    const int before = rows->rowCount();
    const auto latePid = start(late);
    const QString latePath = QString::fromStdWString(processImagePath(latePid));
    EXPECT_TRUE(waitUntil([&] { return rowOf(picker, latePath) >= 0; }));
    // Not an exact count, since unrelated programs may also start on the machine during the wait.
    EXPECT_GT(rows->rowCount(), before);
    sleepers.stop(latePid);
    // Asks for a scan right after the exit, so the row is checked against a list that no longer
    // holds the process.
    picker.refreshProcesses();
    EXPECT_GE(rowOf(picker, latePath), 0);

    // A second start changes nothing; a stop keeps the rows.
    const int count = rows->rowCount();
    // The ignore list given here names a listed program, yet its row stays: the call has no effect
    // while monitoring is on.
    picker.startMonitor({ twinPath });
    EXPECT_GE(rowOf(picker, twinPath), 0);
    picker.stopMonitor();
    EXPECT_FALSE(picker.isMonitoring());
    // The count was taken before the second start and the stop, so neither may add or remove a
    // row.
    EXPECT_EQ(rows->rowCount(), count);
}

TEST_F(ProcessPickerTest, TheIgnoreListMatchesExactPaths)
{
    const QString ignored = program("picker-ignored");
    const QString cased = program("picker-cased");
    const auto ignoredPid = start(ignored);
    const auto casedPid = start(cased);
    const QString ignoredPath = QString::fromStdWString(processImagePath(ignoredPid));
    const QString casedPath = QString::fromStdWString(processImagePath(casedPid));

    ProcessPicker picker;
    // One path is given as it is and the other in upper case. Only the first may be ignored, since
    // on a case-sensitive file system the second names a different file.
    picker.startMonitor({ ignoredPath, casedPath.toUpper() });
    EXPECT_EQ(rowOf(picker, ignoredPath), -1);
    EXPECT_GE(rowOf(picker, casedPath), 0);
}

TEST_F(ProcessPickerTest, ClearWhileMonitoringBringsBackOnlyLaterProcesses)
{
    const QString early = program("picker-early");
    const QString earlyPath = QString::fromStdWString(processImagePath(start(early)));

    ProcessPicker picker;
    // Listens on the picker, not on its model, so this also covers the passing on of the model's
    // count.
    QSignalSpy count(&picker, &ProcessPicker::numSelectedProcessesChanged);
    picker.startMonitor();
    const int row = rowOf(picker, earlyPath);
    ASSERT_GE(row, 0);
    // The tick is there so that clear() has a selection to drop along with the rows.
    ASSERT_TRUE(picker.sourceModel()->setData(picker.sourceModel()->index(row), true, Qt::CheckStateRole));
    EXPECT_EQ(picker.numSelected(), 1u);

    picker.clear();
    EXPECT_EQ(picker.numSelected(), 0u);
    EXPECT_EQ(count.last().at(0).toUInt(), 0u);
    EXPECT_EQ(picker.sourceModel()->rowCount(), 0);
    const QString after = program("picker-after");
    const QString afterPath = QString::fromStdWString(processImagePath(start(after)));
    // Seeing the later program proves that a scan has run since clear(). Without this wait, the
    // absence of the early one would prove nothing, although it is still running.
    EXPECT_TRUE(waitUntil([&] { return rowOf(picker, afterPath) >= 0; }));
    EXPECT_EQ(rowOf(picker, earlyPath), -1);
}

TEST_F(ProcessPickerTest, TicksCountOnceAndTheFilterHidesWithoutUnticking)
{
    ProcessPicker picker;
    auto* rows = picker.sourceModel();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Rows are added by hand and monitoring is never started, so the model holds exactly these
    // programs. Ids 10 and 11 share a path and become one row, which keeps the first id.
    rows->addProcess(10, L"/opt/game/game.bin");
    rows->addProcess(11, L"/opt/game/game.bin");
    rows->addProcess(12, L"/opt/tool/tool.bin");
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->data(rows->index(0), ProcessPickerModel::FirstPid).toUInt(), 10u);
    // No version resource here: the display text falls back to the image name.
    const QString process = rows->data(rows->index(0), ProcessPickerModel::Process).toString();
    EXPECT_EQ(rows->data(rows->index(0), Qt::DisplayRole).toString(), process + " (" + process + ")");

    QSignalSpy count(rows, &ProcessPickerModel::numSelectedProcessesChanged);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    struct Case {
        int row;
        QVariant value;
        int role;
        bool accepted;
        // The total number of ticked rows after the step, not the change made by it.
        uint selected;
        int signals;
    };
    // The steps run in order on one model and build on each other: the total goes 1, 1, 1, 2, 1
    // and then stays at 1. Setting a tick that is already there is accepted but silent, a partial
    // tick counts as a full one, and a wrong role or a row that does not exist is refused.
    const Case cases[] = {
        { 0, true, Qt::CheckStateRole, true, 1, 1 },
        { 0, true, Qt::CheckStateRole, true, 1, 0 },
        { 0, int(Qt::Checked), Qt::CheckStateRole, true, 1, 0 },
        { 1, int(Qt::PartiallyChecked), Qt::CheckStateRole, true, 2, 1 },
        { 1, false, Qt::CheckStateRole, true, 1, 1 },
        { 1, true, Qt::DisplayRole, false, 1, 0 },
        { 5, true, Qt::CheckStateRole, false, 1, 0 },
    };
    for (const auto& c : cases) {
        // Both spies are emptied so that the expected number of signals is that of this step
        // alone.
        count.clear();
        changed.clear();
        // Row 5 does not exist in a model of two rows, so siblingAtRow gives an invalid index,
        // which setData has to refuse.
        const QModelIndex index = c.row < rows->rowCount() ? rows->index(c.row) : rows->index(0).siblingAtRow(c.row);
        EXPECT_EQ(rows->setData(index, c.value, c.role), c.accepted) << c.row << " " << c.role;
        EXPECT_EQ(rows->numSelected(), c.selected) << c.row << " " << c.role;
        EXPECT_EQ(count.count(), c.signals) << c.row << " " << c.role;
        // The count and the row's data are announced together: one signal of each for a real
        // change, none otherwise.
        EXPECT_EQ(changed.count(), c.signals) << c.row << " " << c.role;
    }

    // The filter hides the ticked row; it is still selected. Its read-back text is escaped.
    QSignalSpy filterChanges(&picker, &ProcessPicker::filterChanged);
    picker.setFilter(QStringLiteral("tool.bin"));
    EXPECT_EQ(picker.filter(), "tool\\.bin");
    picker.setFilter(QStringLiteral("tool.bin"));
    // Setting tool.bin again counts as a change, because the text given differs from the escaped
    // one read back. The word "nothing" has no character to escape, so its repeat is silent and
    // the total becomes 2 + 1 = 3.
    EXPECT_EQ(filterChanges.count(), 2);
    picker.setFilter(QStringLiteral("nothing"));
    picker.setFilter(QStringLiteral("nothing"));
    EXPECT_EQ(filterChanges.count(), 3);
    EXPECT_EQ(picker.model()->rowCount(), 0);
    EXPECT_EQ(picker.getSelectedProcesses(), QStringList { "/opt/game/game.bin" });
    const auto withPid = picker.selectedProcessesWithPid();
    ASSERT_EQ(withPid.size(), 1u);
    // The id is that of the first process added for the path, 10 and not 11.
    EXPECT_EQ(withPid[0].firstPid, 10u);

    // FirstPid is for native code only: it has no role name.
    EXPECT_FALSE(rows->roleNames().contains(ProcessPickerModel::FirstPid));
    EXPECT_EQ(rows->roleNames().value(Qt::CheckStateRole), "checkState");
    EXPECT_FALSE(rows->data(rows->index(0), Qt::ToolTipRole).isValid());
}

// The product name comes from the desktop entry that starts the program; the display text
// puts it before the image name.
TEST_F(ProcessPickerTest, TheProductNameIsTheDesktopEntrysName)
{
    const QString game = program("picker-named");
    const QString other = program("picker-unnamed");
    QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
    // Left empty and later set as the system data folder, so that desktop entries installed on the
    // machine cannot affect the result.
    QDir(dir.path()).mkpath(QStringLiteral("system"));
    // The entry covers three things: a quoted program path, an argument after it, and a second
    // group whose Name must not replace the first one.
    testsupport::writeFile(dir.file("data/applications/named.desktop"),
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Named Game\nExec=\"%1\" --fullscreen\n"
                       "[Desktop Action other]\nName=Not this one\n")
            .arg(game)
            .toUtf8());
    // A file without a group heading lies beside the good entry and must not disturb the search.
    testsupport::writeFile(dir.file("data/applications/broken.desktop"), QByteArray("Name=No group\nExec=x\n"));
    // Kept for the end of the test, because the environment is shared by the whole test program.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", dir.file("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.file("system").toUtf8());

    EXPECT_EQ(fileProductName(game.toStdWString()), L"Named Game");
    EXPECT_EQ(fileProductName(other.toStdWString()), L"");
    ProcessPickerModel rows;
    // No such process is needed: the name is looked up by path, and the id is only stored.
    rows.addProcess(1, game.toStdWString());
    EXPECT_EQ(rows.data(rows.index(0), ProcessPickerModel::Name).toString(), "Named Game");
    const QString process = rows.data(rows.index(0), ProcessPickerModel::Process).toString();
    EXPECT_EQ(rows.data(rows.index(0), Qt::DisplayRole).toString(), "Named Game (" + process + ")");

    // The checks above are EXPECTs, which do not leave the function, so this is reached even when
    // one fails. An unset variable comes back as an empty one, which the XDG base directory rules
    // treat alike.
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_DATA_DIRS", dataDirs);
}

// A name in broken UTF-8 (an overlong "/", a surrogate, a value past U+10FFFF, a cut sequence)
// comes out with U+FFFD for each bad byte, never as the character an overlong form spells.
TEST_F(ProcessPickerTest, ADesktopEntrysBrokenNameBecomesReplacementCharacters)
{
    struct Case {
        const char* program;
        // Raw bytes rather than a QString, since a QString could not carry the broken sequences
        // into the file.
        QByteArray name;
        std::wstring shown;
    };
    // Some literals are split because a \x escape takes in every hex digit that follows: "\xAFb"
    // would be read as one number. C0 AF is the overlong slash, ED A0 80 would be U+D800, F4 90 80
    // 80 would be U+110000, and E2 82 lacks its third byte. They give 2, 3, 4 and 2 replacement
    // characters, one for each byte.
    const Case cases[] = {
        { "picker-overlong",
            QByteArray("a\xC0\xAF"
                       "b"),
            L"a\uFFFD\uFFFDb" },
        { "picker-surrogate",
            QByteArray("a\xED\xA0\x80"
                       "b"),
            L"a\uFFFD\uFFFD\uFFFDb" },
        { "picker-beyond",
            QByteArray("a\xF4\x90\x80\x80"
                       "b"),
            L"a\uFFFD\uFFFD\uFFFD\uFFFDb" },
        { "picker-cut", QByteArray("a\xE2\x82"), L"a\uFFFD\uFFFD" },
        { "picker-valid",
            QByteArray("Gr\xC3\xB6\xC3\x9F"
                       "e \xF0\x9F\x8E\xAE"),
            L"Gr\u00F6\u00DFe \U0001F3AE" },
    };
    QDir(dir.path()).mkpath(QStringLiteral("names/applications"));
    QDir(dir.path()).mkpath(QStringLiteral("system"));
    // Runs parallel to the cases: the program at index i belongs to case i, which the checking
    // loop relies on.
    std::vector<QString> programs;
    for (const Case& c : cases) {
        programs.push_back(program(QString::fromLatin1(c.program)));
        // The name is followed directly by a line end, so the cut sequence must not swallow it, or
        // the Exec line would be lost.
        testsupport::writeFile(dir.file(QStringLiteral("names/applications/%1.desktop").arg(c.program)),
            "[Desktop Entry]\nType=Application\nName=" + c.name + "\nExec=" + programs.back().toUtf8() + "\n");
    }
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", dir.file("names").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.file("system").toUtf8());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(fileProductName(programs[i].toStdWString()), cases[i].shown) << cases[i].program;
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_DATA_DIRS", dataDirs);
}

} // namespace
