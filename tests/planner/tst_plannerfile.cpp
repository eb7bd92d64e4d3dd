// The planner file: its record against the committed fixture, the day keys
// and offsets, the first visit, what a save writes, and the files of the
// wrong size or kind, which are reported and never lose what they hold.

#include "common/ArchiveFile.h"
#include "common/ProgramFolder.h"
#include "common/RecordJournal.h"
#include "planner/core/PlannerRecord.h"
#include "planner/core/PlannerYear.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/FixtureData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

using namespace TestSupport;

// Qt Test case for the planner year file; each slot ending in _data supplies the rows of the slot
// of the same name without that suffix.
class TestPlannerFile : public QObject
{
    Q_OBJECT
private slots:
    void layoutAgreesWithFixture();
    void dayKeysAndOffsets_data();
    void dayKeysAndOffsets();
    void everyDayHasOneKey();
    void goldenFileReadsItsFirstRecord();
    void saveKeepsTheSecondRecord();
    void firstVisitCreatesEmptyFileAndSaveWritesOneRecord();
    void bookingsLandAtTheirOffsets();
    void longTextStoredAsFifty();
    void wrongFiles_data();
    void wrongFiles();
    void onlyAReadYearIsSaved_data();
    void onlyAReadYearIsSaved();
    void readOnlyFolderCreatesNothing();
    void saveCutShortLeavesOldOrNewYear_data();
    void saveCutShortLeavesOldOrNewYear();
    void yearText_data();
    void yearText();
    void boxNumberInFileName_data();
    void boxNumberInFileName();
};

// Compares the record layout with the committed fixture's description field by field, in order:
// name, offset and capacity.
void TestPlannerFile::layoutAgreesWithFixture()
{
    const RecordLayout &layout = PlannerRecord::layout();
    const QList<FixtureData::Field> fields = FixtureData::layout(QStringLiteral("planner"));
    QCOMPARE(layout.fieldCount(), int(fields.size()));
    for (int i = 0; i < layout.fieldCount(); ++i) {
        QCOMPARE(layout.name(i), fields.at(i).name);
        QCOMPARE(layout.offset(i), fields.at(i).offset);
        QCOMPARE(layout.capacity(i), fields.at(i).capacity);
    }
    // The literal size keeps the layout and the fixture from drifting together; 18775 is where the
    // last day field ends, 18724 plus its 51 bytes.
    QCOMPARE(layout.size(), 18775);
    QCOMPARE(layout.size(), FixtureData::format(QStringLiteral("planner")).recordSize);
}

// Each row pairs a day index with its key, its field's offset and its month word; the offsets
// follow 109 + 51 × day, so day 30 gives 109 + 1530 = 1639.
void TestPlannerFile::dayKeysAndOffsets_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::newRow("1 January") << 0 << "gen_01" << 109 << "gennaio";
    QTest::newRow("31 January") << 30 << "gen_31" << 1639 << "gennaio";
    // The index always counts a leap year: 29 February is index 59 and 1 March index 60, so index
    // 365 is 31 December.
    QTest::newRow("29 February") << 59 << "feb_29" << 3118 << "febbraio";
    QTest::newRow("1 March") << 60 << "mar_01" << 3169 << "marzo";
    // 27 June comes after 31 + 29 + 31 + 30 + 31 = 152 days, plus 26, giving 178.
    QTest::newRow("27 June") << 178 << "giu_27" << 9187 << "giugno";
    QTest::newRow("1 December") << 335 << "dic_01" << 17194 << "dicembre";
    QTest::newRow("31 December") << 365 << "dic_31" << 18724 << "dicembre";
}

// Checks each mapping both ways: key to day and back, day to field offset, and month plus day of
// month back to the same index.
void TestPlannerFile::dayKeysAndOffsets()
{
    QFETCH(int, day);
    QFETCH(QString, key);
    QFETCH(int, offset);
    QFETCH(QString, word);
    QCOMPARE(PlannerRecord::dayKey(day), key);
    QCOMPARE(PlannerRecord::dayOfKey(key), day);
    QCOMPARE(PlannerRecord::layout().offset(PlannerRecord::dayField(day)), offset);
    QCOMPARE(PlannerRecord::monthWord(PlannerRecord::monthOf(day)), word);
    QCOMPARE(PlannerRecord::dayIndex(PlannerRecord::monthOf(day), PlannerRecord::dayOfMonth(day)), day);
}

