#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "common/MemoryRoom.h"
#include "common/PosixFile.h"
#include "common/RecordJournal.h"
#include "common/RecordLayout.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/FailDevice.h"
#include "tests/support/LockHolder.h"
#include "tests/support/NonRegularFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>

using namespace TestSupport;

namespace
{
// A small layout: name (50), town (10), flag.
const RecordLayout &sampleLayout()
{
    static const RecordLayout layout { { "Nome", 50 }, { "Citta", 10 }, { "Flag", 2 } };
    return layout;
}

// What the program's stop at a step of an overwrite leaves behind.
struct Crash {
};

// A record of the small layout with a name.
QByteArray named(const char *name)
{
    RecordBuffer buffer(sampleLayout());
    buffer.clear();
    buffer.setText(0, QString::fromUtf8(name));
    return buffer.bytes();
}

// The journal that an overwrite of record `index` of `path` with `record`
// leaves when the program stops with the journal synced.
QByteArray journalOfCutOverwrite(const QString &path, qint64 index, const QByteArray &record)
{
    const auto unhook = qScopeGuard([] { RecordJournal::setStepHook({}); });
    RecordJournal::setStepHook([](RecordJournal::Step step) {
        if (step == RecordJournal::Step::JournalSynced)
            throw Crash();
    });
    try {
        ArchiveFile f(path, int(record.size()));
        f.seek(index);
        f.write(record);
    } catch (const Crash &) {
    }
    const QString journal = RecordJournal::pathFor(path);
    const QByteArray bytes = readFile(journal);
    QFile::remove(journal);
    return bytes;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A journal of the earlier form: "KJR1", the offset (8 bytes), the length
// (4), the new record, the CRC-32 of all that (4); nothing of its archive.
QByteArray earlierJournal(qint64 offset, const QByteArray &record)
{
    QByteArray out("KJR1");
    for (int k = 0; k < 8; ++k)
        out.append(char((quint64(offset) >> (8 * k)) & 0xFF));
    for (int k = 0; k < 4; ++k)
        out.append(char((quint32(record.size()) >> (8 * k)) & 0xFF));
    out.append(record);
    const quint32 crc = crc32(out);
    for (int k = 0; k < 4; ++k)
        out.append(char((crc >> (8 * k)) & 0xFF));
    return out;
}

// What stands at `path` itself, a link never followed: its kind, and a
// link's target.
QString entryOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, n > 0 ? int(n) : 0));
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// A record that tells its writer and its number: the writer's letter, the
// number in eight digits, and a fill made from both, so that a record made of
// two writes never reads as a whole one.
QByteArray stamped(int writer, int number)
{
    QByteArray record(65, '\0');
    record[0] = char('A' + writer);
    record.replace(1, 8, QByteArray::number(number).rightJustified(8, '0'));
    for (int i = 9; i < record.size(); ++i)
        record[i] = char('a' + (writer * 7 + number + i) % 26);
    return record;
}

// The writer and the number of a whole stamped record; false for anything else.
bool stampOf(const QByteArray &record, int &writer, int &number)
{
    if (record.size() != 65 || record.at(0) < 'A' || record.at(0) > 'Z')
        return false;
    writer = record.at(0) - 'A';
    bool ok = false;
    number = record.mid(1, 8).toInt(&ok);
    return ok && record == stamped(writer, number);
}

// Another workstation in a loop: for `seconds`, an overwrite of its own
// record (`writer`) and an append in turn, each as a command does it (open,
// write, close). Runs in a child process; returns how many rounds it made, how
// many writes were refused as busy, how many failed otherwise, and the
// longest write in milliseconds.
std::array<int, 4> writeInALoop(const QString &path, int writer, double seconds)
{
    int rounds = 0, refused = 0, failed = 0, longest = 0;
    QElapsedTimer clock, one;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        ++rounds;
        for (const bool append : { false, true }) {
            one.start();
            try {
                ArchiveFile file(path, 65);
                if (append) {
                    file.append(stamped(writer, 100000 + rounds));
                } else {
                    file.seek(writer);
                    file.write(stamped(writer, rounds));
                }
            } catch (const ArchiveBusyError &) {
                ++refused;
            } catch (...) {
                ++failed;
            }
            longest = qMax(longest, int(one.elapsed()));
        }
    }
    return { rounds, refused, failed, longest };
}

} // namespace

