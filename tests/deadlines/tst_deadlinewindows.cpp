// The deadlines' windows with the deadlines editor: the lists by date and the year
// export with their grids and files, the summaries and the search with their
// loading into the editor, and the deadline card.
#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/FileLock.h"
#include "common/ProgramFolder.h"
#include "common/report/InfoSheet.h"
#include "common/ui/ControlText.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "deadlines/DateLists.h"
#include "deadlines/DeadlineCard.h"
#include "deadlines/DeadlineControls.h"
#include "deadlines/ExpScadenzario.h"
#include "deadlines/Scadenzario.h"
#include "deadlines/Summaries.h"
#include "deadlines/TrovaScadenzario.h"
#include "deadlines/core/DeadlineRecord.h"
#include "deadlines/core/Imminence.h"
#include "tests/deadlines/DeadlineFixture.h"
#include "tests/support/LockHolder.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <memory>

using TestSupport::MessageRecorder;
using TestSupport::TempProgramFolder;
using D = DeadlineRecord::Field;

namespace
{

// The deadlines editor as the start-up makes it, with the controls that these
// windows read and write.
struct Editor {
    // The real editor window. The date-list, summary, search and card code under test finds it
    // through WindowRegistry and reads its controls.
    TfrmScadenzario window;
    QLabel *lblFile;
    QLabel *lblPosizione;
    QCalendarWidget *calAppuntamenti;

    // The constructor registers the window under the editor's window name. Without that the
    // windows under test would not find it. cleanup clears the registry after each test.
    Editor()
        : lblFile(window.lblFile)
        , lblPosizione(window.findChild<QLabel *>(QStringLiteral("lblPosizione")))
        , calAppuntamenti(window.calAppuntamenti)
    {
        WindowRegistry::set(QLatin1String(WindowNames::frmScadenzario), &window);
    }

    // Controls are reached by the name DeadlineControls gives each record field, so a field number
    // is enough to read or write the matching control.
    QString text(int field) const { return ControlText::named(&window, DeadlineControls::name(field)); }
    // Only for flag fields, whose controls are check boxes.
    bool checked(int field) const { return window.findChild<QCheckBox *>(DeadlineControls::name(field))->isChecked(); }
    void set(int field, const QString &text) { ControlText::setNamed(&window, DeadlineControls::name(field), text); }
    void check(int field, bool on) { window.findChild<QCheckBox *>(DeadlineControls::name(field))->setChecked(on); }
    // Types the year and presses Apri, as a user opening a year would.
    void openYear(const QString &year)
    {
        window.txtAnno->setText(year);
        window.btnApri->click();
    }
};

// The grid's rows as "N.|Data|Ora" texts.
QStringList gridRows(ExportWindow &w)
{
    QStringList rows;
    ExportWindow::Grid &g = w.grid();
    for (qsizetype r = 0; r < g.rows(); ++r)
        rows << g.text(r, 0) + QLatin1Char('|') + g.text(r, 1) + QLatin1Char('|') + g.text(r, 2);
    return rows;
}

// Exports through the window's command (Yes to export, No to opening) and
// returns the file.
QByteArray exportThroughCommand(ExportWindow &w)
{
    // The first box asks whether to export and is answered Yes. The second offers to open the file
    // and is answered No.
    MessageRecorder boxes;
    boxes.answerNext(true);
    boxes.answerNext(false);
    w.cmdEsporta->click();
    // Any other number of boxes returns empty bytes, so the caller's checks on the file content
    // fail.
    if (boxes.count() != 2)
        return {};
    return TestSupport::readFile(programFile(w.setup().fileName));
}

} // namespace

class TestDeadlineWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test. It drops the registered editor and restores the default lock wait
    // limit, so one test's setup does not reach the next.
    void cleanup()
    {
        WindowRegistry::clear();
        FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
    }
    void imminentListHoldsWhatAlertCounts();
    void dateListsSelectAndSort_data();
    void dateListsSelectAndSort();
    void exportOfEmptyAndUnmatchedLists_data();
    void exportOfEmptyAndUnmatchedLists();
    void unreadDateListSaysWhyAndWritesNothing_data();
    void unreadDateListSaysWhyAndWritesNothing();
    void editedCellsReachExportOnly();
    void wholeYearGridInFileOrder();
    void summariesSplitByFlags();
    void summarySortsByFoldedText();
    void doubleClickLoadsEveryControlAndPosition();
    void identicalLinesLoadTheirOwnRecords();
    void findNextWrapsRound();
    void searchFiltersIntersect_data();
    void searchFiltersIntersect();
    void searchLoadsOnlyInScadenzarioMode();
    void unreadableYearSaysWhy_data();
    void unreadableYearSaysWhy();
    void cardHoldsEditorValues();
    void cardPrintsEditorValues();
};

