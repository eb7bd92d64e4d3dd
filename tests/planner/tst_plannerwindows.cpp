// The planner's chooser and window: the list of bookable boxes, "Apri" and
// what it refuses (no file is touched then), the first visit and the save on
// leaving, 29 February, files that cannot be read or written (busy, an entry
// at the journal's place), the hint line.

#include "catalog/core/BoxRecord.h"
#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/FileLock.h"
#include "common/ProgramFolder.h"
#include "common/RecordJournal.h"
#include "common/RecordLayout.h"
#include "common/ui/EndSignals.h"
#include "common/ui/ListingModel.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "planner/DayTile.h"
#include "planner/MenuDisponibili.h"
#include "planner/Planning.h"
#include "planner/core/PlannerRecord.h"
#include "planner/core/PlannerYear.h"
#include "tests/planner/PlannerScene.h"
#include "tests/support/LockHolder.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include <memory>

using namespace TestSupport;

namespace
{

struct Box {
    QString number, dimensions, capacity, price, notBookable;
};

void writeBoxes(const QList<Box> &boxes)
{
    QByteArray bytes;
    for (const Box &box : boxes) {
        RecordBuffer record(BoxRecord::layout());
        record.clear();
        record.setText(BoxRecord::Box, box.number);
        record.setText(BoxRecord::Dimensioni, box.dimensions);
        record.setText(BoxRecord::Capacita, box.capacity);
        record.setText(BoxRecord::Prezzo, box.price);
        record.setText(BoxRecord::NonPrenotabile, box.notBookable);
        bytes += record.bytes();
    }
    writeFile(BoxRecord::path(), bytes);
}

QStringList lines(const BoxChoiceList *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->text(i);
    return out;
}

QStringList folderEntries()
{
    return QDir(programFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name);
}

// The message that names what stands at the journal's place of `path`, in
// the words of saving or of reading.
QString journalEntryMessage(const QString &path, ArchiveFile::JournalUse use = ArchiveFile::JournalUse::Saving)
{
    try {
        ArchiveFile::checkJournalPlace(path, use);
    } catch (const ArchiveAccessError &e) {
        return e.message();
    }
    return QString();
}

// What keeps the planner file of a row from being opened or written: another
// workstation holding its lock (busy: opening it meets the lock only with a
// journal beside it), a folder or a pipe at its journal's place, a folder, a
// pipe or a link that leads nowhere in place of the file itself ("file
// folder", "file fifo", "file link"), the file cut short ("short:<bytes>").
// Undone by remove().
class Obstacle
{
public:
    Obstacle(const QString &kind, const QString &path)
        : m_kind(kind)
        , m_path(path)
        , m_journal(RecordJournal::pathFor(path))
    {
    }
    // `withJournal`: a stray journal beside the file, so that opening it
    // takes the lock as well.
    bool make(bool withJournal)
    {
        if (m_kind == QLatin1String("busy")) {
            if (withJournal)
                writeFile(m_journal, QByteArray("x"));
            m_holder = std::make_unique<LockHolder>(m_path);
            return m_holder->holding();
        }
        if (cutShort()) {
            writeFile(m_path, QByteArray(m_kind.mid(6).toInt(), 'z'));
            return true;
        }
        if (inPlaceOfFile()) {
            QFile::remove(m_path);
            if (m_kind == QLatin1String("file folder"))
                return QDir().mkdir(m_path);
            if (m_kind == QLatin1String("file fifo"))
                return makeFifo(m_path);
            return makeSymlink(programFile(QStringLiteral("altrove/Prenotazioni.pln")), m_path);
        }
        return makeSpecial(m_kind, m_journal);
    }
    // Something other than a file stands in place of the file.
    bool inPlaceOfFile() const { return m_kind.startsWith(QLatin1String("file ")); }
    bool cutShort() const { return m_kind.startsWith(QLatin1String("short:")); }
    bool atJournal() const { return m_kind != QLatin1String("busy") && !inPlaceOfFile() && !cutShort(); }
    void remove()
    {
        m_holder.reset();
        if (m_kind == QLatin1String("file folder"))
            QDir().rmdir(m_path);
        else if (inPlaceOfFile() || cutShort())
            QFile::remove(m_path);
        else if (m_kind == QLatin1String("folder"))
            QDir().rmdir(m_journal);
        else
            QFile::remove(m_journal);
    }
    // The message that names it, as the user is told it.
    QString message() const
    {
        if (m_kind == QLatin1String("busy"))
            return kArchiveBusyMessage;
        if (m_kind == QLatin1String("file folder"))
            return kArchiveAccessMessage;
        return journalEntryMessage(m_path);
    }
    // The message that names it when the chooser opens the file, and the
    // kind of its box.
    QString openingMessage() const
    {
        if (m_kind == QLatin1String("busy"))
            return kArchiveBusyMessage;
        if (cutShort())
            return TfrmMenuDisponibili::shortFileWarning();
        if (inPlaceOfFile())
            return PlannerYear::entryInPlaceMessage(m_path);
        return journalEntryMessage(m_path, ArchiveFile::JournalUse::Reading);
    }
    MessageBoxes::Kind openingKind() const
    {
        return inPlaceOfFile() ? MessageBoxes::Kind::Error : MessageBoxes::Kind::Warning;
    }

private:
    QString m_kind, m_path, m_journal;
    std::unique_ptr<LockHolder> m_holder;
};

// Where the planner stands when the signal comes: in its event loop, with
// the day dialog open, asking its leave question after a failed save, or
// waiting for the file's lock in its save (then the same signal comes again);
// in its event loop when a session's stop sends TERM and at once HUP; or in
// its event loop, started with the signal ignored (as nohup starts it), when
// that signal comes and then TERM. Or no signal at all: the display goes
// away, and the platform ends the process from inside its event loop.
enum class During { Idle, DayDialog, LeaveQuestion, LockWait, SessionStop, StartedIgnoring, DisplayEnd };

// The program folder of the child that the signals end, and what it waits
// for ("lock": the second signal while its save waits for the lock; "stop":
// the signals sent once its planner stands changed; "display": none, it ends
// as the platform ends it when the display goes away): set only in it.
constexpr char kSignalChildFolder[] = "KENNORA_SIGNAL_CHILD_FOLDER";
constexpr char kSignalChildWaits[] = "KENNORA_SIGNAL_CHILD_WAITS";
// What the child prints once its planner stands changed in its event loop.
constexpr char kSignalChildReady[] = "planner changed, signals awaited";

// True once a process waits for the lock of the file at `path` (the kernel's
// table of locks lists the waiter after "->"); false when `child` ended first
// or after `ms`.
bool waitsForLock(const QString &path, QProcess &child, int ms)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    for (const QDeadlineTimer deadline(ms); !deadline.hasExpired() && child.state() == QProcess::Running;) {
        QFile locks(QStringLiteral("/proc/locks"));
        if (locks.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : locks.readAll().split('\n')) {
                if (line.contains("->") && line.contains(inode))
                    return true;
            }
        }
        child.waitForFinished(10);
    }
    return false;
}