class TestArchiveFile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { FileLock::setWaitLimit(FileLock::kDefaultWaitLimit); }
    void layoutOffsets();
    void missingFileIsCreatedEmpty();
    void existingFileIsNeverTruncated();
    void partialTailIsIgnoredAndOverwrittenByAppend();
    void seekAndReadBounds();
    void appendReturnsPosition();
    void scanVisitsEveryRecord();
    void rangeReadsKeepWhatArrivedBeforeTheEnd_data();
    void rangeReadsKeepWhatArrivedBeforeTheEnd();
    void openFailureLeavesFileUntouched();
    void storeText_data();
    void storeText();
    void staleBytesAreNeverRead();
    void lengthByteAboveCapacity();
    void flags_data();
    void flags();
    void cp1252RoundTrip();
    void fullDiskAppendLeavesNoPartialRecord_data();
    void fullDiskAppendLeavesNoPartialRecord();
    void specialFileIsNoArchive_data();
    void specialFileIsNoArchive();
    void hugeSparseArchiveIsNotReadWhole();
    void overwriteCutShortIsOldOrNew_data();
    void overwriteCutShortIsOldOrNew();
    void fullDiskOverwriteKeepsTheOldRecord();
    void journalOfAnotherArchiveIsDropped_data();
    void journalOfAnotherArchiveIsDropped();
    void entryAtTheJournalsPlaceIsNamed_data();
    void entryAtTheJournalsPlaceIsNamed();
    void lockedArchiveIsRefusedInTime_data();
    void lockedArchiveIsRefusedInTime();
    void stalledWaiterHoldsNobodyBack_data();
    void stalledWaiterHoldsNobodyBack();
    void lockHeldBrieflyIsWaitedFor();
    void threadsTakeTurnsWithinTheLimit();
    void lockSurvivesAnotherDescriptorClosing();
    void writersInALoopAreAllServed_data();
    void writersInALoopAreAllServed();
};

void TestArchiveFile::layoutOffsets()
{
    const RecordLayout &l = sampleLayout();
    QCOMPARE(l.size(), 51 + 11 + 3);
    QCOMPARE(l.offset(0), 0);
    QCOMPARE(l.offset(1), 51);
    QCOMPARE(l.offset(2), 62);
    QCOMPARE(l.indexOf(u"Citta"), 1);
    QCOMPARE(l.indexOf(u"Nessuno"), -1);
}

void TestArchiveFile::missingFileIsCreatedEmpty()
{
    TempProgramFolder folder;
    const QString path = folder.file("Nuovo.pro");
    ArchiveFile f(path, 65);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(f.count(), 0);
    QVERIFY(f.atEnd());
    f.close();
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestArchiveFile::existingFileIsNeverTruncated()
{
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    writeFile(path, QByteArray(130, 'x'));
    {
        ArchiveFile f(path, 65);
        QCOMPARE(f.count(), 2);
    }
    QCOMPARE(readFile(path), QByteArray(130, 'x'));
}

void TestArchiveFile::partialTailIsIgnoredAndOverwrittenByAppend()
{
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    writeFile(path, QByteArray(2 * 65 + 20, 'x'));
    ArchiveFile f(path, 65);
    QCOMPARE(f.count(), 2);
    RecordBuffer buffer(sampleLayout());
    buffer.setText(0, u"Nuovo");
    QCOMPARE(f.append(buffer.bytes()), qint64(3));
    QCOMPARE(f.position(), qint64(3));
    f.close();
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), 3 * 65);
    QCOMPARE(bytes.mid(130), buffer.bytes());
}

void TestArchiveFile::seekAndReadBounds()
{
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    writeFile(path, QByteArray(65, 'x'));
    ArchiveFile f(path, 65);
    QByteArray buffer;
    f.seek(0);
    f.read(buffer);
    QCOMPARE(f.position(), qint64(1));
    QVERIFY(f.atEnd());
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.read(buffer));
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.seek(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.seek(-1));
    // Seeking to the count and writing appends exactly one record.
    f.seek(1);
    f.write(QByteArray(65, 'y'));
    QCOMPARE(f.position(), f.count());
    QCOMPARE(f.count(), qint64(2));
    // A buffer of the wrong size is refused rather than written.
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.write(QByteArray(10, 'z')));
    f.close();
    QCOMPARE(readFile(path).size(), 130);
}

void TestArchiveFile::appendReturnsPosition()
{
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    for (int i = 1; i <= 3; ++i) {
        ArchiveFile f(path, 65);
        QCOMPARE(f.append(QByteArray(65, char('0' + i))), qint64(i));
    }
    ArchiveFile f(path, 65);
    f.seek(1);
    QByteArray buffer;
    f.read(buffer);
    QCOMPARE(buffer, QByteArray(65, '2'));
}

void TestArchiveFile::scanVisitsEveryRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    QByteArray all;
    for (int i = 0; i < 40000; ++i)
        all += QByteArray(65, char('a' + i % 26));
    writeFile(path, all + "tail");
    ArchiveFile f(path, 65);
    qint64 seen = 0;
    bool inOrder = true;
    f.scan([&](qint64 index, const char *bytes) {
        inOrder = inOrder && index == seen && bytes[64] == char('a' + index % 26);
        ++seen;
    });
    QVERIFY(inOrder);
    QCOMPARE(seen, qint64(40000));
    QVERIFY(f.atEnd());
}

void TestArchiveFile::rangeReadsKeepWhatArrivedBeforeTheEnd_data()
{
    // A file of 40,000 records and half of one more, read as if it still held
    // `asked` records (a file cut short while it is read).
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<qint64>("arrived");
    QTest::newRow("whole file") << qint64(0) << qint64(40000) << qint64(40000);
    QTest::newRow("a range inside") << qint64(16130) << qint64(16140) << qint64(10);
    QTest::newRow("past the end, in the last block") << qint64(39990) << qint64(40005) << qint64(10);
    QTest::newRow("past the end, blocks later") << qint64(0) << qint64(80000) << qint64(40000);
    QTest::newRow("nothing left") << qint64(40000) << qint64(40001) << qint64(0);
}