void TestDeadlineWindows::imminentListHoldsWhatAlertCounts()
{
    TempProgramFolder folder;
    // The clock is fixed at 28/12/2024, which is the "today" of every comparison below.
    Clock::Fixed clock(QDateTime(QDate(2024, 12, 28), QTime(23, 0)));
    Editor editor;
    editor.openYear(QStringLiteral("2023")); // the year open in the editor does not matter
    // The list reads the file of the clock's current year.
    const QString path = Imminence::currentYearPath(Clock::today());
    TestSupport::writeFile(path,
        deadlines({
            { .data = QStringLiteral("31/12/2024"), .ora = QStringLiteral("08:00"), .avviso = QStringLiteral("3") },
            { .data = QStringLiteral("27/12/2024"), .avviso = QStringLiteral("30") },
            { .data = QStringLiteral("30/12/2024"), .avviso = QStringLiteral("x") }, // damaged: skipped
            { .data = QStringLiteral("28/12/2024"),
                .ora = QStringLiteral("07:00"),
                .avviso = QStringLiteral("0"),
                .effettuata = true },
            { .data = QStringLiteral("31/12/2024"), .avviso = QStringLiteral("2") },
        }));
    // Taking 10 days from 02/01/2025 gives a date before today. The record is still not listed,
    // because only the current year's file is read.
    TestSupport::writeFile(DeadlineRecord::path(u"2025"),
        deadlines({ { .data = QStringLiteral("02/01/2025"), .avviso = QStringLiteral("10") } }));

    TfrmExpImminenti w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Scadenze imminenti"));
    // The grid holds as many rows as Imminence::scan finds positions, so the window and the alert
    // count agree.
    QCOMPARE(qsizetype(Imminence::scan(path, Clock::today()).positions.size()), w.grid().rows());
    // Of the five records, the first (31/12 minus 3 days) and the fourth (today, marked done) are
    // taken. They are numbered 1 and 2 in reading order and then sorted by date and time, which
    // puts 28/12 07:00 first.
    QCOMPARE(gridRows(w), (QStringList { "2|28/12/2024|07:00", "1|31/12/2024|08:00" }));
}

void TestDeadlineWindows::dateListsSelectAndSort_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QDate>("calendar");
    QTest::addColumn<QStringList>("rows");

    // Records 1 and 3 fall on 05/03/2024 and are sorted by time, so 09:05 (number 2) comes before
    // 10:00 (number 1). The 05/03/2023 record fails on its date text.
    QTest::newRow("day: Data equals the calendar's date, by time")
        << int(DeadlineListing::DateRule::Day) << QDate(2024, 3, 5)
        << QStringList { "2|05/03/2024|09:05", "1|05/03/2024|10:00" };
    // The first three records are selected: "Marzo", "MARZO" and the fixture's default month name.
    // The record with year 2023 is left out. Keys then order 03/05 09:05, 03/05 10:00 and 03/31
    // 08:00.
    QTest::newRow("month: any case of the name, calendar's year only")
        << int(DeadlineListing::DateRule::Month) << QDate(2024, 3, 20)
        << QStringList { "3|05/03/2024|09:05", "1|05/03/2024|10:00", "2|31/03/2024|08:00" };
    // A 2023 calendar reads only the 2023 file, whose single record is not taken.
    QTest::newRow("month of another year reads that year's file")
        << int(DeadlineListing::DateRule::Month) << QDate(2023, 3, 20) << QStringList {};
}

void TestDeadlineWindows::dateListsSelectAndSort()
{
    QFETCH(int, rule);
    QFETCH(QDate, calendar);
    QFETCH(QStringList, rows);
    TempProgramFolder folder;
    Editor editor;
    editor.calAppuntamenti->setSelectedDate(calendar);
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({
            { .data = QStringLiteral("05/03/2024"), .ora = QStringLiteral("10:00"), .mese = QStringLiteral("Marzo") },
            { .data = QStringLiteral("31/03/2024"), .ora = QStringLiteral("08:00"), .mese = QStringLiteral("MARZO") },
            { .data = QStringLiteral("05/03/2024"), .ora = QStringLiteral("09:05") },
            { .data = QStringLiteral("05/03/2023"),
                .ora = QStringLiteral("09:00"),
                .mese = QStringLiteral("Marzo"),
                .anno = QStringLiteral("2023") },
            { .data = QStringLiteral("06/04/2024"), .ora = QStringLiteral("09:00") },
        }));
    TestSupport::writeFile(DeadlineRecord::path(u"2023"), deadlines({ { .data = QStringLiteral("01/01/2023") } }));

    DeadlineDateList w(nullptr, DeadlineListing::DateRule(rule));
    w.show();
    QCOMPARE(gridRows(w), rows);
    // The date-list grid has 21 columns, while its export writes 20 cells per row.
    QCOMPARE(w.grid().columns(), 21);
}