// Every index from 0 to DayCount - 1 must map to a key that maps back to it, and the set catches
// two days sharing one key.
void TestPlannerFile::everyDayHasOneKey()
{
    QSet<QString> keys;
    for (int day = 0; day < PlannerRecord::DayCount; ++day) {
        const QString key = PlannerRecord::dayKey(day);
        QCOMPARE(PlannerRecord::dayOfKey(key), day);
        keys.insert(key);
    }
    // 366 distinct keys, one for each index of the leap-year layout.
    QCOMPARE(keys.size(), 366);
    // A key that names no day gives -1, whether it is an impossible date or a header field's name.
    QCOMPARE(PlannerRecord::dayOfKey(u"feb_30"), -1);
    QCOMPARE(PlannerRecord::dayOfKey(u"Box"), -1);
}

// The golden fixture holds two records, so load reports ReadLonger and fills the year from the
// first one only.
void TestPlannerFile::goldenFileReadsItsFirstRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box A1 anno 2024.pln"));
    const QByteArray golden
        = FixtureData::bytes(FixtureData::file(QStringLiteral("planner"), QStringLiteral("golden")));
    writeFile(path, golden);
    PlannerYear year;
    QCOMPARE(year.load(path), PlannerYear::Load::ReadLonger);
    int checked = 0;
    for (const FixtureData::Reading &r : FixtureData::readings(QStringLiteral("planner/golden.tsv"))) {
        const int day = PlannerRecord::dayOfKey(r.field);
        // Readings of the second record and of header fields (dayOfKey gives -1) are skipped; the
        // count below proves all 366 days of record 0 were compared.
        if (r.record != 0 || day < 0)
            continue;
        QVERIFY2(year.day(day) == r.text, qPrintable(r.field));
        ++checked;
    }
    QCOMPARE(checked, 366);
    QCOMPARE(readFile(path), golden); // a load writes nothing
}

// Saving over a two-record file replaces only the first 18775 bytes; the second record must come
// back byte for byte and the length must not change.
void TestPlannerFile::saveKeepsTheSecondRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box A1 anno 2024.pln"));
    const QByteArray golden
        = FixtureData::bytes(FixtureData::file(QStringLiteral("planner"), QStringLiteral("golden")));
    QCOMPARE(golden.size(), 2 * 18775);
    writeFile(path, golden);
    PlannerYear year;
    year.load(path);
    year.setDay(0, QStringLiteral("Fido"));
    year.save(path);
    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), golden.size());
    QCOMPARE(after.mid(18775), golden.mid(18775));
    // Day 0's field starts at 109 with a length byte, so "Fido" is stored as the count 4 followed
    // by its four bytes.
    QCOMPARE(after.mid(109, 5),
        QByteArray("\x04"
                   "Fido"));
}

// Loading a path that does not exist reports Empty and leaves a zero-byte file behind; the save
// then writes exactly one record.
void TestPlannerFile::firstVisitCreatesEmptyFileAndSaveWritesOneRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box 3 anno 2025.pln"));
    PlannerYear year;
    QCOMPARE(year.load(path), PlannerYear::Load::Empty);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    year.setHeader(PlannerRecord::Box, QStringLiteral("3"));
    year.setHeader(PlannerRecord::Prezzo, QStringLiteral("12,50"));
    year.save(path);
    const QByteArray bytes = readFile(path);
    // The empty file grows to exactly one record.
    QCOMPARE(bytes.size(), 18775);
    QCOMPARE(bytes.left(2),
        QByteArray("\x01"
                   "3"));
    // Prezzo's field starts at 93; "12,50" is five bytes, so its length byte is 5.
    QCOMPARE(bytes.mid(93, 6),
        QByteArray("\x05"
                   "12,50"));
    // No day was set, so each of the 366 length bytes at 109 + 51 × day is zero.
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        QCOMPARE(bytes.at(109 + 51 * day), '\0');
}

void TestPlannerFile::bookingsLandAtTheirOffsets()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box 3 anno 2024.pln"));
    PlannerYear year;
    year.load(path);
    // The blanks around the text are dropped before storing, and è is written as the single byte
    // 0xE8, so "Rex è qui" takes 9 bytes after its length byte.
    year.setDay(PlannerRecord::Feb29, QStringLiteral("  Rex \u00E8 qui  "));
    year.setDay(365, QStringLiteral("Luna"));
    year.save(path);
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.mid(3118, 10),
        QByteArray("\x09"
                   "Rex \xE8"
                   " qui"));
    QCOMPARE(bytes.mid(18724, 5),
        QByteArray("\x04"
                   "Luna"));
    PlannerYear again;
    // A file of exactly one record loads as Read, not ReadLonger.
    QCOMPARE(again.load(path), PlannerYear::Load::Read);
    QCOMPARE(again.day(PlannerRecord::Feb29), QStringLiteral("Rex \u00E8 qui"));
    // Only the two days set count as booked.
    QCOMPARE(again.bookedCount(), 2);
}