void TestArchiveFile::rangeReadsKeepWhatArrivedBeforeTheEnd()
{
    QFETCH(qint64, first);
    QFETCH(qint64, asked);
    QFETCH(qint64, arrived);
    TempProgramFolder folder;
    const QString path = folder.file("A.pro");
    QByteArray all;
    for (int i = 0; i < 40000; ++i)
        all += QByteArray(65, char('a' + i % 26));
    writeFile(path, all + QByteArray(30, 'x'));
    ArchiveFile f(path, 65);
    const bool whole = first + arrived == asked;

    QByteArray into((asked - first) * 65, '\0');
    qint64 done = -1;
    if (whole)
        f.readRange(first, asked, into.data(), done);
    else
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.readRange(first, asked, into.data(), done));
    QCOMPARE(done, arrived);
    QCOMPARE(into.left(arrived * 65), all.mid(first * 65, arrived * 65));

    qint64 next = first;
    bool inOrder = true;
    QByteArray block;
    const auto visit = [&](qint64 index, const char *bytes) {
        inOrder = inOrder && index == next && QByteArray(bytes, 65) == all.mid(index * 65, 65);
        ++next;
    };
    if (whole)
        f.scanRange(first, asked, visit, block);
    else
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.scanRange(first, asked, visit, block));
    QVERIFY(inOrder);
    QCOMPARE(next - first, arrived); // every record before the end was visited
    QCOMPARE(f.position(), qint64(0)); // range reads leave the index alone
}

void TestArchiveFile::openFailureLeavesFileUntouched()
{
    TempProgramFolder folder;
    // A folder where the archive should be: it can be neither opened nor created.
    QVERIFY(QDir(folder.path()).mkdir("Cartella.pro"));
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, ArchiveFile(folder.file("Cartella.pro"), 65));
    QVERIFY(QFileInfo(folder.file("Cartella.pro")).isDir());
    // A missing folder: nothing can be created there either.
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, ArchiveFile(folder.file("manca/A.pro"), 65));
    QCOMPARE(kArchiveAccessMessage,
        QString::fromUtf8("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma."));
}

void TestArchiveFile::storeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // length byte + text
    QTest::newRow("trimmed") << "  x  " << QByteArray("\x01x", 2);
    QTest::newRow("60 into 50") << QString(60, 'a') << (QByteArray(1, char(50)) + QByteArray(50, 'a'));
    QTest::newRow("cp1252") << QString::fromUtf8("\u20AC\u00E0\u00EC") << QByteArray("\x03\x80\xE0\xEC", 4);
    QTest::newRow("no equivalent") << QString::fromUtf8("\u4E2D") << QByteArray("\x01?", 2);
    QTest::newRow("emoji is one question mark") << QString::fromUtf8("a\U0001F436b")
                                                << QByteArray("\x03"
                                                              "a?b",
                                                       4);
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + "x" << QByteArray("\x02?x", 3);
    QTest::newRow("inner tab kept") << "a\tb\t"
                                    << QByteArray("\x03"
                                                  "a\tb",
                                           4);
    QTest::newRow("nbsp kept") << QString::fromUtf8("\u00A0x") << QByteArray("\x02\xA0x", 3);
    QTest::newRow("empty") << "" << QByteArray(1, '\0');
}

void TestArchiveFile::storeText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    RecordBuffer buffer(sampleLayout());
    buffer.setText(0, text);
    QCOMPARE(buffer.bytes().left(stored.size()), stored);
    // What a reader loads is the stored text, trimmed.
    QCOMPARE(buffer.text(0), Cp1252::decode(stored.mid(1)));
}

void TestArchiveFile::staleBytesAreNeverRead()
{
    RecordBuffer buffer(sampleLayout());
    buffer.setText(0, QString(40, 'L'));
    buffer.setText(0, u"Breve nome");
    // The bytes past the new length still hold the old text, but a reader
    // gets the new text only.
    QCOMPARE(buffer.bytes().at(12), 'L');
    QCOMPARE(buffer.text(0), QString("Breve nome"));
    // Clearing before a store leaves nothing behind.
    buffer.clear();
    buffer.setText(0, u"Breve nome");
    QCOMPARE(buffer.bytes().at(12), '\0');
}

void TestArchiveFile::lengthByteAboveCapacity()
{
    RecordBuffer buffer(sampleLayout());
    buffer.setText(1, u"Roma");
    buffer.bytes()[0] = char(200); // a damaged length byte in the 50-wide field
    buffer.bytes().replace(1, 50, QByteArray(50, 'n'));
    QCOMPARE(buffer.text(0), QString(50, 'n'));
    QCOMPARE(buffer.text(1), QString("Roma"));
}