// Box 10 with one day booked in its 2032 file.
PlannerYear storedYear()
{
    PlannerYear year;
    year.setHeader(PlannerRecord::Box, QStringLiteral("10"));
    year.setHeader(PlannerRecord::Dimensioni, QStringLiteral("3 x 2 m"));
    year.setHeader(PlannerRecord::Capacita, QStringLiteral("2"));
    year.setHeader(PlannerRecord::Prezzo, QStringLiteral("18,00"));
    year.setDay(1, QStringLiteral("Stored"));
    return year;
}

} // namespace

class TestPlannerWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserListsBookableBoxesInOrder();
    void chooserPicksTheCurrentLine();
    void showingResetsModeAndList();
    void missingBoxArchiveIsCreatedAndApriWarns();
    void helpShowsThePlannerTopic();
    void yearTakesDigitsOnlyAndTabMovesOn();
    void apriRefusesAndTouchesNoFile_data();
    void apriRefusesAndTouchesNoFile();
    void emptyOrBlankBoxNumberOpensItsFile_data();
    void emptyOrBlankBoxNumberOpensItsFile();
    void firstVisitCreatesFileAndLeavingWritesTheYear();
    void secondVisitShowsTheBookings();
    void february29_data();
    void february29();
    void unreadableRecordIsNeverOverwritten();
    void failedLoadIsNeverWrittenOnLeaving_data();
    void failedLoadIsNeverWrittenOnLeaving();
    void failedSaveAsksBeforeLeaving_data();
    void failedSaveAsksBeforeLeaving();
    void apriRefusesAFileItCannotSave_data();
    void apriRefusesAFileItCannotSave();
    void plannerLoadNamesTheCause();
    void chooserSaysTheBoxArchiveIsBusy();
    void chooserPickThatCannotReadStandsForNoBox_data();
    void chooserPickThatCannotReadStandsForNoBox();
    void endBySignalSavesTheVisit_data();
    void endBySignalSavesTheVisit();
    void endBySignalChild();
    void hintLineOverTilesAndBackground();
    void screenshot();

private:
    void openPlanner(const QString &year, int row);

    std::unique_ptr<PlannerScene> m_scene;
};

void TestPlannerWindows::init()
{
    m_scene = std::make_unique<PlannerScene>();
}

void TestPlannerWindows::cleanup()
{
    m_scene.reset();
    FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
}

void TestPlannerWindows::openPlanner(const QString &year, int row)
{
    frmMenuDisponibili->show();
    frmMenuDisponibili->txtAnnoFatture->setText(year);
    frmMenuDisponibili->lstRecords->setCurrentRow(row);
    frmMenuDisponibili->btnApriFattureClick();
}

void TestPlannerWindows::chooserListsBookableBoxesInOrder()
{
    writeBoxes({ { "2", "3 x 2 m", "2", "18,00", "No" }, { "10", "4 x 3 m", "4", "25,50", "" },
        { "9", "2 x 2 m", "1", "12,00", QStringLiteral("S\u00EC") }, { "a1", "2 x 1", "1", "10,00", "sì" },
        { "1", "Grande box coperto con recinto esterno", "3", "30,00", " No " } });
    frmMenuDisponibili->show();
    const QString euro = QStringLiteral("\u20AC");
    const QStringList expected = {
        QStringLiteral("Box n. 1                          Dim. Grande box coperto con re  Posti: 3                     "
                       "Prezzo: %1 30,00")
            .arg(euro),
        QStringLiteral("Box n. 10                         Dim. 4 x 3 m                    Posti: 4                     "
                       "Prezzo: %1 25,50")
            .arg(euro),
        QStringLiteral("Box n. 2                          Dim. 3 x 2 m                    Posti: 2                     "
                       "Prezzo: %1 18,00")
            .arg(euro),
        QStringLiteral("Box n. a1                         Dim. 2 x 1                      Posti: 1                     "
                       "Prezzo: %1 10,00")
            .arg(euro),
    };
    QCOMPARE(lines(frmMenuDisponibili->lstRecords), expected);
    QCOMPARE(frmMenuDisponibili->txtAnnoFatture->text(), QStringLiteral("2025"));
    QCOMPARE(frmMenuDisponibili->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(frmMenuDisponibili->icoMano->isHidden());
    QCOMPARE(m_scene->messages.count(), 0);
}

void TestPlannerWindows::chooserPicksTheCurrentLine()
{
    // Two boxes whose lines are equal in their shown columns: each line picks its own record.
    const QString longA = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY-1");
    const QString longB = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY-2");
    writeBoxes({ { longA, "3 x 2", "2", "18,00", "No" }, { longB, "3 x 2", "2", "18,00", QStringLiteral("S\u00EC") },
        { longB, "3 x 2", "2", "18,00", "No" } });
    frmMenuDisponibili->show();
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 2);
    frmMenuDisponibili->lstRecords->setCurrentRow(0); // as the arrow keys do
    QCOMPARE(frmMenuDisponibili->lblBox->text(), longA);
    QVERIFY(frmMenuDisponibili->icoMano->isVisible());
    QTest::keyClick(frmMenuDisponibili->lstRecords, Qt::Key_Down);
    QCOMPARE(frmMenuDisponibili->lstRecords->currentRow(), 1);
    QCOMPARE(frmMenuDisponibili->lblBox->text(), longB);
    frmMenuDisponibili->txtAnnoFatture->setText(QStringLiteral("2025"));
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 0);
    QCOMPARE(frmMenuDisponibili->lblFile->text(),
        programFolder() + QStringLiteral("Prenotazioni box ") + longB + QStringLiteral(" anno 2025.pln"));
    QCOMPARE(frmPlanning->windowTitle(), QStringLiteral(" Kennora - Planner prenotazioni box anno 2025"));
    QCOMPARE(frmPlanning->txtBox->text(), longB);
    QVERIFY(frmPlanning->isVisible());
    QVERIFY(!frmMenuDisponibili->isVisible());
}