void TestDeadlineWindows::exportOfEmptyAndUnmatchedLists_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("dataRows");
    // An empty year file still gives ten blank grid rows. A file with no matching record gives
    // none, and its export holds only the title row.
    QTest::newRow("empty file: ten empty rows") << QByteArray() << 10;
    QTest::newRow("no match: title only") << deadlines({ { .data = QStringLiteral("01/01/2024") } }) << 0;
}

void TestDeadlineWindows::exportOfEmptyAndUnmatchedLists()
{
    QFETCH(QByteArray, file);
    QFETCH(int, dataRows);
    TempProgramFolder folder;
    Editor editor;
    editor.calAppuntamenti->setSelectedDate(QDate(2024, 6, 1));
    TestSupport::writeFile(DeadlineRecord::path(u"2024"), file);
    TfrmExpGiornaliere w;
    w.show();
    QCOMPARE(w.grid().rows(), dataRows);
    const QByteArray out = exportThroughCommand(w);
    QVERIFY(out.startsWith("<html"));
    // One <tr> for the title row plus one per data row, each with 20 cells.
    QCOMPARE(out.count("<tr"), 1 + dataRows);
    QCOMPARE(out.count("<td"), 20 * (1 + dataRows));
    QVERIFY(out.contains("Codice univoco"));
    // The export is written in a single-byte encoding, where à is the byte 0xE0.
    QVERIFY(out.contains("Modalit\xE0 di pagamento"));
    QCOMPARE(w.setup().fileName, QStringLiteral("Scadenze_Giornaliere.xls"));
    QCOMPARE(w.setup().sheetName, QStringLiteral("Scadenze del giorno"));
}

// A date list whose year file cannot be read, opened by its command on the
// editor's start panel: a plain box names the cause (in use by another
// workstation, or the access message for a folder in its place), the list
// closes by itself, and an earlier export of the list stays as it was.
void TestDeadlineWindows::unreadDateListSaysWhyAndWritesNothing_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("locked");
    QTest::newRow("day, in use") << int(DeadlineListing::DateRule::Day) << true;
    QTest::newRow("day, folder") << int(DeadlineListing::DateRule::Day) << false;
    QTest::newRow("month, in use") << int(DeadlineListing::DateRule::Month) << true;
    QTest::newRow("month, folder") << int(DeadlineListing::DateRule::Month) << false;
}

void TestDeadlineWindows::unreadDateListSaysWhyAndWritesNothing()
{
    QFETCH(int, rule);
    QFETCH(bool, locked);
    const auto dateRule = DeadlineListing::DateRule(rule);
    TempProgramFolder folder;
    Editor editor;
    editor.calAppuntamenti->setSelectedDate(QDate(2024, 3, 5));
    const QString year = DeadlineRecord::path(u"2024");
    // The export file this list would write, filled beforehand to show that a failed reading
    // leaves it alone.
    const QString earlier = programFile(DeadlineDateList::fileName(dateRule));
    const QByteArray earlierBytes = "export precedente, completo";
    TestSupport::writeFile(earlier, earlierBytes);
    std::unique_ptr<TestSupport::BusyArchive> busy;
    if (locked) {
        TestSupport::writeFile(year, deadlines({ { .data = QStringLiteral("05/03/2024") } }));
        // BusyArchive holds the year file's lock, so the list finds it in use. The other branch
        // puts a folder where the file should be, which gives the access message instead.
        busy = std::make_unique<TestSupport::BusyArchive>(year);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QDir().mkpath(year));
    }
    MessageRecorder boxes;
    TestSupport::ModalCloser never; // never hang on a list that stays
    (dateRule == DeadlineListing::DateRule::Day ? editor.window.btnGiorno : editor.window.btnMese)->click();
    QVERIFY(!never.closedOne()); // closed by itself
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), locked ? kArchiveBusyMessage : kArchiveAccessMessage);
    QCOMPARE(TestSupport::readFile(earlier), earlierBytes);
}