void TestArchiveFile::flags_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected"); // 1 yes, 0 no, -1 unknown
    QTest::newRow("Si") << QByteArray("\x02S\xEC", 3) << 1;
    QTest::newRow("No") << QByteArray("\x02No", 3) << 0;
    QTest::newRow("empty") << QByteArray("\x00\x00\x00", 3) << -1;
    QTest::newRow("si lower") << QByteArray("\x02s\xEC", 3) << -1;
    QTest::newRow("SI") << QByteArray("\x02SI", 3) << -1;
    QTest::newRow("NO") << QByteArray("\x02NO", 3) << -1;
}

void TestArchiveFile::flags()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    RecordBuffer buffer(sampleLayout());
    buffer.bytes().replace(62, 3, bytes);
    const auto flag = buffer.flag(2);
    QCOMPARE(flag.has_value() ? int(*flag) : -1, expected);
    if (expected >= 0) {
        RecordBuffer written(sampleLayout());
        written.setFlag(2, expected == 1);
        QCOMPARE(written.bytes().mid(62, 3), bytes);
    }
}

void TestArchiveFile::cp1252RoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(Cp1252::encode(Cp1252::decode(all)), all);
    QCOMPARE(Cp1252::encode(QString::fromUtf8("S\u00EC")), QByteArray("S\xEC"));
    QVERIFY(!Cp1252::canEncode(QString::fromUtf8("\u0101")));
}

void TestArchiveFile::fullDiskAppendLeavesNoPartialRecord_data()
{
    QTest::addColumn<int>("tail"); // bytes of a partial record already at the end
    QTest::addColumn<int>("room"); // bytes the disk takes past the whole records
    QTest::newRow("no room") << 0 << 0;
    QTest::newRow("part of a record") << 0 << 40;
    QTest::newRow("all but the last byte") << 0 << 64;
    QTest::newRow("after a partial tail") << 20 << 30;
}

void TestArchiveFile::fullDiskAppendLeavesNoPartialRecord()
{
    QFETCH(int, tail);
    QFETCH(int, room);
    TempProgramFolder folder;
    const QString path = folder.file("Proprietari.pro");
    const QByteArray before = QByteArray(65, '1') + QByteArray(65, '2') + QByteArray(tail, 't');
    writeFile(path, before);
    {
        ArchiveFile f(path, 65);
        FileSizeLimit limit(130 + room);
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.append(QByteArray(65, 'n')));
        // The editor's own append: a write at the end position.
        f.seek(2);
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.write(QByteArray(65, 'n')));
        QCOMPARE(f.count(), qint64(2));
    }
    QCOMPARE(readFile(path).size(), before.size());
    QCOMPARE(readFile(path).left(130), before.left(130));
    // With room again the next save goes where the failed one would have.
    ArchiveFile f(path, 65);
    QCOMPARE(f.append(QByteArray(65, 'n')), qint64(3));
    QCOMPARE(readFile(path), before.left(130) + QByteArray(65, 'n'));
}

void TestArchiveFile::specialFileIsNoArchive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("link to /dev/null") << "/dev/null";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("broken link") << "/nonexistent/Proprietari.pro";
}

void TestArchiveFile::specialFileIsNoArchive()
{
    QFETCH(QString, kind);
    TempProgramFolder folder;
    const QString path = folder.file("Proprietari.pro");
    QVERIFY(makeSpecial(kind, path));
    QElapsedTimer clock;
    clock.start();
    // A save opens the archive first: it fails there, before reporting anything stored.
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, ArchiveFile(path, 65));
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!QFileInfo(path).isFile());
}

void TestArchiveFile::hugeSparseArchiveIsNotReadWhole()
{
    TempProgramFolder folder;
    const QString path = folder.file("Proprietari.pro");
    QVERIFY(makeSparse(path, qint64(1) << 40, QByteArray(65, 'x')));
    QElapsedTimer clock;
    clock.start();
    ArchiveFile f(path, 65);
    QCOMPARE(f.count(), (qint64(1) << 40) / 65);
    QVERIFY_THROWS_EXCEPTION(ArchiveTooLargeError, f.readAll());
    // Beyond what memory can hold, no whole read or range read starts at all.
    if ((qint64(1) << 40) > MemoryRoom::available()) {
        QVERIFY(!f.fitsInMemory());
        int visited = 0;
        const auto visit = [&](qint64, const char *) { ++visited; };
        QByteArray block;
        QVERIFY_THROWS_EXCEPTION(ArchiveTooLargeError, f.scan(visit));
        QVERIFY_THROWS_EXCEPTION(ArchiveTooLargeError, f.scanRange(0, 10, visit, block));
        QByteArray into(10 * 65, '\0');
        qint64 done = -1;
        QVERIFY_THROWS_EXCEPTION(ArchiveTooLargeError, f.readRange(0, 10, into.data(), done));
        QCOMPARE(done, 0);
        QCOMPARE(visited, 0);
    }
    QByteArray first;
    f.seek(0);
    f.read(first);
    QCOMPARE(first, QByteArray(65, 'x'));
    QVERIFY(clock.elapsed() < 1000);
}