void TestPlannerWindows::showingResetsModeAndList()
{
    writeBoxes({ { "1", "a", "b", "c", "No" } });
    openPlanner(QStringLiteral("2024"), 0);
    QVERIFY(frmPlanning->isVisible());
    frmPlanning->close();
    QVERIFY(m_scene->startMenu.isVisible());
    // The box archive turns into a folder: the next showing reports it and
    // keeps neither the earlier lines nor the mode "planning".
    QVERIFY(QFile::remove(BoxRecord::path()));
    QVERIFY(QDir().mkdir(BoxRecord::path()));
    m_scene->messages.clear();
    frmMenuDisponibili->show();
    QTRY_COMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.lastText(), kArchiveAccessMessage);
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 0);
    QCOMPARE(frmMenuDisponibili->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(frmMenuDisponibili->lblBox->text().isEmpty());
    frmMenuDisponibili->close();
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(m_scene->startMenu.isVisible());
}

void TestPlannerWindows::missingBoxArchiveIsCreatedAndApriWarns()
{
    frmMenuDisponibili->show();
    QVERIFY(QFileInfo::exists(BoxRecord::path()));
    QCOMPARE(QFileInfo(BoxRecord::path()).size(), 0);
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 0);
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.text(0), TfrmMenuDisponibili::emptyListWarning());
    QVERIFY(m_scene->messages.text(0).contains(QStringLiteral("voce.\n\r\n\rPer poter")));
    // Every box flagged not bookable: the list is empty as well.
    writeBoxes(
        { { "1", "a", "b", "c", QStringLiteral("S\u00EC") }, { "2", "a", "b", "c", QStringLiteral(" S\u00EC ") } });
    frmMenuDisponibili->hide();
    frmMenuDisponibili->show();
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 0);
}

void TestPlannerWindows::helpShowsThePlannerTopic()
{
    writeBoxes({ { "1", "a", "b", "c", "No" } });
    openPlanner(QStringLiteral("2024"), 0);
    for (QWidget *help :
        { static_cast<QWidget *>(frmMenuDisponibili->imgGuida), static_cast<QWidget *>(frmPlanning->cmdGuida) }) {
        help->window()->show();
        QString title;
        onNextModal([&](QWidget *modal) {
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblTitolo")))
                title = label->text();
            modal->close();
        });
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("App Planner Prenotazioni Box"));
    }
}

void TestPlannerWindows::yearTakesDigitsOnlyAndTabMovesOn()
{
    writeBoxes({ { "1", "a", "b", "c", "No" } });
    frmMenuDisponibili->show();
    QApplication::setActiveWindow(frmMenuDisponibili);
    QLineEdit *year = frmMenuDisponibili->txtAnnoFatture;
    year->clear();
    year->setFocus();
    QTest::keyClicks(year, QStringLiteral("2a0 2x45"));
    QCOMPARE(year->text(), QStringLiteral("2024"));
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), frmMenuDisponibili->btnApriFatture);
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frmMenuDisponibili->btnApriFatture);
    QCOMPARE(year->text(), QStringLiteral("2024"));
}

void TestPlannerWindows::apriRefusesAndTouchesNoFile_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("warning");
    const QString year = TfrmMenuDisponibili::yearWarning();
    const QString name = TfrmMenuDisponibili::boxNameWarning();
    QTest::newRow("three digits") << "B12"
                                  << "202" << 0 << year;
    QTest::newRow("empty year") << "B12"
                                << "" << 0 << year;
    QTest::newRow("letters") << "B12"
                             << "ab12" << 0 << year;
    QTest::newRow("blank around the year") << "B12"
                                           << " 202" << 0 << year;
    QTest::newRow("no line picked") << "B12"
                                    << "2025" << -1 << TfrmMenuDisponibili::selectBoxWarning();
    QTest::newRow("slash") << "A/B"
                           << "2025" << 0 << name;
    QTest::newRow("backslash") << "A\\B"
                               << "2025" << 0 << name;
    QTest::newRow("up a folder") << "../x"
                                 << "2025" << 0 << name;
    QTest::newRow("dot dot") << ".."
                             << "2025" << 0 << name;
    QTest::newRow("four dots") << "...."
                               << "2026" << 0 << name;
    QTest::newRow("vertical bar") << "A|B"
                                  << "2025" << 0 << name;
    QTest::newRow("colon") << "C:1"
                           << "2025" << 0 << name;
}

void TestPlannerWindows::apriRefusesAndTouchesNoFile()
{
    QFETCH(QString, box);
    QFETCH(QString, year);
    QFETCH(int, row);
    QFETCH(QString, warning);
    writeBoxes({ { box, "3 x 2", "2", "18,00", "No" } });
    const QStringList before = folderEntries();
    openPlanner(year, row);
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(0), warning);
    QVERIFY(frmMenuDisponibili->isVisible());
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(frmMenuDisponibili->lblFile->text().isEmpty());
    QCOMPARE(folderEntries(), before);
}

void TestPlannerWindows::emptyOrBlankBoxNumberOpensItsFile_data()
{
    QTest::addColumn<QString>("box"); // as stored in the box archive
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
}

void TestPlannerWindows::emptyOrBlankBoxNumberOpensItsFile()
{
    // The number goes into the file name trimmed, as the chooser picked it.
    QFETCH(QString, box);
    writeBoxes({ { box, "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box  anno 2025.pln"));
    openPlanner(QStringLiteral("2025"), 0);
    QCOMPARE(m_scene->messages.count(), 0);
    QVERIFY(frmPlanning->isVisible());
    QVERIFY(!frmMenuDisponibili->isVisible());
    QCOMPARE(frmMenuDisponibili->lblFile->text(), path);
    QCOMPARE(folderEntries(), QStringList({ QStringLiteral("Box_Cani.pro"), QFileInfo(path).fileName() }));
    QCOMPARE(frmPlanning->txtBox->text(), QString());
    QCOMPARE(frmPlanning->txtDimensioni->text(), QStringLiteral("3 x 2 m"));
    frmPlanning->setDay(0, QStringLiteral("Fido"));
    frmPlanning->close();
    QCOMPARE(m_scene->messages.count(), 0);
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), 18775);
    QCOMPARE(bytes.at(0), '\0');
    QCOMPARE(bytes.mid(109, 5),
        QByteArray("\x04"
                   "Fido"));
}