void TestDeadlineWindows::editedCellsReachExportOnly()
{
    TempProgramFolder folder;
    Editor editor;
    editor.calAppuntamenti->setSelectedDate(QDate(2024, 3, 5));
    const QByteArray file = deadlines({ { .costo = QStringLiteral("10,00"), .effettuata = true } });
    TestSupport::writeFile(DeadlineRecord::path(u"2024"), file);
    TfrmExpMensili w;
    w.show();
    ExportWindow::Grid &g = w.grid();
    QCOMPARE(g.rows(), 1);
    // These six columns can be edited in the grid. The five below are fixed.
    for (const char *editable :
        { "colOfficina", "colCosto", "colContatto", "colDaConfermare", "colEffettuata", "colCodice" })
        QVERIFY2(g.flags(g.index(0, g.column(QString::fromLatin1(editable)))) & Qt::ItemIsEditable, editable);
    for (const char *fixed : { "colNum", "colData", "colProprietario", "colDettagli", "colNote" })
        QVERIFY2(!(g.flags(g.index(0, g.column(QString::fromLatin1(fixed)))) & Qt::ItemIsEditable), fixed);
    // The edit changes only the grid's cell text.
    QVERIFY(g.setData(g.index(0, g.column(u"colCosto")), QStringLiteral("99,50"), Qt::EditRole));
    const QByteArray out = exportThroughCommand(w);
    QVERIFY(out.contains(">99,50<"));
    QVERIFY(!out.contains(">10,00<"));
    // The Effettuata flag is exported as "Sì", written with the byte 0xEC.
    QVERIFY(out.contains(">S\xEC<"));
    // The year file is byte for byte as written, so grid edits reach only the export.
    QCOMPARE(TestSupport::readFile(DeadlineRecord::path(u"2024")), file);
}

void TestDeadlineWindows::wholeYearGridInFileOrder()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({
            { .data = QStringLiteral("20/12/2024") },
            { .data = QStringLiteral("01/01/2024"), .effettuata = true },
            { .data = QStringLiteral("05/06/2024"), .avviso = QStringLiteral("zz") },
        }));
    TfrmExpScadenzario w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio Scadenzario pagamenti"));
    // The whole-year export lists records in file order, numbered 1 to 3, not sorted by date. The
    // record with a damaged notice is listed as well.
    QCOMPARE(gridRows(w), (QStringList { "1|20/12/2024|09:30", "2|01/01/2024|09:30", "3|05/06/2024|09:30" }));
    QCOMPARE(w.grid().columns(), 20);
    const QByteArray out = exportThroughCommand(w);
    // The title row plus three data rows, each with 19 cells, one fewer than the grid's 20
    // columns.
    QCOMPARE(out.count("<tr"), 4);
    QCOMPARE(out.count("<td"), 19 * 4);
    QVERIFY(out.contains("Scadenze e appuntamenti"));
}

namespace
{

// Four owners, one for each combination of DaConfermare and Effettuata, in the order No/No, No/Sì,
// Sì/No, Sì/Sì.
QByteArray summaryFixture()
{
    return deadlines({
        { .proprietario = QStringLiteral("Aldo"), .daConfermare = false, .effettuata = false },
        { .proprietario = QStringLiteral("Bruno"), .daConfermare = false, .effettuata = true },
        { .proprietario = QStringLiteral("Carla"), .daConfermare = true, .effettuata = false },
        { .proprietario = QStringLiteral("Dario"), .daConfermare = true, .effettuata = true },
    });
}

QStringList owners(const ListWindow &w)
{
    QStringList out;
    for (const QString &line : TestSupport::listedLines(w.lstRecords))
        out << line.mid(68, 28).trimmed();
    return out;
}

} // namespace

void TestDeadlineWindows::summariesSplitByFlags()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    TestSupport::writeFile(DeadlineRecord::path(u"2024"), summaryFixture());
    TfrmConfermati toMake;
    toMake.show();
    // TfrmConfermati lists the records not yet done, whatever their DaConfermare flag.
    // TfrmNonConfermati lists the done ones, and TfrmDaConfermare those to confirm.
    QCOMPARE(owners(toMake), (QStringList { "Aldo", "Carla" }));
    QCOMPARE(toMake.windowTitle(), QStringLiteral(" Riepilogo pagamenti da effettuare"));
    TfrmNonConfermati made;
    made.show();
    QCOMPARE(owners(made), (QStringList { "Bruno", "Dario" }));
    QCOMPARE(made.windowTitle(), QStringLiteral(" Riepilogo pagamenti effettuati"));
    TfrmDaConfermare toConfirm;
    toConfirm.show();
    QCOMPARE(owners(toConfirm), (QStringList { "Carla", "Dario" }));
    QCOMPARE(toConfirm.windowTitle(), QStringLiteral(" Riepilogo appuntamenti da confermare"));
}

void TestDeadlineWindows::summarySortsByFoldedText()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2023"));
    TestSupport::writeFile(DeadlineRecord::path(u"2023"),
        deadlines({
            { .data = QStringLiteral("05/03/2023"), .dettagli = QStringLiteral("Richiamo") },
            { .data = QStringLiteral("01/04/2023"), .dettagli = QStringLiteral("Richiamo") },
            { .data = QStringLiteral("01/01/2023"), .dettagli = QStringLiteral("a_b") },
            { .data = QStringLiteral("02/01/2023"), .dettagli = QStringLiteral("aZ") },
        }));
    TfrmConfermati w;
    w.show();
    QStringList starts;
    for (const QString &line : TestSupport::listedLines(w.lstRecords))
        starts << line.left(8).trimmed() + QLatin1Char(' ') + line.mid(38, 10);
    // Lines sort on folded text. "aZ" comes before "a_b" because 'Z' (0x5A) precedes '_' (0x5F),
    // and both come before "Richiamo" because 'A' precedes 'R'. The two "Richiamo" lines are then
    // decided by the date as text: "01/04/2023" before "05/03/2023", which is not calendar order.
    QCOMPARE(starts, (QStringList { "aZ 02/01/2023", "a_b 01/01/2023", "Richiamo 01/04/2023", "Richiamo 05/03/2023" }));
}