void TestArchiveFile::overwriteCutShortIsOldOrNew_data()
{
    // The journal of a 65-byte record: 24 bytes of header (mark, offset,
    // length, archive size), the old record, the new one, 4 of checksum.
    QTest::addColumn<RecordJournal::Step>("step"); // where the program stops
    QTest::addColumn<int>("inPlace"); // bytes of the new record already in place then
    QTest::addColumn<int>("journalCut"); // the journal cut to this size (-1: whole)
    QTest::addColumn<int>("flipped"); // a journal byte changed (-1: none)
    QTest::addColumn<bool>("isNew"); // what the reopened archive holds
    const auto synced = RecordJournal::Step::JournalSynced;
    QTest::newRow("journal whole, nothing in place") << synced << 0 << -1 << -1 << true;
    QTest::newRow("journal whole, a part in place") << synced << 30 << -1 << -1 << true;
    QTest::newRow("journal whole, all but a byte in place") << synced << 64 << -1 << -1 << true;
    QTest::newRow("record in place, journal not yet removed")
        << RecordJournal::Step::RecordSynced << 0 << -1 << -1 << true;
    QTest::newRow("torn journal: empty") << synced << 0 << 0 << -1 << false;
    QTest::newRow("torn journal: header only") << synced << 0 << 24 << -1 << false;
    QTest::newRow("torn journal: half the records") << synced << 0 << 89 << -1 << false;
    QTest::newRow("torn journal: no checksum") << synced << 0 << 154 << -1 << false;
    QTest::newRow("torn journal: last byte missing") << synced << 0 << 157 << -1 << false;
    QTest::newRow("journal with a damaged byte") << synced << 0 << -1 << 120 << false;
    QTest::newRow("journal with a damaged offset") << synced << 0 << -1 << 5 << false;
    QTest::newRow("journal with a damaged archive size") << synced << 0 << -1 << 17 << false;
}

void TestArchiveFile::overwriteCutShortIsOldOrNew()
{
    QFETCH(RecordJournal::Step, step);
    QFETCH(int, inPlace);
    QFETCH(int, journalCut);
    QFETCH(int, flipped);
    QFETCH(bool, isNew);
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    const QString journal = RecordJournal::pathFor(path);
    QCOMPARE(journal, path + ".jnl");
    const QByteArray oldRecord(65, 'o'), newRecord(65, 'n');
    const QByteArray before = QByteArray(65, '1') + oldRecord + QByteArray(65, '3');
    const QByteArray after = QByteArray(65, '1') + newRecord + QByteArray(65, '3');
    writeFile(path, before);

    const auto unhook = qScopeGuard([] { RecordJournal::setStepHook({}); });
    RecordJournal::setStepHook([&](RecordJournal::Step reached) {
        if (reached != step)
            return;
        if (inPlace > 0) {
            QFile archive(path);
            QVERIFY(archive.open(QIODevice::ReadWrite) && archive.seek(65));
            QCOMPARE(archive.write(newRecord.left(inPlace)), qint64(inPlace));
        }
        QByteArray bytes = readFile(journal);
        QCOMPARE(bytes.size(), 158);
        if (journalCut >= 0)
            bytes.truncate(journalCut);
        if (flipped >= 0)
            bytes[flipped] = char(bytes.at(flipped) ^ 0x01);
        writeFile(journal, bytes);
        throw Crash();
    });
    {
        ArchiveFile f(path, 65);
        f.seek(1);
        QVERIFY_THROWS_EXCEPTION(Crash, f.write(newRecord));
    }
    QVERIFY(QFileInfo::exists(journal));

    // The next open, a reader's as much as a writer's, puts the archive right.
    ArchiveFile f(path, 65);
    QCOMPARE(f.count(), qint64(3));
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(readFile(path), isNew ? after : before);
}

void TestArchiveFile::fullDiskOverwriteKeepsTheOldRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file("Box_Cani.pro");
    const QByteArray before = QByteArray(65, '1') + QByteArray(65, 'o');
    writeFile(path, before);
    ArchiveFile f(path, 65);
    {
        // Room for part of the journal only.
        FileSizeLimit limit(40);
        f.seek(1);
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, f.write(QByteArray(65, 'n')));
    }
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(path)));
    // With room again the record is replaced, and nothing stays beside it.
    f.seek(1);
    f.write(QByteArray(65, 'n'));
    QCOMPARE(readFile(path), QByteArray(65, '1') + QByteArray(65, 'n'));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Box_Cani.pro" });
}

void TestArchiveFile::journalOfAnotherArchiveIsDropped_data()
{
    // A journal made by an overwrite of record 0 of `source` with `record`
    // (or one of the earlier form, with no tie, when `source` is empty) is
    // found beside an archive holding `beside`: it is not this archive's
    // journal, so the archive stays as it is.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("beside");
    const QByteArray other = named("Zanetti");
    const QByteArray rossi = named("Rossi Mario");
    const QByteArray bianchi = named("Bianchi (altro archivio)");
    QTest::newRow("another archive's journal, same size") << named("Verdi Anna") + other << bianchi << rossi + other;
    QTest::newRow("archive restored from a copy: another record in place")
        << rossi + other << named("Rossi Maria") << named("Rossi Marco") + other;
    QTest::newRow("archive restored from a copy of another size")
        << rossi + other << named("Rossi Maria") << rossi + other + other;
    QTest::newRow("journal of the earlier form") << QByteArray() << bianchi << rossi + other;
    QTest::newRow("journal of the earlier form, its record partly in place")
        << QByteArray() << bianchi << bianchi.left(8) + rossi.mid(8) + other;
}