// A text longer than the 50-byte field is cut, not refused: sixty characters store a length byte
// of 50 and read back as the first fifty.
void TestPlannerFile::longTextStoredAsFifty()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box 3 anno 2024.pln"));
    const QString sixty = QStringLiteral("0123456789").repeated(6);
    PlannerYear year;
    year.load(path);
    year.setDay(10, sixty);
    year.save(path);
    const QByteArray bytes = readFile(path);
    QCOMPARE(int(quint8(bytes.at(109 + 51 * 10))), 50);
    PlannerYear again;
    again.load(path);
    QCOMPARE(again.day(10), sixty.left(50));
}

// Under one record a file is Short and yields no booked day; over one record it is ReadLonger and
// yields the first record's days.
void TestPlannerFile::wrongFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("booked"); // days read
    const QByteArray golden
        = FixtureData::bytes(FixtureData::file(QStringLiteral("planner"), QStringLiteral("golden")));
    QTest::newRow("short") << golden.left(100) << int(PlannerYear::Load::Short) << 0;
    // 18774 bytes, one fewer than a record, already yields no day at all.
    QTest::newRow("one byte short") << golden.left(18774) << int(PlannerYear::Load::Short) << 0;
    QTest::newRow("torn: a record and a half more")
        << FixtureData::bytes(FixtureData::file(QStringLiteral("planner"), QStringLiteral("torn")))
        << int(PlannerYear::Load::ReadLonger) << -1;
    // A single byte past one record is enough for ReadLonger.
    QTest::newRow("one byte long") << golden.left(18776) << int(PlannerYear::Load::ReadLonger) << -1;
}

// Whatever load reports, it must leave the file unchanged; only a ReadLonger year is then saved,
// and the bytes past the first record must survive.
void TestPlannerFile::wrongFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, load);
    QFETCH(int, booked);
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Prenotazioni box 3 anno 2024.pln"));
    writeFile(path, content);
    PlannerYear year;
    QCOMPARE(int(year.load(path)), load);
    // A booked value of 0 demands no booked day; any other value (-1 in the rows) demands at least
    // one.
    if (booked == 0)
        QCOMPARE(year.bookedCount(), 0);
    else
        QVERIFY(year.bookedCount() > 0);
    QCOMPARE(readFile(path), content);
    if (year.load(path) == PlannerYear::Load::ReadLonger) {
        year.save(path); // a longer file keeps its tail
        const QByteArray after = readFile(path);
        QCOMPARE(after.size(), content.size());
        QCOMPARE(after.mid(18775), content.mid(18775));
    }
}

// Lists every Load outcome with whether wasRead accepts it; the three accepted ones are those
// where a record was read or a new empty file was made.
void TestPlannerFile::onlyAReadYearIsSaved_data()
{
    // Every outcome of a load: only a year that was read (or a new, empty
    // file) may be written back when the visit ends.
    QTest::addColumn<int>("load");
    QTest::addColumn<bool>("read");
    QTest::newRow("read") << int(PlannerYear::Load::Read) << true;
    QTest::newRow("empty") << int(PlannerYear::Load::Empty) << true;
    QTest::newRow("read longer") << int(PlannerYear::Load::ReadLonger) << true;
    QTest::newRow("short") << int(PlannerYear::Load::Short) << false;
    QTest::newRow("cannot open") << int(PlannerYear::Load::CannotOpen) << false;
    QTest::newRow("failed") << int(PlannerYear::Load::Failed) << false;
}

void TestPlannerFile::onlyAReadYearIsSaved()
{
    QFETCH(int, load);
    QFETCH(bool, read);
    QCOMPARE(PlannerYear::wasRead(PlannerYear::Load(load)), read);
}

void TestPlannerFile::readOnlyFolderCreatesNothing()
{
    TempProgramFolder folder;
    // A folder where the file should be: refused, not overwritten.
    const QString inPlace = folder.file(QStringLiteral("Prenotazioni box 3 anno 2024.pln"));
    // A directory at the file's path: load reports CannotOpen, save throws ArchiveAccessError, and
    // the directory stays a directory.
    QVERIFY(QDir().mkdir(inPlace));
    PlannerYear year;
    QCOMPARE(year.load(inPlace), PlannerYear::Load::CannotOpen);
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, year.save(inPlace));
    QVERIFY(QFileInfo(inPlace).isDir());

    // The superuser can write into a folder without write permission, so the checks below would
    // not hold for it.
    if (::geteuid() == 0)
        QSKIP("running as root: a read-only folder does not refuse the owner");
    const QString locked = folder.file(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    // Owner read and search only, no write: a file inside can be neither created nor opened.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const QString path = locked + QStringLiteral("/Prenotazioni box 3 anno 2024.pln");
    QCOMPARE(year.load(path), PlannerYear::Load::CannotOpen);
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, year.save(path));
    // Neither the failed load nor the failed save leaves a file in the locked folder.
    QVERIFY(!QFileInfo::exists(path));
    // Gives the folder its write permission back after the checks.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Two places where a save is stopped; isNew tells which year the next load must find.