void TestDeadlineWindows::doubleClickLoadsEveryControlAndPosition()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    Deadline full { .data = QStringLiteral("07/05/2024"),
        .ora = QStringLiteral("11:45"),
        .dettagli = QStringLiteral("Saldo pensione"),
        .proprietario = QStringLiteral("Verdi Anna"),
        .nome = QStringLiteral("Rex"),
        .costo = QStringLiteral("120,50"),
        .avviso = QStringLiteral("7"),
        .daConfermare = true,
        .effettuata = false,
        .more = { { D::CodFisc, QStringLiteral("VRDNNA80A41H199X") }, { D::Recapito, QStringLiteral("0541 123456") },
            { D::DataNasc, QStringLiteral("01/02/2019") }, { D::Razza, QStringLiteral("Beagle") },
            { D::Mantello, QStringLiteral("Tricolore") }, { D::Microchip, QStringLiteral("380260000123456") },
            { D::Segni, QStringLiteral("Macchia bianca") }, { D::Persona, QStringLiteral("Sig.ra Verdi") },
            { D::Officina, QStringLiteral("Bonifico") }, { D::Contatto, QStringLiteral("Ric. 12") },
            { D::Note, QStringLiteral("Portare libretto") } } };
    const QByteArray record = full.bytes();
    // The full record is the third in the file, behind two default records.
    TestSupport::writeFile(DeadlineRecord::path(u"2024"), deadlines({ {}, {} }) + record);
    // Checking Effettuata beforehand shows that loading sets the flags from the record, not only
    // the text fields.
    editor.check(D::Effettuata, true);

    TfrmDaConfermare w;
    w.show();
    QCOMPARE(w.lstRecords->count(), 1);
    w.lstRecords->setCurrentRow(0);
    // Picking a line hides the list window and loads that line's record into the editor.
    w.pickCommand();
    QVERIFY(!w.isVisible());
    const RecordLayout &layout = DeadlineRecord::layout();
    for (int f = 0; f < DeadlineRecord::FieldCount; ++f) {
        if (DeadlineRecord::isFlag(f))
            continue;
        // Every text control must show its field as stored, compared through the layout's offset
        // and capacity.
        QCOMPARE(editor.text(f), RecordField::loadText(record.constData() + layout.offset(f), layout.capacity(f)));
    }
    QVERIFY(editor.checked(D::DaConfermare));
    QVERIFY(!editor.checked(D::Effettuata));
    // The position label holds the one-based record number in the file.
    QCOMPARE(editor.lblPosizione->text(), QStringLiteral("3"));

    // The editor's next save overwrites that record in place.
    editor.set(D::Giorno, QStringLiteral("07"));
    editor.set(D::Mese, QStringLiteral("Maggio"));
    editor.set(D::OreApp, QStringLiteral("11"));
    editor.set(D::MinutiApp, QStringLiteral("45"));
    editor.set(D::Note, QStringLiteral("Libretto consegnato"));
    MessageRecorder boxes;
    // Saving rewrites the loaded record. The file stays three records long, only the last changes,
    // and its unedited fields such as Nome are kept.
    editor.window.cmdSalva->click();
    const QByteArray file = TestSupport::readFile(DeadlineRecord::path(u"2024"));
    QCOMPARE(file.size(), 3 * DeadlineRecord::size());
    RecordBuffer saved(layout);
    saved.bytes() = file.right(DeadlineRecord::size());
    QCOMPARE(saved.text(D::Note), QStringLiteral("Libretto consegnato"));
    QCOMPARE(saved.text(D::Nome), QStringLiteral("Rex"));
    QCOMPARE(file.left(2 * DeadlineRecord::size()), deadlines({ {}, {} }));
}