void TestArchiveFile::journalOfAnotherArchiveIsDropped()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, beside);
    TempProgramFolder folder;
    const QString path = folder.file("2025.sca");
    QByteArray journal;
    if (source.isEmpty()) {
        journal = earlierJournal(0, record);
    } else {
        QVERIFY(QDir(folder.path()).mkdir("altro"));
        const QString elsewhere = folder.file("altro/2025.sca");
        writeFile(elsewhere, source);
        journal = journalOfCutOverwrite(elsewhere, 0, record);
        QVERIFY(!journal.isEmpty());
        QCOMPARE(readFile(elsewhere), source);
    }
    writeFile(path, beside);
    writeFile(RecordJournal::pathFor(path), journal);

    // The first record shown is the archive's own; the journal is gone.
    ArchiveFile f(path, 65);
    QByteArray first;
    f.read(first);
    QCOMPARE(first, beside.left(65));
    f.close();
    QCOMPARE(readFile(path), beside);
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(path)));
}

void TestArchiveFile::entryAtTheJournalsPlaceIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("called"); // what the message calls it
    QTest::newRow("folder") << "folder"
                            << "una cartella";
    QTest::newRow("fifo") << "fifo"
                          << "un canale (FIFO)";
    QTest::newRow("link to /dev/null") << "/dev/null"
                                       << "un collegamento che non porta a un file";
    // A link is never followed nor removed, whatever it leads to.
    QTest::newRow("dangling link") << "link:nowhere"
                                   << "un collegamento che non porta a un file";
    QTest::newRow("link to a journal elsewhere") << "link:journal"
                                                 << "un collegamento a un altro file";
    QTest::newRow("link to itself") << "link:self"
                                    << "un collegamento che non porta a un file";
}

void TestArchiveFile::entryAtTheJournalsPlaceIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, called);
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    const QString journal = RecordJournal::pathFor(path);
    const QByteArray before = QByteArray(65, '1') + QByteArray(65, 'o');
    writeFile(path, before);
    // A link to a journal of this very archive: followed, it would complete it.
    const QString elsewhere = folder.file("altrove.jnl");
    const QByteArray elsewhereBytes = journalOfCutOverwrite(path, 1, QByteArray(65, 'x'));
    writeFile(elsewhere, elsewhereBytes);
    if (kind == "link:nowhere")
        QVERIFY(makeSymlink(folder.file("nessuno"), journal));
    else if (kind == "link:journal")
        QVERIFY(makeSymlink(elsewhere, journal));
    else if (kind == "link:self")
        QVERIFY(makeSymlink(journal, journal));
    else
        QVERIFY(makeSpecial(kind, journal));
    const QString entryBefore = entryOf(journal);
    QElapsedTimer clock;
    clock.start();
    // Reading is not hindered: the entry is none of the archive's.
    ArchiveFile f(path, 65);
    QCOMPARE(readFile(path), before);
    f.seek(1);
    QString message;
    try {
        f.write(QByteArray(65, 'n'));
        QFAIL("an overwrite went through the entry");
    } catch (const ArchiveAccessError &e) {
        message = e.message();
        QCOMPARE(e.cause(), ArchiveFailureCause::JournalEntry);
    }
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY2(message.contains(QStringLiteral("\"Anagrafica_Cani.pro.jnl\"")), qPrintable(message));
    QVERIFY2(message.contains(called), qPrintable(message));
    QCOMPARE(readFile(path), before);
    // The entry stays as it was, and what a link leads to too.
    QCOMPARE(entryOf(journal), entryBefore);
    QCOMPARE(readFile(elsewhere), elsewhereBytes);
    QVERIFY(!QFileInfo::exists(folder.file("nessuno")));
    // Opened again: still left alone.
    ArchiveFile again(path, 65);
    QCOMPARE(entryOf(journal), entryBefore);
    QCOMPARE(readFile(path), before);
    // An append needs no journal.
    QCOMPARE(f.append(QByteArray(65, 'a')), qint64(3));
}

void TestArchiveFile::lockedArchiveIsRefusedInTime_data()
{
    // The holder: another workstation of the program (an open file lock), or
    // another program or an earlier build (a classic process lock).
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("classic");
    for (const bool classic : { false, true }) {
        const char *name = classic ? "classic" : "program's";
        QTest::addRow("append, %s lock", name) << "append" << classic;
        QTest::addRow("overwrite, %s lock", name) << "overwrite" << classic;
        QTest::addRow("open with a journal beside, %s lock", name) << "open" << classic;
    }
}

