// How deadlines are listed: the summary line, the summaries' conditions, the
// lists by date with their chronological key, and the rows of a selection.
#include "common/ArchiveFile.h"
#include "common/SpreadsheetExport.h"
#include "deadlines/core/DeadlineListing.h"
#include "deadlines/core/DeadlineRecord.h"
#include "deadlines/core/Imminence.h"
#include "tests/deadlines/DeadlineFixture.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/ReferenceListing.h"

#include <QFile>
#include <QTest>

#include <mutex>

using TestSupport::TempProgramFolder;
using D = DeadlineRecord::Field;

// Qt Test case for the listing functions of DeadlineListing and for how
// SpreadsheetExport::RecordRows selects, numbers and sorts the records of a year file. Each
// private slot is one test, and a slot ending in _data supplies the rows for the slot of the same
// name.
class TestDeadlineListing : public QObject
{
    Q_OBJECT
private slots:
    void summaryLine_data();
    void summaryLine();
    void summaryConditions_data();
    void summaryConditions();
    void summaryLinesSortPastTheirSharedBeginning();
    void sortKeyIsMonthDayHourMinute();
    void monthRuleTakesAnyCaseOfCalendarYearOnly();
    void dayRuleComparesDateText();
    void imminentTestTakesWhatAlertCounts();
    void selectionSortsAndKeepsReadingNumbers();
    void selectionOfEmptyAndUnmatchedFiles();
    void largeSelectionReadInPartsAsOnePass();
    void fileCutShortWhileReadChangesNothing();
};

// Each row pairs a record's bytes with its exact summary line. Over-long fields are cut: the
// 40-character reason keeps its first 30 characters ("Vaccinazione antirabbica - ric") and the
// 29-character owner keeps 28 (the final "a" goes). Short fields are padded with blanks to the
// same widths. The fields a row does not set keep the fixture's defaults, as the expected texts
// show.
void TestDeadlineListing::summaryLine_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("expected");

    const QString forty = QStringLiteral("Vaccinazione antirabbica - richiamo 1/2 ");
    const QString owner29 = QStringLiteral("Bianchi Giovanni Maria Luigia");
    QTest::newRow("cuts at 30 and 28, amount whole")
        << Deadline { .dettagli = forty, .proprietario = owner29, .costo = QStringLiteral("0,00") }.bytes()
        << QStringLiteral("Vaccinazione antirabbica - ric  Data: 05/03/2024  Ora: 09:30  Prop. Bianchi Giovanni "
                          "Maria Luigi  Cane: Fido                          \u20AC 0,00");
    // With every field empty, each field becomes blanks of its width (30, 10, 5, 28, 28) between
    // the fixed captions. The line then ends with the euro sign and one blank, and no amount.
    QTest::newRow("empty fields padded")
        << Deadline { .data = {}, .ora = {}, .dettagli = {}, .proprietario = {}, .nome = {}, .costo = {} }.bytes()
        << QString(30, ' ') + QStringLiteral("  Data: ") + QString(10, ' ') + QStringLiteral("  Ora: ")
            + QString(5, ' ') + QStringLiteral("  Prop. ") + QString(28, ' ') + QStringLiteral("  Cane: ")
            + QString(28, ' ') + QStringLiteral("  \u20AC ");
    // The amount is the only field with no width: its 15 characters follow the euro sign whole.
    QTest::newRow("long amount not cut")
        << Deadline { .costo = QStringLiteral("123456789012,50") }.bytes()
        << QStringLiteral("Vaccino                         Data: 05/03/2024  Ora: 09:30  Prop. Rossi Mario        "
                          "           Cane: Fido                          \u20AC 123456789012,50");
}

void TestDeadlineListing::summaryLine()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, expected);
    // summaryLine reads the record from a raw pointer, so the buffer must hold a whole record.
    const QString line = DeadlineListing::summaryLine(record.constData());
    QCOMPARE(line, expected);
    // The widths and captions add up to 30+8+10+7+5+8+28+8+28 = 132 characters, then two blanks,
    // so the euro sign always sits at index 134. Adding its trailing blank gives the 136 fixed
    // characters.
    QCOMPARE(line.indexOf(QChar(0x20AC)), 134);
    QCOMPARE(DeadlineListing::kFixedChars, 136);
}