void TestPlannerWindows::firstVisitCreatesFileAndLeavingWritesTheYear()
{
    writeBoxes({ { "B12", "3 x 2 m", "2 cani", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box B12 anno 2024.pln"));
    openPlanner(QStringLiteral("2024"), 0);
    QCOMPARE(m_scene->messages.count(), 0);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(frmPlanning->txtAnno->text(), QStringLiteral("2024"));
    QCOMPARE(frmPlanning->txtCapacita->text(), QStringLiteral("2 cani"));
    QCOMPARE(frmPlanning->lblPosizione->text(), QStringLiteral("1"));
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        QVERIFY(!frmPlanning->dayBooked(day));

    frmPlanning->setDay(PlannerRecord::Feb29, QStringLiteral("  Fido  "));
    frmPlanning->setDay(365, QStringLiteral("X").repeated(60));
    QVERIFY(frmPlanning->libDay(365)->isHidden());
    QVERIFY(!frmPlanning->occDay(365)->isHidden());
    frmPlanning->close();
    QVERIFY(m_scene->startMenu.isVisible());
    QVERIFY(!frmPlanning->isVisible());
    QCOMPARE(m_scene->messages.count(), 0);
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), 18775);
    QCOMPARE(bytes.left(4),
        QByteArray("\x03"
                   "B12"));
    QCOMPARE(bytes.mid(3118, 5),
        QByteArray("\x04"
                   "Fido"));
    QCOMPARE(int(quint8(bytes.at(18724))), 50);
    QCOMPARE(bytes.mid(18725, 50), QByteArray(50, 'X'));
}

void TestPlannerWindows::secondVisitShowsTheBookings()
{
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" } });
    openPlanner(QStringLiteral("2024"), 0);
    frmPlanning->setDay(0, QStringLiteral("Briciola"));
    frmPlanning->close();
    openPlanner(QStringLiteral("2024"), 0);
    QVERIFY(frmPlanning->dayBooked(0));
    QCOMPARE(frmPlanning->memDay(0)->text(), QStringLiteral("Briciola"));
    QCOMPARE(frmPlanning->memDay(0)->objectName(), QStringLiteral("memGen_01"));
    // Another year of the same box is another file.
    frmPlanning->close();
    openPlanner(QStringLiteral("2025"), 0);
    QVERIFY(!frmPlanning->dayBooked(0));
    QVERIFY(frmPlanning->memDay(0)->text().isEmpty());
}

void TestPlannerWindows::february29_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("2024") << "2024" << true;
    QTest::newRow("2000") << "2000" << true;
    QTest::newRow("2023") << "2023" << false;
    QTest::newRow("1900") << "1900" << false;
    QTest::newRow("2100") << "2100" << false;
}

void TestPlannerWindows::february29()
{
    QFETCH(QString, year);
    QFETCH(bool, accepted);
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" } });
    openPlanner(year, 0);
    QVERIFY(frmPlanning->isVisible());
    m_scene->messages.clear();
    // Both tiles of the day lead to the same test; the day is shown in every year.
    QVERIFY(!frmPlanning->libDay(PlannerRecord::Feb29)->isHidden());
    bool dialogShown = false;
    if (accepted) // the day dialog opens; it is left with "Annulla"
        onNextModal([&dialogShown](QWidget *modal) {
            dialogShown = true;
            modal->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->click();
        });
    QTest::mouseClick(frmPlanning->libDay(PlannerRecord::Feb29), Qt::LeftButton);
    QCOMPARE(dialogShown, accepted);
    QCOMPARE(frmPlanning->dayAccepted(PlannerRecord::Feb29), accepted);
    if (accepted) {
        QCOMPARE(m_scene->messages.count(), 0);
    } else {
        QCOMPARE(m_scene->messages.count(), 2);
        QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
        QCOMPARE(m_scene->messages.text(0),
            QStringLiteral("Attenzione: la data 29/02/") + year
                + QStringLiteral(" non esiste.\n\r\n\rPer poter effettuare la prenotazione \u00E8 necessario "
                                 "indicare una data valida."));
    }
    // Other days are never tested.
    QVERIFY(frmPlanning->dayAccepted(PlannerRecord::Feb29 - 1));
    QVERIFY(frmPlanning->dayAccepted(PlannerRecord::Feb29 + 1));
}

void TestPlannerWindows::unreadableRecordIsNeverOverwritten()
{
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 1 anno 2024.pln"));
    const QByteArray cut = QByteArray(18000, 'z');
    writeFile(path, cut);
    // No planner opens on a record it could not read: the chooser says so
    // and stays, and the file is kept as it is.
    openPlanner(QStringLiteral("2024"), 0);
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(0), TfrmMenuDisponibili::shortFileWarning());
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(frmMenuDisponibili->isVisible());
    frmMenuDisponibili->close();
    QCOMPARE(readFile(path), cut);
    QVERIFY(m_scene->startMenu.isVisible());
}

void TestPlannerWindows::failedLoadIsNeverWrittenOnLeaving_data()
{
    // Each way the planner file can fail to be read by the planner itself,
    // after the chooser had read it (the file changed in between).
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("size"); // of a file cut short
    QTest::newRow("cut short") << "short" << 18000;
    QTest::newRow("one byte short") << "short" << 18774;
    QTest::newRow("a single byte") << "short" << 1;
    QTest::newRow("a folder in its place") << "folder" << 0;
    QTest::newRow("a link whose folder comes back during the visit") << "link" << 0;
}

void TestPlannerWindows::failedLoadIsNeverWrittenOnLeaving()
{
    QFETCH(QString, damage);
    QFETCH(int, size);
    const bool link = damage == QLatin1String("link");
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 1 anno 2024.pln"));
    const QString target = programFile(QStringLiteral("condivisa/Prenotazioni.pln"));
    const QByteArray cut(size, 'z');
    openPlanner(QStringLiteral("2024"), 0);
    QVERIFY(frmPlanning->isVisible());
    frmPlanning->close();
    QVERIFY(QFile::remove(path));
    if (link)
        QVERIFY(QFile::link(target, path));
    else if (damage == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else
        writeFile(path, cut);
    frmPlanning->show();
    QCOMPARE(m_scene->messages.count(), 1);
    if (damage == QLatin1String("short")) {
        QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
        QCOMPARE(m_scene->messages.text(0), TfrmPlanning::shortFileWarning());
    } else {
        QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Error);
        QCOMPARE(m_scene->messages.text(0), kArchiveAccessMessage);
    }
    QVERIFY(frmPlanning->lblPosizione->text().isEmpty());
    frmPlanning->setDay(0, QStringLiteral("Visita"));

    // The share is back before leaving, holding bookings of its own.
    PlannerYear stored;
    stored.setDay(1, QStringLiteral("Stored"));
    stored.setDay(PlannerRecord::dayIndex(12, 25), QStringLiteral("Natale"));
    if (link) {
        QVERIFY(QDir().mkdir(programFile(QStringLiteral("condivisa"))));
        writeFile(target, stored.record());
    }
    // "Esci" says once that the visit was not saved.
    QTest::mouseClick(frmPlanning->cmdEsci, Qt::LeftButton);
    QCOMPARE(m_scene->messages.count(), 2);
    QCOMPARE(m_scene->messages.kind(1), MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(1), TfrmPlanning::unsavedVisitWarning());
    QVERIFY(m_scene->startMenu.isVisible());
    QVERIFY(!frmPlanning->isVisible());
    if (damage == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    if (damage == QLatin1String("short"))
        QCOMPARE(readFile(path), cut);
    if (!link)
        return;
    QCOMPARE(readFile(target), stored.record());

    // The next visit reads the file and writes it on leaving, without a word.
    m_scene->messages.clear();
    openPlanner(QStringLiteral("2024"), 0);
    QCOMPARE(frmPlanning->memDay(1)->text(), QStringLiteral("Stored"));
    QVERIFY(!frmPlanning->dayBooked(0));
    frmPlanning->close();
    QCOMPARE(m_scene->messages.count(), 0);
    QCOMPARE(readFile(target).size(), 18775);
}

void TestPlannerWindows::failedSaveAsksBeforeLeaving_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("byWindowManager"); // else "Esci"
    QTest::addColumn<bool>("leaveAnyway"); // the answer to the question
    QTest::newRow("busy, Esci, stays") << "busy" << false << false;
    QTest::newRow("busy, close, stays") << "busy" << true << false;
    QTest::newRow("busy, Esci, leaves") << "busy" << false << true;
    QTest::newRow("folder at the journal, Esci, stays") << "folder" << false << false;
    QTest::newRow("folder at the journal, close, leaves") << "folder" << true << true;
    QTest::newRow("FIFO at the journal, close, stays") << "fifo" << true << false;
    QTest::newRow("FIFO at the journal, Esci, leaves") << "fifo" << false << true;
    QTest::newRow("a folder in place of the file, Esci, stays") << "file folder" << false << false;
}