void TestArchiveFile::lockedArchiveIsRefusedInTime()
{
    QFETCH(QString, step);
    QFETCH(bool, classic);
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    const QString journal = RecordJournal::pathFor(path);
    const QByteArray before = QByteArray(65, '1') + QByteArray(65, 'o');
    writeFile(path, before);
    QByteArray after = QByteArray(65, '1') + QByteArray(65, 'n');
    if (step == "append")
        after = before + QByteArray(65, 'n');
    if (step == "open")
        writeFile(journal, journalOfCutOverwrite(path, 1, QByteArray(65, 'n')));
    const QByteArray journalBefore = readFile(journal);

    const auto run = [&]() {
        ArchiveFile f(path, 65);
        if (step == "append") {
            QCOMPARE(f.append(QByteArray(65, 'n')), qint64(3));
        } else if (step == "overwrite") {
            f.seek(1);
            f.write(QByteArray(65, 'n'));
        }
    };
    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    LockHolder lock(path, classic ? LockHolder::Kind::Classic : LockHolder::Kind::OpenFile);
    QVERIFY(lock.holding());
    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        run();
        QFAIL("went on while another process held the lock");
    } catch (const ArchiveBusyError &e) {
        message = e.message();
        QCOMPARE(e.cause(), ArchiveFailureCause::Busy);
    }
    // Refused at the limit: the wait in the queue is cut at the deadline.
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(message, kArchiveBusyMessage);
    QCOMPARE(readFile(path), before);
    QCOMPARE(readFile(journal), journalBefore);

    // Given again once the lock is free, the same step goes through.
    lock.release();
    run();
    QCOMPARE(readFile(path), after);
    QVERIFY(!QFileInfo::exists(journal));
}

void TestArchiveFile::stalledWaiterHoldsNobodyBack_data()
{
    // The gate kept by another process while nobody holds the archive: only
    // the gate byte held, or a real waiter stopped in the middle of its wait
    // (a workstation suspended).
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("stoppedWaiter");
    for (const bool stopped : { false, true }) {
        const char *name = stopped ? "a waiter stopped" : "the gate held";
        QTest::addRow("append, %s", name) << "append" << stopped;
        QTest::addRow("overwrite, %s", name) << "overwrite" << stopped;
    }
}

void TestArchiveFile::stalledWaiterHoldsNobodyBack()
{
    QFETCH(QString, step);
    QFETCH(bool, stoppedWaiter);
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    const QByteArray before = QByteArray(65, '1') + QByteArray(65, 'o');
    writeFile(path, before);
    const QByteArray after
        = step == "append" ? before + QByteArray(65, 'n') : QByteArray(65, '1') + QByteArray(65, 'n');

    std::unique_ptr<LockHolder> gate;
    pid_t waiter = -1;
    const auto endWaiter = qScopeGuard([&waiter] {
        if (waiter > 0) {
            ::kill(waiter, SIGKILL);
            int status;
            while (::waitpid(waiter, &status, 0) < 0 && errno == EINTR) { }
        }
    });
    if (stoppedWaiter) {
        // Another workstation waits for the archive held by a third, so it
        // holds the gate; it is stopped there, and the third lets go. The
        // third is a descriptor of this process (a child holding the lock
        // would wait for a pipe the stopped waiter keeps open).
        const int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(held >= 0);
        const auto closeHeld = qScopeGuard([held] { ::close(held); });
        const auto lockOn = [held](short type, off_t start, off_t length) {
            struct flock lock = {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            return ::fcntl(held, type == F_UNLCK ? F_OFD_SETLK : F_OFD_GETLK, &lock) == 0
                && (type == F_UNLCK || lock.l_type != F_UNLCK);
        };
        {
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_len = off_t(FileLock::kGateOffset);
            QVERIFY(::fcntl(held, F_OFD_SETLK, &lock) == 0);
        }
        waiter = ::fork();
        QVERIFY(waiter >= 0);
        if (waiter == 0) {
            FileLock::setWaitLimit(std::chrono::seconds(60));
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
            const FileLock lock(fd);
            ::_exit(0);
        }
        // Whether another open file holds the gate.
        const auto gateTaken = [&lockOn] { return lockOn(F_WRLCK, off_t(FileLock::kGateOffset), 1); };
        QTRY_VERIFY_WITH_TIMEOUT(gateTaken(), 5000);
        QVERIFY(::kill(waiter, SIGSTOP) == 0);
        int status = 0;
        while (::waitpid(waiter, &status, WUNTRACED) < 0 && errno == EINTR) { }
        QVERIFY(WIFSTOPPED(status));
        QVERIFY(lockOn(F_UNLCK, 0, off_t(FileLock::kGateOffset)));
        QVERIFY(gateTaken());
    } else {
        gate = std::make_unique<LockHolder>(path, LockHolder::Kind::Gate);
        QVERIFY(gate->holding());
    }

    FileLock::setWaitLimit(std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    try {
        ArchiveFile f(path, 65);
        if (step == "append") {
            QCOMPARE(f.append(QByteArray(65, 'n')), qint64(3));
        } else {
            f.seek(1);
            f.write(QByteArray(65, 'n'));
        }
    } catch (const ArchiveBusyError &) {
        QFAIL("refused while nobody held the archive");
    }
    // Served once the gate's wait is over, within the limit and little more.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(readFile(path), after);
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(path)));
}