// Row names give the two stored flags as "DaConfermare, Effettuata". PaymentsToMake holds when
// Effettuata is No and PaymentsMade when it is Sì. ToConfirm follows DaConfermare alone.
void TestDeadlineListing::summaryConditions_data()
{
    QTest::addColumn<bool>("daConfermare");
    QTest::addColumn<bool>("effettuata");
    QTest::addColumn<bool>("toMake");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("toConfirm");
    QTest::newRow("No, No") << false << false << true << false << false;
    QTest::newRow("No, Si") << false << true << false << true << false;
    QTest::newRow("Si, No") << true << false << true << false << true;
    QTest::newRow("Si, Si") << true << true << false << true << true;
}

void TestDeadlineListing::summaryConditions()
{
    QFETCH(bool, daConfermare);
    QFETCH(bool, effettuata);
    QFETCH(bool, toMake);
    QFETCH(bool, made);
    QFETCH(bool, toConfirm);
    const QByteArray r = Deadline { .daConfermare = daConfermare, .effettuata = effettuata }.bytes();
    using S = DeadlineListing::Summary;
    QCOMPARE(DeadlineListing::meets(S::PaymentsToMake, r.constData()), toMake);
    QCOMPARE(DeadlineListing::meets(S::PaymentsMade, r.constData()), made);
    QCOMPARE(DeadlineListing::meets(S::ToConfirm, r.constData()), toConfirm);

    // A flag that is neither "Sì" nor "No" is in no summary.
    RecordBuffer odd(DeadlineRecord::layout());
    odd.setText(D::Effettuata, QStringLiteral("si"));
    odd.setText(D::DaConfermare, QStringLiteral("SI"));
    QVERIFY(!DeadlineListing::meets(S::PaymentsToMake, odd.bytes().constData()));
    QVERIFY(!DeadlineListing::meets(S::PaymentsMade, odd.bytes().constData()));
    QVERIFY(!DeadlineListing::meets(S::ToConfirm, odd.bytes().constData()));
}

void TestDeadlineListing::summaryLinesSortPastTheirSharedBeginning()
{
    // Same reason and date (the first 48 characters): the order is decided
    // by what follows, ASCII letters folded to upper case.
    const QString same = QStringLiteral("Richiamo vaccino                Data: 05/03/2024");
    QCOMPARE(same.size(), 48);
    // The second member of each line is its position when pushed (0 to 5), so the final order can
    // be read as a list of record numbers.
    ListLines lines;
    for (const char *rest : { "  Ora: 10:00", "  Ora: 09:05  Prop. b", "  Ora: 09:05", "  Ora: 09:05  Prop. A",
             "  Ora: 09:05  Prop. _", "" })
        lines.push_back({ same + QLatin1String(rest), qint64(lines.size()) });
    lines.push_back({ same.left(47) + QStringLiteral("3  Ora: 00:00"), 6 }); // differs inside the beginning
    TestSupport::sortLines(lines);
    std::vector<qint64> order;
    for (const ListLine &l : lines)
        order.push_back(l.record);
    QCOMPARE(order, (std::vector<qint64> { 6, 5, 2, 3, 1, 4, 0 }));
}

void TestDeadlineListing::sortKeyIsMonthDayHourMinute()
{
    const QByteArray r = Deadline { .data = QStringLiteral("05/03/2024"), .ora = QStringLiteral("09:30") }.bytes();
    // The key is month, day, hour and minute with their separators dropped: "05/03/2024" and
    // "09:30" give "03"+"05"+"09"+"30". The year is not part of the key.
    QCOMPARE(DeadlineListing::sortKey(r.constData()), QStringLiteral("03050930"));
}