void TestDeadlineWindows::identicalLinesLoadTheirOwnRecords()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    // The reason is longer than the 30 summary characters, so adding " bis" gives the same summary
    // line.
    const QString reason = QStringLiteral("Vaccinazione antirabbica - richiamo 1/2");
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({
            { .dettagli = reason, .more = { { D::Note, QStringLiteral("prima") } } },
            { .dettagli = reason + QStringLiteral(" bis"), .more = { { D::Note, QStringLiteral("seconda") } } },
            { .dettagli = reason, .effettuata = true, .more = { { D::Note, QStringLiteral("pagata") } } },
        }));
    // A new list is made on each pass because picking hides it. Row 0 and row 1 must load the
    // notes of file records 1 and 2. The third record is done, so it is not in this list.
    for (int row = 0; row < 2; ++row) {
        TfrmConfermati w;
        w.show();
        QCOMPARE(w.lstRecords->count(), 2);
        QCOMPARE(w.lstRecords->text(0), w.lstRecords->text(1));
        w.lstRecords->setCurrentRow(row);
        w.pickCommand();
        QCOMPARE(editor.text(D::Note), row == 0 ? QStringLiteral("prima") : QStringLiteral("seconda"));
        QCOMPARE(editor.lblPosizione->text(), QString::number(row + 1));
    }
}

void TestDeadlineWindows::findNextWrapsRound()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    MessageRecorder boxes;
    {
        TfrmNonConfermati empty;
        empty.show();
        empty.txtTrova->setText(QStringLiteral("x"));
        // Searching an empty list gives one plain box and selects nothing.
        empty.findCommand();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
        QCOMPARE(boxes.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    }
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({
            { .dettagli = QStringLiteral("Alfa"), .nome = QStringLiteral("Pluto") },
            { .dettagli = QStringLiteral("Beta") },
            { .dettagli = QStringLiteral("Gamma"), .nome = QStringLiteral("PLUTO") },
        }));
    TfrmConfermati w;
    w.show();
    w.txtTrova->setText(QStringLiteral("pluto"));
    QList<int> selected;
    // The search ignores letter case and starts after the current line. It finds rows 0 and 2,
    // then wraps round to row 0.
    for (int i = 0; i < 3; ++i) {
        w.findCommand();
        selected << w.lstRecords->currentRow();
    }
    QCOMPARE(selected, (QList<int> { 0, 2, 0 }));
    w.txtTrova->setText(QStringLiteral("nessuno"));
    // A text found nowhere leaves the selection on row 0 and shows no new box.
    w.findCommand();
    QCOMPARE(w.lstRecords->currentRow(), 0);
    QCOMPARE(boxes.count(), 1);
}

void TestDeadlineWindows::searchFiltersIntersect_data()
{
    QTest::addColumn<QStringList>("filters"); // "name=text"
    QTest::addColumn<QStringList>("owners");
    // conta is the expected count of filters holding more than blanks.
    QTest::addColumn<QString>("conta");

    QTest::newRow("no filter lists all") << QStringList {} << QStringList { "Aldo", "Bruno", "Carla", "Dario" } << "0";
    QTest::newRow("/03/ gives March") << QStringList { "txtData=/03/" } << QStringList { "Aldo", "Carla" } << "1";
    QTest::newRow("2023 gives that year") << QStringList { "txtData=2023" } << QStringList { "Dario" } << "1";
    // "09:" matches 09:10 and 09:59 but not 10:09, so each filter is a plain substring test on its
    // field's text.
    QTest::newRow("09: gives 09:xx") << QStringList { "txtOra=09:" } << QStringList { "Aldo", "Bruno" } << "1";
    QTest::newRow("lower case finds mixed case")
        << QStringList { "txtProprietario=carla" } << QStringList { "Carla" } << "1";
    QTest::newRow("two filters intersect")
        << QStringList { "txtData=/03/", "txtOra=09:" } << QStringList { "Aldo" } << "2";
    QTest::newRow("blank-only filter not counted")
        << QStringList { "txtNote=   ", "txtOra=09:" } << QStringList { "Aldo", "Bruno" } << "1";
    // With its trailing blank, "Vaccino " matches "Vaccino annuale" only, not a reason that is
    // just "Vaccino".
    QTest::newRow("trailing blank counts and matches as typed")
        << QStringList { "txtDettagli=Vaccino " } << QStringList { "Bruno" } << "1";
}