void TestArchiveFile::lockHeldBrieflyIsWaitedFor()
{
    // Another workstation's own write holds the lock for a moment: waited for.
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    writeFile(path, QByteArray(65, '1') + QByteArray(65, 'o'));
    LockHolder holder(path);
    QVERIFY(holder.holding());
    std::thread letGo([&holder]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.release();
    });
    const auto join = qScopeGuard([&letGo] { letGo.join(); });
    QElapsedTimer clock;
    clock.start();
    ArchiveFile f(path, 65);
    f.seek(1);
    f.write(QByteArray(65, 'n'));
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(readFile(path), QByteArray(65, '1') + QByteArray(65, 'n'));
}

void TestArchiveFile::threadsTakeTurnsWithinTheLimit()
{
    // Threads of the program share its file locks, so they take turns; a
    // thread held up in its turn does not hold the others for longer than the
    // wait limit either.
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    writeFile(path, QByteArray(65, '1'));
    ArchiveFile mine(path, 65);
    FileLock::setWaitLimit(std::chrono::milliseconds(200));
    std::atomic<bool> taken { false };
    std::thread stalled([&]() {
        // Another command's write, stopped under its lock.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        {
            const FileLock lock(fd);
            taken = lock.held();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
        ::close(fd);
    });
    const auto join = qScopeGuard([&stalled] { stalled.join(); });
    QTRY_VERIFY(taken);
    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(ArchiveBusyError, mine.append(QByteArray(65, 'a')));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(readFile(path), QByteArray(65, '1'));
}

void TestArchiveFile::lockSurvivesAnotherDescriptorClosing()
{
    // The lock belongs to the open file: another descriptor of the same file
    // opened and closed in the program meanwhile (a reader) does not let it go.
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    writeFile(path, QByteArray(65, '1'));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    const FileLock lock(fd);
    QVERIFY(lock.held());
    {
        ArchiveFile reader(path, 65);
        QCOMPARE(reader.count(), qint64(1));
    }
    QVERIFY(!LockHolder(path, LockHolder::Kind::Classic).holding());
    QVERIFY(!LockHolder(path, LockHolder::Kind::OpenFile).holding());
}

void TestArchiveFile::writersInALoopAreAllServed_data()
{
    QTest::addColumn<int>("writers");
    QTest::newRow("2 writers") << 2;
    QTest::newRow("3 writers") << 3;
    QTest::newRow("4 writers") << 4;
}

void TestArchiveFile::writersInALoopAreAllServed()
{
    // Workstations that overwrite and append to one archive in a loop, each
    // write holding the lock for a moment: every waiter is served in its
    // turn, nothing is refused, lost or torn.
    QFETCH(int, writers);
    TempProgramFolder folder;
    const QString path = folder.file("Anagrafica_Cani.pro");
    QByteArray start;
    for (int w = 0; w < writers; ++w)
        start += stamped(w, 0);
    writeFile(path, start);

    std::vector<std::pair<pid_t, int>> children; // pid, read end of its report
    for (int w = 0; w < writers; ++w) {
        int report[2];
        QVERIFY(::pipe(report) == 0);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(report[0]);
            // Far more than any write holds the lock, far less than a
            // waiter that keeps losing its turn would wait.
            FileLock::setWaitLimit(std::chrono::milliseconds(1500));
            const std::array<int, 4> out = writeInALoop(path, w, 3.0);
            (void)!::write(report[1], out.data(), sizeof out);
            ::_exit(0);
        }
        ::close(report[1]);
        children.emplace_back(pid, report[0]);
    }
    int refused = 0, failed = 0, silent = 0, appended = 0;
    std::vector<int> rounds, longest;
    for (const auto &[pid, report] : children) {
        std::array<int, 4> in = { 0, 0, 0, 0 };
        ssize_t n;
        while ((n = ::read(report, in.data(), sizeof in)) < 0 && errno == EINTR) { }
        ::close(report);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        if (n != ssize_t(sizeof in) || !WIFEXITED(status))
            ++silent;
        rounds.push_back(in[0]);
        longest.push_back(in[3]);
        appended += in[0];
        refused += in[1];
        failed += in[2];
    }
    qInfo() << "rounds of each writer:" << rounds << "longest write (ms):" << longest;
    QCOMPARE(silent, 0);
    QCOMPARE(refused, 0);
    QCOMPARE(failed, 0);

    const QByteArray all = readFile(path);
    QCOMPARE(all.size(), qsizetype(65) * (writers + appended));
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(path)));
    std::vector<int> lastAppended(writers, 100000);
    for (qsizetype k = 0; k < all.size() / 65; ++k) {
        int writer = -1, number = -1;
        QVERIFY2(stampOf(all.mid(k * 65, 65), writer, number), qPrintable(QStringLiteral("record %1 torn").arg(k)));
        QVERIFY(writer >= 0 && writer < writers);
        if (k < writers) {
            // Each workstation's own record holds its last overwrite.
            QCOMPARE(writer, int(k));
            QCOMPARE(number, rounds[writer]);
        } else {
            // Every append once, in the order its workstation made them.
            QCOMPARE(number, lastAppended[writer] + 1);
            lastAppended[writer] = number;
        }
    }
    for (int w = 0; w < writers; ++w)
        QCOMPARE(lastAppended[w], 100000 + rounds[w]);
}

QTEST_GUILESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