void TestDeadlineListing::monthRuleTakesAnyCaseOfCalendarYearOnly()
{
    const QDate calendar(2024, 3, 15);
    // The test is a callable taking a record number (unused here, so 0) and the record's bytes.
    const auto test = DeadlineListing::dateTest(DeadlineListing::DateRule::Month, calendar, QDate(2024, 1, 1));
    auto takes = [&](const Deadline &d) { return test(0, d.bytes().constData()); };
    // The month name matches in any letter case, but the record's year must also equal the
    // calendar's year, as the 2023 record shows.
    QVERIFY(takes({ .mese = QStringLiteral("Marzo") }));
    QVERIFY(takes({ .mese = QStringLiteral("MARZO") }));
    QVERIFY(takes({ .mese = QStringLiteral("marzo") }));
    QVERIFY(!takes({ .mese = QStringLiteral("Marzo"), .anno = QStringLiteral("2023") }));
    QVERIFY(!takes({ .mese = QStringLiteral("Aprile") }));
    // The month name decides, not the stored date.
    QVERIFY(takes({ .data = QStringLiteral("05/04/2024"), .mese = QStringLiteral("Marzo") }));
    // For the Month rule the file is chosen by the calendar's year (2024). For the Imminent rule
    // it is chosen by the other date's year (2023).
    QCOMPARE(DeadlineListing::listPath(DeadlineListing::DateRule::Month, calendar, QDate(2023, 1, 1)),
        DeadlineRecord::path(u"2024"));
    QCOMPARE(DeadlineListing::listPath(DeadlineListing::DateRule::Imminent, calendar, QDate(2023, 1, 1)),
        DeadlineRecord::path(u"2023"));
}

void TestDeadlineListing::dayRuleComparesDateText()
{
    const auto test = DeadlineListing::dateTest(DeadlineListing::DateRule::Day, QDate(2024, 3, 5), QDate(2024, 1, 1));
    // The Day rule compares the stored date text with the calendar date written as dd/MM/yyyy.
    // "5/3/2024" names the same day but is refused because its text differs.
    QVERIFY(test(0, Deadline { .data = QStringLiteral("05/03/2024") }.bytes().constData()));
    QVERIFY(!test(0, Deadline { .data = QStringLiteral("05/03/2023") }.bytes().constData()));
    QVERIFY(!test(0, Deadline { .data = QStringLiteral("5/3/2024") }.bytes().constData()));
}

void TestDeadlineListing::imminentTestTakesWhatAlertCounts()
{
    TempProgramFolder folder;
    const QDate today(2024, 12, 28);
    const QString path = DeadlineRecord::path(u"2024");
    TestSupport::writeFile(path,
        deadlines({
            { .data = QStringLiteral("28/12/2024"), .avviso = QStringLiteral("0") }, // today, no notice
            { .data = QStringLiteral("27/12/2024"), .avviso = QStringLiteral("30") }, // yesterday
            { .data = QStringLiteral("31/12/2024"), .avviso = QStringLiteral("1a") }, // damaged notice
            { .data = QStringLiteral("31/12/2024"), .avviso = QStringLiteral("3") }, // D - N = today
            { .data = QStringLiteral("31/12/2024"), .avviso = QStringLiteral("2") }, // not yet
            { .data = QStringLiteral("31/02/2024"), .avviso = QStringLiteral("5") }, // damaged date
            { .data = QStringLiteral("30/12/2024"), .avviso = QStringLiteral("10"), .effettuata = true },
        }));
    // The chosen record is taken when its date is today or later and its date minus its notice
    // days is today or earlier. Record 1 (today, 0 days) and record 4 (31/12 minus 3 = 28/12)
    // pass. Record 7 (30/12 minus 10) passes although it is marked as done. Record 2 is already
    // past and record 5 starts on 29/12, so both fail. Records 3 and 6 fail because of a damaged
    // notice and a damaged date.
    const auto test = DeadlineListing::imminentTest(path, today);
    const QByteArray file = TestSupport::readFile(path);
    std::vector<qint64> taken;
    for (qint64 i = 0; i < file.size() / DeadlineRecord::size(); ++i) {
        // Numbers are pushed one-based so they match the positions that Imminence::scan reports.
        if (test(i, file.constData() + i * DeadlineRecord::size()))
            taken.push_back(i + 1);
    }
    QCOMPARE(taken, Imminence::scan(path, today).positions);
    QCOMPARE(taken, (std::vector<qint64> { 1, 4, 7 }));
}