void TestDeadlineWindows::searchFiltersIntersect()
{
    QFETCH(QStringList, filters);
    QFETCH(QStringList, owners);
    QFETCH(QString, conta);
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({
            { .data = QStringLiteral("05/03/2024"),
                .ora = QStringLiteral("09:10"),
                .proprietario = QStringLiteral("Aldo") },
            { .data = QStringLiteral("05/04/2024"),
                .ora = QStringLiteral("09:59"),
                .dettagli = QStringLiteral("Vaccino annuale"),
                .proprietario = QStringLiteral("Bruno") },
            { .data = QStringLiteral("12/03/2024"),
                .ora = QStringLiteral("10:09"),
                .proprietario = QStringLiteral("CaRLA") },
            { .data = QStringLiteral("01/01/2023"),
                .ora = QStringLiteral("19:00"),
                .proprietario = QStringLiteral("Dario") },
        }));
    TfrmTrovaScadenzario w;
    // The label text "Scadenzario" is the mode in which results can be loaded into the editor.
    w.lblMemory->setText(QStringLiteral("Scadenzario"));
    w.show();
    for (const QString &filter : filters) {
        const qsizetype at = filter.indexOf(QLatin1Char('='));
        auto *edit = w.findChild<QLineEdit *>(filter.left(at));
        QVERIFY(edit);
        edit->setText(filter.mid(at + 1));
    }
    w.searchCommand();
    QCOMPARE(w.lblConta->text(), conta);
    QStringList found;
    for (const QString &line : TestSupport::listedLines(w.lstRecords))
        found << line.mid(68, 28).trimmed();
    // Results are sorted here because the test does not fix the list's own order. The owner stored
    // as "CaRLA" replaces the expected "Carla".
    found.sort(Qt::CaseInsensitive);
    QStringList expected = owners;
    for (QString &o : expected)
        o = o == QLatin1String("Carla") ? QStringLiteral("CaRLA") : o;
    QCOMPARE(found, expected);
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene %1 schede.").arg(owners.size()));
}

void TestDeadlineWindows::searchLoadsOnlyInScadenzarioMode()
{
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    TestSupport::writeFile(DeadlineRecord::path(u"2024"),
        deadlines({ { .proprietario = QStringLiteral("Aldo") }, { .proprietario = QStringLiteral("Bruno") } }));
    // The mode is compared with exact case. With "scadenzario" the pick hides the window but loads
    // nothing, so the editor's fields and position stay empty.
    for (const QString &mode : { QStringLiteral("scadenzario"), QStringLiteral("Scadenzario") }) {
        TfrmTrovaScadenzario w;
        w.lblMemory->setText(mode);
        w.show();
        w.txtProprietario->setText(QStringLiteral("bruno"));
        w.searchCommand();
        QCOMPARE(w.lstRecords->count(), 1);
        w.lstRecords->setCurrentRow(0);
        w.pickCommand();
        QVERIFY(!w.isVisible());
        const bool loads = mode == QLatin1String("Scadenzario");
        QCOMPARE(editor.text(D::Proprietario), loads ? QStringLiteral("Bruno") : QString());
        QCOMPARE(editor.lblPosizione->text(), loads ? QStringLiteral("2") : QString());
    }
}

// A year that cannot be read is said in a plain box naming the cause: in use
// by another workstation (its lock kept while a journal lies beside it) or,
// for a folder in its place, the access message. The search keeps its filter
// page, without its "search running" line; a summary lists nothing and closes
// once the box is answered, so it is not taken for a year with nothing to pay
// or to confirm.
void TestDeadlineWindows::unreadableYearSaysWhy_data()
{
    // The summary kinds are stored as ints so one data column can also hold -1, which stands for
    // the search window.
    QTest::addColumn<int>("summary"); // a DeadlineSummary::Kind, -1 for the search
    QTest::addColumn<bool>("locked");
    const int search = -1;
    const int toMake = int(DeadlineSummary::Kind::PaymentsToMake);
    QTest::newRow("search, folder") << search << false;
    QTest::newRow("search, in use") << search << true;
    QTest::newRow("da effettuare, folder") << toMake << false;
    QTest::newRow("da effettuare, in use") << toMake << true;
    QTest::newRow("effettuate, in use") << int(DeadlineSummary::Kind::PaymentsMade) << true;
    QTest::newRow("da confermare, in use") << int(DeadlineSummary::Kind::ToConfirm) << true;
}

void TestDeadlineWindows::unreadableYearSaysWhy()
{
    QFETCH(int, summary);
    QFETCH(bool, locked);
    TempProgramFolder folder;
    Editor editor;
    editor.openYear(QStringLiteral("2024"));
    const QString year = DeadlineRecord::path(u"2024");
    std::unique_ptr<TestSupport::BusyArchive> busy;
    if (locked) {
        TestSupport::writeFile(year, summaryFixture());
        busy = std::make_unique<TestSupport::BusyArchive>(year);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QDir().mkpath(year)); // a folder where the year file should be
    }
    MessageRecorder boxes;
    std::unique_ptr<ListWindow> window;
    TfrmTrovaScadenzario *search = nullptr;
    if (summary >= 0) {
        window = std::make_unique<DeadlineSummary>(nullptr, DeadlineSummary::Kind(summary));
        window->show();
    } else {
        // The unique_ptr owns the search window. The raw pointer keeps access to its search-only
        // controls.
        search = new TfrmTrovaScadenzario;
        window.reset(search);
        search->lblMemory->setText(QStringLiteral("Scadenzario"));
        search->show();
        QTest::mouseClick(search->btnCerca, Qt::LeftButton);
        // Right after the click the filter page is still shown and the results panel is not.
        QVERIFY(search->panAvvio->isVisible());
        QVERIFY(!search->panContainer->isVisible());
    }
    // QTRY_COMPARE waits for the box, which may come only after the click or show has returned.
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), locked ? kArchiveBusyMessage : kArchiveAccessMessage);
    QCOMPARE(TestSupport::listedLines(window->lstRecords), QStringList());
    if (search) {
        QVERIFY(search->isVisible());
        QVERIFY(!search->lblAttendere->isVisible());
    } else {
        QVERIFY(!window->isVisible());
    }
    // A locked year file must still hold exactly what was written.
    if (locked)
        QCOMPARE(TestSupport::readFile(year), summaryFixture());
}