void TestPlannerFile::saveCutShortLeavesOldOrNewYear_data()
{
    QTest::addColumn<bool>("journalWhole"); // else the program stopped while writing it
    QTest::addColumn<bool>("isNew");
    QTest::newRow("stopped with half the record in place") << true << true;
    QTest::newRow("stopped while the journal was written") << false << false;
}

// The hook throws at the first step the journal reports, after either writing half the new record
// over the file or truncating the journal to half a record; the next load must find one whole
// year, new or stored, never a mix.
void TestPlannerFile::saveCutShortLeavesOldOrNewYear()
{
    QFETCH(bool, journalWhole);
    QFETCH(bool, isNew);
    TempProgramFolder folder;
    const QString path = programFile(PlannerRecord::fileName(QStringLiteral("1"), QStringLiteral("2026")));
    // dayIndex(12, 25) is 335 + 24 = 359.
    const int christmas = PlannerRecord::dayIndex(12, 25);
    PlannerYear stored;
    stored.setDay(1, QStringLiteral("Stored"));
    stored.setDay(christmas, QStringLiteral("Natale"));
    stored.save(path);
    PlannerYear visit;
    visit.setDay(0, QStringLiteral("Visita"));
    // The bytes this save would write, used below both to cut and to compare.
    const QByteArray record = visit.record();

    struct Stop {
    };
    // Clears the hook on every way out, including when Stop escapes or a check fails, so that no
    // later save meets it.
    const auto unhook = qScopeGuard([] { RecordJournal::setStepHook({}); });
    RecordJournal::setStepHook([&](RecordJournal::Step) {
        if (journalWhole) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(record.left(record.size() / 2));
        } else {
            QFile::resize(RecordJournal::pathFor(path), record.size() / 2);
        }
        // Stop is a type local to this test, so only a catch-all could hold it back; the check
        // below expects it to come out of save.
        throw Stop();
    });
    QVERIFY_THROWS_EXCEPTION(Stop, visit.save(path));

    PlannerYear loaded;
    // Either way the file reads as one whole record.
    QCOMPARE(loaded.load(path), PlannerYear::Load::Read);
    QCOMPARE(loaded.day(0), isNew ? QStringLiteral("Visita") : QString());
    QCOMPARE(loaded.day(1), isNew ? QString() : QStringLiteral("Stored"));
    QCOMPARE(loaded.day(christmas), isNew ? QString() : QStringLiteral("Natale"));
    // Byte for byte, the file holds one of the two records.
    QCOMPARE(readFile(path), isNew ? record : stored.record());
}

// Only four ASCII digits make a year: "0000" passes, while Arabic-Indic digits fail even though
// Unicode counts them as digits.
void TestPlannerFile::yearText_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("2024") << "2024" << true;
    QTest::newRow("0000") << "0000" << true;
    QTest::newRow("three digits") << "202" << false;
    QTest::newRow("five digits") << "20245" << false;
    QTest::newRow("blank inside") << "20 4" << false;
    QTest::newRow("letters") << "ab12" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0662\u0660\u0662\u0664") << false;
}

void TestPlannerFile::yearText()
{
    QFETCH(QString, year);
    QFETCH(bool, accepted);
    QCOMPARE(PlannerRecord::isYearText(year), accepted);
}

// Box numbers go into the file name: separators, runs of dots, |, :, ?, tab, ° and ñ are refused,
// while ù, è, blanks and an empty number pass.
void TestPlannerFile::boxNumberInFileName_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("B12") << "B12" << true;
    QTest::newRow("accents and blanks") << QStringLiteral("Gi\u00F9 n. 3 - \u00E8") << true;
    QTest::newRow("slash") << "A/B" << false;
    QTest::newRow("backslash") << "A\\B" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("four dots") << "...." << false;
    QTest::newRow("dot dot inside") << "A..B" << false;
    // Single dots pass; only two or more in a row are refused, as "A..B" and "...." show.
    QTest::newRow("single dots") << ".A.B." << true;
    QTest::newRow("vertical bar") << "A|B" << false;
    QTest::newRow("colon") << "C:1" << false;
    QTest::newRow("question mark") << "1?" << false;
    QTest::newRow("degree") << QStringLiteral("3\u00B0") << false;
    QTest::newRow("n tilde") << QStringLiteral("\u00F1") << false;
    QTest::newRow("tab") << "A\tB" << false;
    // An empty or blank number is accepted here.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "   " << true;
}

void TestPlannerFile::boxNumberInFileName()
{
    QFETCH(QString, box);
    QFETCH(bool, accepted);
    QCOMPARE(PlannerRecord::boxFitsFileName(box), accepted);
}

// Runs the test case with a QCoreApplication, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestPlannerFile)
#include "tst_plannerfile.moc"