namespace
{

// Four row columns: the empty description gives the record's reading number, then the Data and Ora
// fields, then the row's sort key.
QList<SpreadsheetExport::RecordText> dateAndKey()
{
    return { {}, { D::Data }, { D::Ora }, { SpreadsheetExport::RecordText::kRowKey } };
}

} // namespace

void TestDeadlineListing::selectionSortsAndKeepsReadingNumbers()
{
    TempProgramFolder folder;
    const QString path = DeadlineRecord::path(u"2024");
    TestSupport::writeFile(path,
        deadlines({
            { .data = QStringLiteral("01/02/2024"), .ora = QStringLiteral("08:00") },
            { .data = QStringLiteral("31/01/2024"), .ora = QStringLiteral("10:00") },
            { .data = QStringLiteral("15/06/2024"), .ora = QStringLiteral("07:00"), .dettagli = QStringLiteral("x") },
            { .data = QStringLiteral("31/01/2024"), .ora = QStringLiteral("09:05") },
        }));
    // The predicate drops the record whose reason is "x". Rows are numbered by the selected
    // records only, so the fourth record in the file becomes number 3. Sorting by key then puts
    // 31/01 09:05 (key 01310905) before 31/01 10:00 and 01/02 08:00.
    SpreadsheetExport::RecordRows rows(DeadlineRecord::layout(), dateAndKey());
    rows.load(path,
        { [](qint64, const char *r) { return FieldRef::of(DeadlineRecord::layout(), D::Dettagli).load(r) != "x"; },
            &DeadlineListing::sortKey });
    QCOMPARE(rows.count(), 3);
    // fileRecords counts every record in the file, including the one left out.
    QCOMPARE(rows.fileRecords(), 4);
    const QStringList expected[] = {
        { "3", "31/01/2024", "09:05", "01310905" },
        { "2", "31/01/2024", "10:00", "01311000" },
        { "1", "01/02/2024", "08:00", "02010800" },
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            QCOMPARE(rows.text(r, c), expected[r].at(c));
    }
    // The export writes the rows in that order, numbers and keys included.
    SpreadsheetExport::Rows out = rows.exportRows({ 0, 1, 3 });
    QByteArray cells;
    for (qsizetype r = 0; r < out.count; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.appendCell(r, c, cells);
            cells += '|';
        }
    }
    QCOMPARE(cells, QByteArray("3|31/01/2024|01310905|2|31/01/2024|01311000|1|01/02/2024|02010800|"));
}

void TestDeadlineListing::selectionOfEmptyAndUnmatchedFiles()
{
    TempProgramFolder folder;
    const QString path = DeadlineRecord::path(u"2024");
    SpreadsheetExport::RecordRows rows(DeadlineRecord::layout(), dateAndKey());
    // A selection that takes nothing, so only fileRecords can change between the two loads.
    const SpreadsheetExport::RecordSelection none { [](qint64, const char *) { return false; },
        &DeadlineListing::sortKey };
    rows.load(path, none); // missing: created empty
    QCOMPARE(rows.fileRecords(), 0);
    QCOMPARE(rows.count(), 0);
    QVERIFY(QFileInfo::exists(path));

    // Two default records are read and counted, but none is selected.
    TestSupport::writeFile(path, deadlines({ {}, {} }));
    rows.load(path, none);
    QCOMPARE(rows.fileRecords(), 2);
    QCOMPARE(rows.count(), 0);
}