void TestPlannerWindows::failedSaveAsksBeforeLeaving()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, byWindowManager);
    QFETCH(bool, leaveAnyway);
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    writeBoxes({ { "10", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 10 anno 2032.pln"));
    const QByteArray stored = storedYear().record();
    writeFile(path, stored);
    openPlanner(QStringLiteral("2032"), 0);
    QVERIFY(frmPlanning->isVisible());
    QCOMPARE(m_scene->messages.count(), 0);
    // 4 January is booked while another workstation (or an entry in the way)
    // keeps the file from being written.
    frmPlanning->setDay(3, QStringLiteral("Rex"));
    Obstacle cause(obstacle, path);
    QVERIFY(cause.make(false));
    const QByteArray before = obstacle == QLatin1String("file folder") ? QByteArray() : readFile(path);
    const auto leave = [byWindowManager] {
        if (byWindowManager)
            frmPlanning->close();
        else
            QTest::mouseClick(frmPlanning->cmdEsci, Qt::LeftButton);
    };

    m_scene->messages.answerNext(leaveAnyway);
    leave();
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Question);
    QCOMPARE(m_scene->messages.text(0), TfrmPlanning::leaveUnsavedQuestion(cause.message()));
    QVERIFY(m_scene->messages.text(0).endsWith(QStringLiteral(
        "\n\r\n\rUscire comunque dal planner senza salvare le prenotazioni registrate in questa visita?")));
    if (obstacle == QLatin1String("file folder"))
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(readFile(path), before);
    if (leaveAnyway) {
        QVERIFY(!frmPlanning->isVisible());
        QVERIFY(m_scene->startMenu.isVisible());
        return;
    }
    // "No": the planner stays with every booking, and leaving again saves.
    QVERIFY(frmPlanning->isVisible());
    QVERIFY(!m_scene->startMenu.isVisible());
    QCOMPARE(frmPlanning->memDay(3)->text(), QStringLiteral("Rex"));
    QVERIFY(frmPlanning->dayBooked(3));
    QCOMPARE(frmPlanning->memDay(1)->text(), QStringLiteral("Stored"));
    cause.remove();
    leave();
    QCOMPARE(m_scene->messages.count(), 1);
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(m_scene->startMenu.isVisible());
    PlannerYear expected = storedYear();
    expected.setDay(3, QStringLiteral("Rex"));
    QCOMPARE(readFile(path), expected.record());
}

void TestPlannerWindows::apriRefusesAFileItCannotSave_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("stored"); // else the file does not exist yet
    QTest::newRow("busy") << "busy" << true;
    QTest::newRow("folder at the journal") << "folder" << true;
    QTest::newRow("FIFO at the journal") << "fifo" << true;
    QTest::newRow("FIFO at the journal of a new file") << "fifo" << false;
    QTest::newRow("link at the journal") << "/dev/null" << true;
    QTest::newRow("a folder in place of the file") << "file folder" << true;
    QTest::newRow("a FIFO in place of the file") << "file fifo" << true;
    QTest::newRow("a link that leads nowhere in place of the file") << "file link" << true;
    QTest::newRow("one byte short") << "short:18774" << true;
    QTest::newRow("a single byte") << "short:1" << true;
}

void TestPlannerWindows::apriRefusesAFileItCannotSave()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, stored);
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    writeBoxes({ { "9", "a", "b", "c", "No" }, { "10", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 10 anno 2032.pln"));
    if (stored)
        writeFile(path, storedYear().record());
    Obstacle cause(obstacle, path);
    QVERIFY(cause.make(true));
    const QStringList entries = folderEntries();
    const QByteArray before = cause.inPlaceOfFile() ? QByteArray() : readFile(path);

    openPlanner(QStringLiteral("2032"), 0); // "10" sorts before "9"
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), cause.openingKind());
    QCOMPARE(m_scene->messages.text(0), cause.openingMessage());
    if (cause.atJournal()) {
        // Opening reads: the message speaks of reading, not of saving.
        QVERIFY(cause.openingMessage().contains(QStringLiteral("\"Prenotazioni box 10 anno 2032.pln.jnl\"")));
        QVERIFY(cause.openingMessage().startsWith(
            QStringLiteral("Attenzione: il sistema non permette di leggere l'archivio: nella cartella")));
    }
    if (cause.inPlaceOfFile())
        QVERIFY(cause.openingMessage().contains(QStringLiteral("di nome \"Prenotazioni box 10 anno 2032.pln\"")));
    // The chooser stays as it was, for another try, and nothing was written.
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(frmMenuDisponibili->isVisible());
    QVERIFY(!m_scene->startMenu.isVisible());
    QCOMPARE(frmMenuDisponibili->txtAnnoFatture->text(), QStringLiteral("2032"));
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 2);
    QCOMPARE(frmMenuDisponibili->lstRecords->currentRow(), 0);
    QCOMPARE(frmMenuDisponibili->lblBox->text(), QStringLiteral("10"));
    QCOMPARE(frmMenuDisponibili->lblMemory->text(), QStringLiteral("avvio"));
    QCOMPARE(folderEntries(), entries);
    if (cause.inPlaceOfFile())
        QVERIFY(!QFileInfo(path).isFile());
    else if (stored)
        QCOMPARE(readFile(path), before);
    else
        QVERIFY(!QFileInfo::exists(path));

    // Once the cause is gone, the same "Apri" opens the planner on the file
    // (a new one, where the entry in its place was taken away).
    cause.remove();
    const bool kept = stored && (cause.atJournal() || obstacle == QLatin1String("busy"));
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 1);
    QVERIFY(frmPlanning->isVisible());
    QVERIFY(!frmMenuDisponibili->isVisible());
    QCOMPARE(frmPlanning->memDay(1)->text(), kept ? QStringLiteral("Stored") : QString());
}