void TestDeadlineWindows::cardHoldsEditorValues()
{
    Editor editor;
    // A new record: nothing chosen, the reset time and cost.
    editor.set(D::Anno, QStringLiteral("2024"));
    editor.set(D::OreApp, QStringLiteral("00"));
    editor.set(D::MinutiApp, QStringLiteral("00"));
    editor.set(D::Costo, QStringLiteral("0,00"));
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    InfoSheet::Values v = DeadlineCard::values(&editor.window, now);
    QCOMPARE(v.title, QStringLiteral("SCHEDA SCADENZA / APPUNTAMENTO"));
    QCOMPARE(v.captions.size(), InfoSheet::Rows);
    // Day and month are empty, so joining day, month and year with blanks gives two blanks before
    // "2024".
    QCOMPARE(v.values.at(0), QStringLiteral("  2024"));
    QCOMPARE(v.values.at(1), QStringLiteral("00:00"));
    QCOMPARE(v.values.at(15), QStringLiteral("0,00"));
    QCOMPARE(v.values.at(18), QStringLiteral("No"));
    QCOMPARE(v.values.at(19), QStringLiteral("No"));
    // Rows 20 to 23 are unused and hold one blank for both caption and value.
    for (int row = 20; row < 24; ++row) {
        QCOMPARE(v.captions.at(row), QStringLiteral(" "));
        QCOMPARE(v.values.at(row), QStringLiteral(" "));
    }
    QCOMPARE(v.captions.at(14), QStringLiteral("Modalit\u00E0 di pagamento:"));
    // The footer writes the given time as dd/MM/yyyy and hh:mm:ss.
    QCOMPARE(v.footer, QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09"));

    // A loaded record with an edited, unsaved cost; trimmed texts.
    editor.set(D::Giorno, QStringLiteral("05"));
    editor.set(D::Mese, QStringLiteral("Marzo "));
    editor.set(D::Costo, QStringLiteral(" 45,50"));
    editor.check(D::Effettuata, true);
    v = DeadlineCard::values(&editor.window, now);
    // Values are trimmed: "Marzo " and " 45,50" appear without their blanks.
    QCOMPARE(v.values.at(0), QStringLiteral("05 Marzo 2024"));
    QCOMPARE(v.values.at(15), QStringLiteral("45,50"));
    // Row 18 stays No while row 19 turns to "Sì", so row 19 is the Effettuata flag.
    QCOMPARE(v.values.at(18), QStringLiteral("No"));
    QCOMPARE(v.values.at(19), QStringLiteral("S\u00EC"));
}

void TestDeadlineWindows::cardPrintsEditorValues()
{
    TempProgramFolder folder;
    Editor editor;
    editor.set(D::Giorno, QStringLiteral("05"));
    editor.set(D::Mese, QStringLiteral("Marzo"));
    editor.set(D::Anno, QStringLiteral("2024"));
    editor.set(D::Proprietario, QStringLiteral("Verdi Anna"));
    editor.set(D::Dettagli, QStringLiteral("Saldo pensione"));
    editor.set(D::Costo, QStringLiteral("120,50"));
    editor.check(D::DaConfermare, true);
    // PrintToFile sends the print to the given PDF path and counts the print dialogs shown.
    PrintToFile printer;
    printer.path = folder.file(QStringLiteral("card.pdf"));
    MessageRecorder boxes;
    DeadlineCard::print(&editor.window);
    QCOMPARE(boxes.count(), 0);
    // One print dialog was shown and no message box appeared.
    QCOMPARE(printer.shown, 1);
    const QString text = pdfText(printer.path);
    for (const char *expected : { "SCHEDA SCADENZA / APPUNTAMENTO", "05 Marzo 2024", "Verdi Anna", "Saldo pensione",
             "120,50", "Appuntamento da confermare:", "Modalità di pagamento:", "Stampa eseguita in data" })
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

    // A cancelled dialog prints nothing and says nothing.
    QFile::remove(printer.path);
    // With the dialog refused, no PDF is written and no box is shown.
    printer.accept = false;
    DeadlineCard::print(&editor.window);
    QVERIFY(!QFileInfo::exists(printer.path));
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(TestDeadlineWindows)
#include "tst_deadlinewindows.moc"