void TestDeadlineListing::largeSelectionReadInPartsAsOnePass()
{
    // A year file large enough to be read in parts side by side: the rows are
    // the selected records numbered in reading order, sorted by their key,
    // equal keys in reading order.
    TempProgramFolder folder;
    const QString path = DeadlineRecord::path(u"2024");
    // The file is just over 34 MiB: that many bytes divided by the record size, plus three
    // records.
    const int records = int((qint64(34) << 20) / DeadlineRecord::size()) + 3;
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * DeadlineRecord::size());
    std::vector<std::pair<QString, qint64>> expected; // key, reading number
    for (int i = 0; i < records; ++i) {
        // Dates cycle through 28 days and 3 months and times through 7 minutes, so many records
        // share a key. Those ties check that equal keys keep reading order.
        const Deadline d { .data
            = QStringLiteral("%1/0%2/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 3),
            .ora = QStringLiteral("09:%1").arg(i % 7, 2, 10, QLatin1Char('0')),
            .dettagli = i % 5 == 0 ? QStringLiteral("x") : QStringLiteral("Vaccino") };
        const QByteArray record = d.bytes();
        bytes += record;
        // Every fifth record (i % 5 == 0) has reason "x" and is left out, so expected numbers
        // count only the records kept.
        if (i % 5 != 0)
            expected.emplace_back(DeadlineListing::sortKey(record.constData()), qint64(expected.size()) + 1);
    }
    TestSupport::writeFile(path, bytes);
    // stable_sort reproduces the required tie rule, which keeps equal keys in reading order.
    std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    SpreadsheetExport::RecordRows rows(DeadlineRecord::layout(), dateAndKey());
    rows.load(path,
        { [](qint64, const char *r) { return FieldRef::of(DeadlineRecord::layout(), D::Dettagli).load(r) != "x"; },
            &DeadlineListing::sortKey });
    QCOMPARE(rows.fileRecords(), records);
    QCOMPARE(rows.count(), qsizetype(expected.size()));
    for (qsizetype r = 0; r < rows.count(); ++r) {
        const auto &[key, number] = expected[size_t(r)];
        QCOMPARE(rows.text(r, 0), QString::number(number));
        QCOMPARE(rows.text(r, 3), key);
        // The row's bytes are its own record's.
        const QByteArray record
            = bytes.mid((number - 1) / 4 * 5 * DeadlineRecord::size() + ((number - 1) % 4 + 1) * DeadlineRecord::size(),
                DeadlineRecord::size());
        QCOMPARE(rows.text(r, 1), FieldRef::of(DeadlineRecord::layout(), D::Data).load(record.constData()));
        QCOMPARE(rows.text(r, 2), FieldRef::of(DeadlineRecord::layout(), D::Ora).load(record.constData()));
    }
}

// A year file cut short while it is read (another workstation's rollback, a
// failing disk) is a failed reading, not the records that arrived before it:
// the rows stay those of the last whole reading.
void TestDeadlineListing::fileCutShortWhileReadChangesNothing()
{
    TempProgramFolder folder;
    const QString path = DeadlineRecord::path(u"2024");
    TestSupport::writeFile(path, deadlines({ { .data = QStringLiteral("01/02/2024") }, {} }));
    SpreadsheetExport::RecordRows rows(DeadlineRecord::layout(), dateAndKey());
    // An empty predicate selects every record, so both records become rows.
    rows.load(path, { {}, &DeadlineListing::sortKey });
    QCOMPARE(rows.count(), 2);
    // Date texts of the last whole reading, to compare after the failed one.
    const QStringList before { rows.text(0, 1), rows.text(1, 1) };

    // About 3 MiB of identical records, so the read is still under way when the predicate first
    // runs.
    const int records = int((qint64(3) << 20) / DeadlineRecord::size());
    TestSupport::writeFile(path, deadlines({ { .data = QStringLiteral("05/03/2024") } }).repeated(records));
    std::once_flag cut;
    // On its first call the predicate cuts the file down to 10 records and keeps accepting.
    // std::call_once makes the cut happen once even if parts of the file are read side by side.
    const auto cutShort = [&cut, path](qint64, const char *) {
        std::call_once(cut, [&path] { QFile::resize(path, DeadlineRecord::size() * 10); });
        return true;
    };
    // The read must end with ArchiveAccessError and must not return the records seen before the
    // cut.
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, rows.load(path, { cutShort, &DeadlineListing::sortKey }));
    // Row count, record count and row texts all still match the earlier two-record reading.
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.fileRecords(), 2);
    QCOMPARE((QStringList { rows.text(0, 1), rows.text(1, 1) }), before);
}

QTEST_GUILESS_MAIN(TestDeadlineListing)
#include "tst_deadlinelisting.moc"