void TestPlannerWindows::plannerLoadNamesTheCause()
{
    // The file turns busy between the chooser's check and the planner's own
    // read: the read failure names the cause, and the visit is not saved.
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    writeBoxes({ { "10", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 10 anno 2032.pln"));
    writeFile(path, storedYear().record());
    openPlanner(QStringLiteral("2032"), 0);
    QVERIFY(frmPlanning->isVisible());
    frmPlanning->close();
    QCOMPARE(readFile(path), storedYear().record());
    Obstacle cause(QStringLiteral("busy"), path);
    QVERIFY(cause.make(true));
    frmPlanning->show();
    QCOMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(0), kArchiveBusyMessage);
    QVERIFY(!frmPlanning->dayBooked(1));
    frmPlanning->setDay(3, QStringLiteral("Rex"));
    cause.remove();
    frmPlanning->close();
    QCOMPARE(m_scene->messages.count(), 2);
    QCOMPARE(m_scene->messages.text(1), TfrmPlanning::unsavedVisitWarning());
    QVERIFY(!frmPlanning->isVisible());
    QCOMPARE(readFile(path), storedYear().record());
}

void TestPlannerWindows::chooserSaysTheBoxArchiveIsBusy()
{
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    writeBoxes({ { "10", "3 x 2 m", "2", "18,00", "No" } });
    const QByteArray boxes = readFile(BoxRecord::path());
    auto cause = std::make_unique<Obstacle>(QStringLiteral("busy"), BoxRecord::path());
    QVERIFY(cause->make(true));
    frmMenuDisponibili->show();
    // Said once the chooser stands, over it (not over the start menu).
    QCOMPARE(m_scene->messages.count(), 0);
    QTRY_COMPARE(m_scene->messages.count(), 1);
    QCOMPARE(m_scene->messages.kind(0), MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(0), kArchiveBusyMessage);
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 0);
    QCOMPARE(frmMenuDisponibili->lblInformazioni->text(), TfrmMenuDisponibili::listNotReadText());
    QCOMPARE(readFile(BoxRecord::path()), boxes);

    // "Apri" reads the list again: still busy, it names the cause again and
    // never says that there are no boxes.
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 2);
    QCOMPARE(m_scene->messages.text(1), kArchiveBusyMessage);
    QVERIFY(frmMenuDisponibili->isVisible());
    QCOMPARE(frmMenuDisponibili->lblInformazioni->text(), TfrmMenuDisponibili::listNotReadText());

    // Once the other workstation lets go, the same "Apri" lists the box and
    // asks for one to be picked; then the planner opens on it.
    cause->remove();
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 3);
    QCOMPARE(m_scene->messages.text(2), TfrmMenuDisponibili::selectBoxWarning());
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 1);
    QCOMPARE(frmMenuDisponibili->lblInformazioni->text(), TfrmMenuDisponibili::informationText());
    frmMenuDisponibili->lstRecords->setCurrentRow(0);
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 3);
    QVERIFY(frmPlanning->isVisible());
    QCOMPARE(frmPlanning->txtBox->text(), QStringLiteral("10"));
    frmPlanning->close();

    // Shown again while busy, then again once the other workstation lets go:
    // the box is listed.
    cause = std::make_unique<Obstacle>(QStringLiteral("busy"), BoxRecord::path());
    QVERIFY(cause->make(true));
    frmMenuDisponibili->show();
    QTRY_COMPARE(m_scene->messages.count(), 4);
    QCOMPARE(m_scene->messages.text(3), kArchiveBusyMessage);
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 0);
    cause->remove();
    frmMenuDisponibili->hide();
    frmMenuDisponibili->show();
    QTest::qWait(20);
    QCOMPARE(m_scene->messages.count(), 4);
    QCOMPARE(frmMenuDisponibili->lstRecords->count(), 1);
    QCOMPARE(frmMenuDisponibili->lblInformazioni->text(), TfrmMenuDisponibili::informationText());
}

// A line picked while the box archive cannot be read stands for no box, never
// for the box picked before it; "Apri" reads it again and names the cause
// while it still cannot, then opens on the box of that line. The archive is
// busy, or cut to nothing while the chooser stands: then the lines not drawn
// lately (more boxes than the recent lines kept) are drawn as the unread
// marker, never empty, and whole again once the file is back.
void TestPlannerWindows::chooserPickThatCannotReadStandsForNoBox_data()
{
    QTest::addColumn<bool>("cut"); // else busy
    QTest::newRow("busy") << false;
    QTest::newRow("cut while the chooser stands") << true;
}

void TestPlannerWindows::chooserPickThatCannotReadStandsForNoBox()
{
    QFETCH(bool, cut);
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    QList<Box> boxes = { { "10", "3 x 2 m", "2", "18,00", "No" }, { "20", "4 x 2 m", "3", "22,00", "No" } };
    for (int extra = 0; cut && extra < 298; ++extra)
        boxes.append({ QStringLiteral("1%1").arg(extra, 3, 10, QLatin1Char('0')), "2 x 2 m", "1", "12,00", "No" });
    writeBoxes(boxes);
    const QByteArray bytes = readFile(BoxRecord::path());
    frmMenuDisponibili->show();
    BoxChoiceList *list = frmMenuDisponibili->lstRecords;
    QCOMPARE(list->count(), boxes.size());
    const QStringList whole = lines(list);
    list->setCurrentRow(0);
    QCOMPARE(frmMenuDisponibili->lblBox->text(), QStringLiteral("10"));

    // The line of box 20, the last one listed when the chooser has every box.
    const int row = cut ? int(boxes.size()) - 1 : 1;
    std::unique_ptr<Obstacle> cause;
    if (cut) {
        writeFile(BoxRecord::path(), QByteArray());
        const QStringList drawn = drawnLines(list);
        QVERIFY(!drawn.contains(QString()));
        QVERIFY(drawn.contains(ListingModel::kUnreadLine));
    } else {
        cause = std::make_unique<Obstacle>(QStringLiteral("busy"), BoxRecord::path());
        QVERIFY(cause->make(true));
    }
    list->setCurrentRow(row);
    QVERIFY(frmMenuDisponibili->lblBox->text().isEmpty());
    QVERIFY(frmMenuDisponibili->lblPrezzo->text().isEmpty());
    m_scene->messages.clear();
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 1);
    // The access failure in an error box, as every reading of the chooser says it.
    QCOMPARE(m_scene->messages.kind(0), cut ? MessageBoxes::Kind::Error : MessageBoxes::Kind::Warning);
    QCOMPARE(m_scene->messages.text(0), cut ? kArchiveAccessMessage : kArchiveBusyMessage);
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(frmMenuDisponibili->isVisible());

    if (cut) {
        writeFile(BoxRecord::path(), bytes);
        QCOMPARE(lines(list), whole);
    } else {
        cause->remove();
    }
    frmMenuDisponibili->btnApriFattureClick();
    QCOMPARE(m_scene->messages.count(), 1);
    QVERIFY(frmPlanning->isVisible());
    QCOMPARE(frmPlanning->txtBox->text(), QStringLiteral("20"));
    frmPlanning->close();
}

void TestPlannerWindows::endBySignalSavesTheVisit_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<During>("during");
    QTest::addColumn<bool>("busy"); // the file is busy when the signal comes: the save then fails
    QTest::newRow("TERM") << int(SIGTERM) << During::Idle << false;
    QTest::newRow("HUP") << int(SIGHUP) << During::Idle << false;
    QTest::newRow("INT") << int(SIGINT) << During::Idle << false;
    QTest::newRow("TERM with the day dialog open") << int(SIGTERM) << During::DayDialog << false;
    QTest::newRow("TERM with the file busy: left as it was, nothing asked") << int(SIGTERM) << During::Idle << true;
    // The question follows a save that failed on the busy file.
    QTest::newRow("TERM during the leave question, the file let go meanwhile: saved")
        << int(SIGTERM) << During::LeaveQuestion << false;
    QTest::newRow("TERM during the leave question, the file still busy: left as it was")
        << int(SIGTERM) << During::LeaveQuestion << true;
    QTest::newRow("second TERM during the save's lock wait: the end at once, the file as it was")
        << int(SIGTERM) << During::LockWait << true;
    QTest::newRow("TERM then HUP at once, a session's stop: status 0, saved")
        << int(SIGTERM) << During::SessionStop << false;
    QTest::newRow("HUP ignored at start, as nohup starts it: HUP stays ignored, TERM ends it, saved")
        << int(SIGHUP) << During::StartedIgnoring << false;
    QTest::newRow("the display gone: exit(1) from inside the event loop, saved") << 0 << During::DisplayEnd << false;
}

void TestPlannerWindows::endBySignalSavesTheVisit()
{
    // The signal comes while the event loop runs, as in the program: it ends
    // the loop after the planner closed as its own close does.
    QFETCH(int, signalNumber);
    QFETCH(During, during);
    QFETCH(bool, busy);
    EndSignals::install();
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    writeBoxes({ { "10", "3 x 2 m", "2", "18,00", "No" } });
    const QString path = programFile(QStringLiteral("Prenotazioni box 10 anno 2032.pln"));
    writeFile(path, storedYear().record());
    Obstacle cause(QStringLiteral("busy"), path);
    if (busy || during == During::LeaveQuestion)
        QVERIFY(cause.make(false));

    PlannerYear expected = storedYear();
    expected.setDay(3, QStringLiteral("Rex"));
    if (during == During::LockWait || during == During::SessionStop || during == During::StartedIgnoring
        || during == During::DisplayEnd) {
        // The signals may end the process: the planner runs in a child
        // (endBySignalChild). For the lock wait, the child raises the first
        // signal itself and waits for the lock held here as long as it may
        // (seconds); for the display's end it calls exit(1) itself from
        // inside its event loop, as the platform does; otherwise the signals
        // come from here once the child's planner stands changed: for a
        // session's stop both, one right after the other; for a child started
        // ignoring the row's signal, that signal, and TERM once the child has
        // outlived it.
        QTemporaryDir childTemp; // the child's own temporary folder, which it never removes
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kSignalChildFolder), programFolder());
        environment.insert(QLatin1String(kSignalChildWaits),
            during == During::LockWait         ? QStringLiteral("lock")
                : during == During::DisplayEnd ? QStringLiteral("display")
                                               : QStringLiteral("stop"));
        environment.insert(QStringLiteral("TMPDIR"), childTemp.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        if (during == During::StartedIgnoring)
            child.setChildProcessModifier([signalNumber] { ::signal(signalNumber, SIG_IGN); });
        const auto stop = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished(5000);
            }
        });
        // The child runs without the test library's handlers of these signals
        // (-nocrashhandler): they would replace a signal ignored at start, and
        // be what a signal gets back when it comes, where the program has the
        // system's default.
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("-nocrashhandler"), QStringLiteral("endBySignalChild") });
        QVERIFY(child.waitForStarted(5000));
        if (during != During::LockWait) {
            QByteArray output;
            if (during != During::DisplayEnd) {
                for (const QDeadlineTimer deadline(10000);
                     !output.contains(kSignalChildReady) && !deadline.hasExpired();)
                    if (child.waitForReadyRead(100))
                        output += child.readAll();
                QVERIFY2(output.contains(kSignalChildReady), output.constData());
                const pid_t pid = pid_t(child.processId());
                if (during == During::SessionStop) {
                    ::kill(pid, SIGTERM);
                    ::kill(pid, SIGHUP);
                } else {
                    ::kill(pid, signalNumber);
                    QVERIFY2(!child.waitForFinished(400), "the signal that the child was started to ignore ended it");
                    ::kill(pid, SIGTERM);
                }
            }
            QVERIFY2(child.waitForFinished(10000), "the child did not end");
            output += child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit, "a signal ended the child at once");
            // The display's end keeps the platform's status.
            QVERIFY2(child.exitCode() == (during == During::DisplayEnd ? 1 : 0), output.constData());
            // The save runs while the process ends: nothing it uses is gone.
            QVERIFY2(!output.contains("Sanitizer"), output.constData());
            QCOMPARE(readFile(path), expected.record());
            QVERIFY(!QFile::exists(RecordJournal::pathFor(path)));
            return;
        }
        QVERIFY2(waitsForLock(path, child, 10000), child.readAll().constData());
        QCOMPARE(child.state(), QProcess::Running);
        ::kill(pid_t(child.processId()), signalNumber);
        QVERIFY2(child.waitForFinished(1500), "the second signal waited for the lock");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signalNumber);
        cause.remove();
        QCOMPARE(readFile(path), storedYear().record());
        QVERIFY(!QFile::exists(RecordJournal::pathFor(path)));
        return;
    }

    openPlanner(QStringLiteral("2032"), 0);
    QVERIFY(frmPlanning->isVisible());
    frmPlanning->setDay(3, QStringLiteral("Rex"));

    bool dialogWasOpen = false;
    const auto raiseSignal = [signalNumber, &dialogWasOpen] {
        dialogWasOpen = QApplication::activeModalWidget() != nullptr;
        ::raise(signalNumber);
    };
    if (during == During::LeaveQuestion) {
        // The question stands as a modal window with its own event loop; the
        // other workstation lets the file go, or not, before the signal. A
        // dismissed question answers No.
        m_scene->messages.onMessage([this, &cause, busy, &raiseSignal](MessageBoxes::Kind kind, const QString &) {
            if (kind != MessageBoxes::Kind::Question)
                return;
            QDialog question(frmPlanning);
            QTimer::singleShot(0, &question, [&cause, busy, &raiseSignal] {
                if (!busy)
                    cause.remove();
                raiseSignal();
            });
            m_scene->messages.answerNext(question.exec() == QDialog::Accepted);
        });
        QTimer::singleShot(0, frmPlanning, [] { frmPlanning->close(); });
    } else {
        if (during == During::DayDialog)
            QTimer::singleShot(0, frmPlanning, [] { frmPlanning->dayTileClick(5); });
        QTimer::singleShot(during == During::DayDialog ? 100 : 0, frmPlanning, raiseSignal);
    }
    QTimer hang;
    hang.setSingleShot(true);
    connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hang.start(20000);
    const int status = EndSignals::runEventLoop();
    hang.stop();
    m_scene->messages.onMessage(nullptr);

    QCOMPARE(status, 0);
    QVERIFY(!EndSignals::ending());
    QCOMPARE(dialogWasOpen, during != During::Idle);
    // Nothing asked but the question that stood when the signal came.
    QCOMPARE(m_scene->messages.count(), during == During::LeaveQuestion ? 1 : 0);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!frmPlanning->isVisible());
    QVERIFY(!m_scene->startMenu.isVisible());
    QCOMPARE(readFile(path), busy ? storedYear().record() : expected.record());
}

// The planner of the rows "second TERM during the save's lock wait", "TERM
// then HUP at once", "HUP ignored at start" and "the display gone", run as a
// child process by endBySignalSavesTheVisit, which holds the file's lock and
// sends the second signal, or sends the signals once the child's planner
// stands changed; for the display's end the child ends itself from inside its
// event loop as the platform does (exit(1)); skipped in a plain run.
void TestPlannerWindows::endBySignalChild()
{
    const QString folder = qEnvironmentVariable(kSignalChildFolder);
    if (folder.isEmpty())
        QSKIP("run by endBySignalSavesTheVisit as its child process");
    const QString waits = qEnvironmentVariable(kSignalChildWaits);
    const bool lockWait = waits == QLatin1String("lock");
    setProgramFolder(folder);
    FileLock::setWaitLimit(std::chrono::seconds(20));
    EndSignals::install();
    openPlanner(QStringLiteral("2032"), 0);
    QVERIFY(frmPlanning->isVisible());
    frmPlanning->setDay(3, QStringLiteral("Rex"));
    QTimer::singleShot(0, frmPlanning, [lockWait, waits] {
        if (lockWait) {
            ::raise(SIGTERM);
            return;
        }
        if (waits == QLatin1String("display"))
            std::exit(1);
        std::fputs(kSignalChildReady, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    });
    QTimer hang;
    hang.setSingleShot(true);
    connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hang.start(20000);
    const int status = EndSignals::runEventLoop();
    if (lockWait)
        QFAIL("the program outlived the second signal");
    QCOMPARE(status, 0);
    QVERIFY(!frmPlanning->isVisible());
}

void TestPlannerWindows::hintLineOverTilesAndBackground()
{
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" } });
    openPlanner(QStringLiteral("2024"), 0);
    QCOMPARE(frmPlanning->findChildren<DayTile *>().size(), 732);
    QLabel *panInfo = frmPlanning->panInfo;
    const auto move = [](QWidget *w, QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    move(frmPlanning->libDay(100), QPoint(5, 5));
    QCOMPARE(panInfo->text(), TfrmPlanning::tileHint());
    move(frmPlanning->shpSezione01, QPoint(2, 2));
    QVERIFY(panInfo->text().isEmpty());
    move(frmPlanning->cmdEsci, QPoint(5, 5));
    QCOMPARE(panInfo->text(), QStringLiteral("Esci da questa schermata di lavoro."));
}

void TestPlannerWindows::screenshot()
{
    // A look at the chooser and the planner on a real screen: KENNORA_SCREENSHOTS
    // names the folder of the pictures (run under an X server with a window manager).
    const QString folder = qEnvironmentVariable("KENNORA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("KENNORA_SCREENSHOTS not set");
    writeBoxes({ { "1", "3 x 2 m", "2", "18,00", "No" }, { "10", "4 x 3 m coperto", "4", "25,50", "" },
        { "2", "Grande box con recinto esterno riscaldato", "3", "30,00", "No" },
        { "B12", "2 x 2 m", "1", "12,00", "No" }, { "Chiuso", "2 x 2 m", "1", "12,00", QStringLiteral("S\u00EC") } });
    frmMenuDisponibili->show();
    frmMenuDisponibili->lstRecords->setCurrentRow(2);
    QTest::qWait(600);
    QVERIFY(frmMenuDisponibili->screen()->grabWindow(0).save(folder + QStringLiteral("/planner-chooser.png")));
    frmMenuDisponibili->txtAnnoFatture->setText(QStringLiteral("2024"));
    frmMenuDisponibili->btnApriFattureClick();
    for (int day : { 0, 1, 2, 40, 59, 100, 101, 102, 103, 226, 227, 228, 350, 358, 359, 365 })
        frmPlanning->setDay(day, QStringLiteral("Fido - Rossi"));
    const QPointF at(5, 5);
    QMouseEvent move(
        QEvent::MouseMove, at, frmPlanning->libDay(200)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frmPlanning->libDay(200), &move);
    QTest::qWait(600);
    QVERIFY(frmPlanning->screen()->grabWindow(0).save(folder + QStringLiteral("/planner-window.png")));
    QCOMPARE(m_scene->messages.count(), 0);
}

QTEST_MAIN(TestPlannerWindows)
#include "tst_plannerwindows.moc"
