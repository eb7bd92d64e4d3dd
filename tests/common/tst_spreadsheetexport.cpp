/*
 * Checks SpreadsheetExport, which writes rows and columns as a single-line HTML table that a
 * spreadsheet opens as one sheet. The tests cover the exact bytes `cellBytes` gives each cell
 * text, `write` to any QIODevice, and `writeFile` to a path. `writeFile` must leave the earlier
 * file whole and no extra entry beside it when anything fails. They also cover `RecordRows`, which
 * turns fixed-layout records into cells. Many cases write the same columns and rows a second way
 * and compare the result with `writeToBuffer`, the in-memory output, which serves as the
 * byte-exact reference.
 */
#include "common/FileFailure.h"
#include "common/RecordLayout.h"
#include "common/SpreadsheetExport.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/FailDevice.h"
#include "tests/support/NonRegularFiles.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace TestSupport;
using SpreadsheetExport::Column;
using SpreadsheetExport::Rows;

namespace
{

// A device that takes at most a few bytes from each write (as a pipe may).
class TrickleDevice : public QBuffer
{
public:
    // Opens itself write-only, so a test can pass it straight to `write`.
    TrickleDevice() { open(QIODevice::WriteOnly); }

protected:
    // Takes at most 7 bytes of each call and reports only that count. A 20-byte write is taken as
    // 7, and the caller must offer the other 13 again, or they are lost.
    qint64 writeData(const char *data, qint64 len) override { return QBuffer::writeData(data, qMin<qint64>(len, 7)); }
};

// Fixed header up to the sheet name. Tests put the escaped name between this and `kHeadAfterName`.
const QByteArray kHeadBeforeName
    = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
      " xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html;"
      " charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
      "<x:Name>";
// Rest of the header, ending with the open table. It only matches exports with no text column,
// because a text column puts a style block before `</head>`.
const QByteArray kHeadAfterName
    = "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3"
      "</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False"
      "</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
      "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";

// Wraps a fixed grid as `Rows`: the row count plus a callback for cell (row, column). The list is
// captured by value, so the `Rows` outlives the argument. Each inner list needs an entry for every
// column passed to `write`.
Rows table(const QList<QStringList> &cells)
{
    return Rows { cells.size(), [cells](qsizetype r, int c) { return cells.at(r).at(c); } };
}

// Runs `write` into a memory buffer and returns every byte, the reference output most tests
// compare against. A `WriteError` from `write` passes through to the caller.
QByteArray writeToBuffer(const QString &sheet, const QList<Column> &columns, const Rows &rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SpreadsheetExport::write(buffer, sheet, columns, rows);
    return buffer.data();
}

// The C1 controls that stand for the five bytes Windows-1252 leaves undefined.
constexpr char16_t kUndefinedControls[] = { 0x81, 0x8D, 0x8F, 0x90, 0x9D };

} // namespace

// Each private slot is one test. QTest calls a `_data` slot first to build named rows, then the
// matching slot once per row, where `QFETCH` reads that row's values.
class TestSpreadsheetExport : public QObject
{
    Q_OBJECT
private slots:
    void wholeFileWithRightAlignedColumn();
    void cellBytes_data();
    void cellBytes();
    void markupInCellsAndTitlesIsEscaped();
    void largeExportHasNoLineBreakAndEveryRow();
    void refusedWriteThrows_data();
    void refusedWriteThrows();
    void writeFileReplacesAnExistingFile();
    void failedWriteFileKeepsThePreviousFile();
    void targetThatCannotBeWrittenThrows();
    void specialTargetIsRefusedWithoutBlocking_data();
    void specialTargetIsRefusedWithoutBlocking();
    void everyByteReachesADeviceThatTakesLittleAtATime();
    void exportOnFullDiskKeepsTheEarlierFile_data();
    void exportOnFullDiskKeepsTheEarlierFile();
    void textColumnsKeepTheirCellsAsText();
    void cellsThatReadAsFormulasAreText_data();
    void cellsThatReadAsFormulasAreText();
    void recordCellsAreWrittenAsTheirTexts_data();
    void recordCellsAreWrittenAsTheirTexts();
    void hugeSparseArchiveFailsCleanlyWithinASecond();
};

void TestSpreadsheetExport::wholeFileWithRightAlignedColumn()
{
    // A column is {title, width, right-aligned}. A fourth flag, used in later tests, marks a text
    // column.
    const QList<Column> columns { { "Descrizione", 250 }, { "Totale", 120, true } };
    const QByteArray bytes
        = writeToBuffer("Listino Prezzi", columns, table({ { "Toelettatura ", "12,50" }, { "", " " } }));
    // The titles are left-aligned and bold and carry the widths, while the third flag right-aligns
    // only the data cells. `Toelettatura` loses its trailing blank, and a lone blank becomes an
    // empty cell.
    const QByteArray expected = kHeadBeforeName + "Listino Prezzi" + kHeadAfterName
        + "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Descrizione</td>"
          "<td style=\"text-align: left; font-weight: bold;\" width=120>Totale</td></tr>"
          "<tr><td style=\"text-align: left;\">Toelettatura</td><td style=\"text-align: right;\">12,50</td></tr>"
          "<tr><td style=\"text-align: left;\"></td><td style=\"text-align: right;\"></td></tr>"
          "</table></body></html>";
    QCOMPARE(bytes, expected);
}

// Each row pairs a text with the exact Windows-1252 bytes `cellBytes` must give. The ends are
// trimmed; `<`, `>` and `&` are escaped; each control character, line or paragraph separator
// becomes one space; and each character outside the code page becomes `?`.
void TestSpreadsheetExport::cellBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "Rossi Mario" << QByteArray("Rossi Mario");
    QTest::newRow("trimmed") << "  Roma \t" << QByteArray("Roma");
    // Trimming a lone blank leaves nothing, so the cell is empty rather than a space.
    QTest::newRow("lone blank") << " " << QByteArray();
    QTest::newRow("accent is one byte") << QString::fromUtf8("Modalità") << QByteArray("Modalit\xE0");
    QTest::newRow("euro") << QString::fromUtf8("5 €") << QByteArray("5 \x80");
    QTest::newRow("markup") << "<b>&" << QByteArray("&lt;b&gt;&amp;");
    QTest::newRow("entity stays visible") << "&amp;" << QByteArray("&amp;amp;");
    // CR and LF are two controls, so they give two spaces.
    QTest::newRow("inner line break") << "riga uno\r\nriga due" << QByteArray("riga uno  riga due");
    // Only ESC itself becomes a space; the `[31m` after it stays as plain text.
    QTest::newRow("inner BEL, ESC, VT, DEL") << "a\ab\x1B[31mc\vd\x7F." << QByteArray("a b [31mc d .");
    QTest::newRow("NEL, other C1 controls, line and paragraph separators")
        << QStringLiteral("a\u0085b\u0084c\u2028d\u2029e") << QByteArray("a b c d e");
    QTest::newRow("C1 controls of the undefined bytes inside a text")
        << QStringLiteral("a\u0081b\u008Dc\u008Fd\u0090e\u009Df") << QByteArray("a b c d e f");
    // Unlike a blank or tab at the ends, these five controls are not trimmed away. Each stays as
    // one space even alone. Before `=1+1` that space means the cell bytes no longer begin with
    // `=`.
    for (const char16_t undefined : kUndefinedControls) {
        QTest::addRow("U+%04X alone", unsigned(undefined)) << QString(QChar(undefined)) << QByteArray(" ");
        QTest::addRow("U+%04X before a formula", unsigned(undefined))
            << QChar(undefined) + QStringLiteral("=1+1") << QByteArray(" =1+1");
    }
    QTest::newRow("outside code page") << QString::fromUtf8("Zoë 日本") << QByteArray("Zo\xEB ??");
    // The dog is one character held as two UTF-16 units, yet it gives a single `?`.
    QTest::newRow("one ? per character beyond 16 bits") << QString::fromUtf8("a🐕b") << QByteArray("a?b");
}

void TestSpreadsheetExport::cellBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(SpreadsheetExport::cellBytes(text), bytes);
}

void TestSpreadsheetExport::markupInCellsAndTitlesIsEscaped()
{
    // A note holding "<!--" would otherwise hide every later row from the spreadsheet.
    const QByteArray bytes
        = writeToBuffer("A&B", { { "<Note>", 300 } }, table({ { "<!-- vedi sotto" }, { "Bianchi" } }));
    // The sheet name is escaped in the header just as cell text is.
    QVERIFY(bytes.contains("<x:Name>A&amp;B</x:Name>"));
    QVERIFY(bytes.contains("width=300>&lt;Note&gt;</td>"));
    QVERIFY(bytes.contains(">&lt;!-- vedi sotto</td>"));
    QVERIFY(bytes.contains(">Bianchi</td>"));
    // The cell's `<!--` must appear only escaped, so that no comment opens in the table.
    QCOMPARE(bytes.count("<!--"), 1); // only the header's own conditional comment
}

void TestSpreadsheetExport::largeExportHasNoLineBreakAndEveryRow()
{
    // More than one block of output, with line breaks inside the cells.
    const qsizetype count = 20000;
    // Each cell holds an LF and a CR. For row 5, column 2, `r5\nc2\r` loses the end CR to trimming
    // and turns the inner LF into a space, giving `r5 c2`.
    const Rows rows { count, [](qsizetype r, int c) { return QStringLiteral("r%1\nc%2\r").arg(r).arg(c); } };
    const QByteArray bytes = writeToBuffer("Foglio", { { "A", 10 }, { "B", 10 }, { "C", 10 } }, rows);
    // Above 2 MiB, so the output spans more than one block.
    QVERIFY(bytes.size() > 2 * (1 << 20));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.contains('\n'));
    // One more than the row count, because the title row is also a `<tr>`.
    QCOMPARE(bytes.count("<tr>"), count + 1);
    // The very last cell sits right before the closing tags, so no row is lost or repeated where
    // one block ends and the next starts.
    QVERIFY(bytes.contains(">r19999 c2</td></tr></table></body></html>"));
    QVERIFY(bytes.endsWith("</table></body></html>"));
}

// How many bytes the device accepts before refusing: none, a cut inside the header, a cut 3 MiB in
// among the rows, or the whole file less one byte.
void TestSpreadsheetExport::refusedWriteThrows_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::newRow("nothing accepted") << qint64(0);
    QTest::newRow("header cut") << qint64(100);
    QTest::newRow("rows cut") << qint64(3 << 20);
    QTest::newRow("last byte refused") << qint64(-1); // counted from the end of the whole file
}

void TestSpreadsheetExport::refusedWriteThrows()
{
    QFETCH(qint64, capacity);
    // 100000 rows of two 21-character cells come to far more than 3 MiB, so the 3 MiB cut falls
    // inside the rows.
    const Rows rows { 100000, [](qsizetype, int) { return QStringLiteral("Proprietario di prova"); } };
    if (capacity < 0)
        capacity += writeToBuffer("Foglio", { { "A", 10 }, { "B", 10 } }, rows).size();
    FailDevice device(capacity);
    QVERIFY_THROWS_EXCEPTION(
        SpreadsheetExport::WriteError, SpreadsheetExport::write(device, "Foglio", { { "A", 10 }, { "B", 10 } }, rows));
    // `write` must throw `WriteError`, and the device must hold exactly its capacity, whichever
    // part of the file that cut falls in.
    QCOMPARE(device.written().size(), capacity);
}

void TestSpreadsheetExport::writeFileReplacesAnExistingFile()
{
    TempProgramFolder folder;
    const QString path = folder.file("Prova.xls");
    // The old file is far longer than the new one. The suffix check then shows none of it is left
    // after the new end.
    writeFile(path, QByteArray(50000, 'x'));
    SpreadsheetExport::writeFile(path, "Foglio", { { "A", 10 } }, table({ { "uno" } }));
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("<html "));
    QVERIFY(bytes.endsWith("<tr><td style=\"text-align: left;\">uno</td></tr></table></body></html>"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { "Prova.xls" }); // no temporary left
}

void TestSpreadsheetExport::failedWriteFileKeepsThePreviousFile()
{
    // A failure in the middle of an export leaves the previous file whole, not half a new one.
    TempProgramFolder folder;
    const QString path = folder.file("Prova.xls");
    const QByteArray previous = "export precedente";
    writeFile(path, previous);
    // Throwing from the cell callback at row 150000 makes the export fail well into the output,
    // after many rows have already been produced.
    const Rows rows { 200000, [](qsizetype r, int) -> QString {
                         if (r == 150000)
                             throw SpreadsheetExport::WriteError(QStringLiteral("interrotto"));
                         return QStringLiteral("Proprietario di prova");
                     } };
    QVERIFY_THROWS_EXCEPTION(
        SpreadsheetExport::WriteError, SpreadsheetExport::writeFile(path, "Foglio", { { "A", 10 } }, rows));
    QCOMPARE(readFile(path), previous);
    // No leftover entry may stay beside the target after the failure either.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { "Prova.xls" });
}

void TestSpreadsheetExport::targetThatCannotBeWrittenThrows()
{
    TempProgramFolder folder;
    // A directory takes the target's name. `writeFile` must throw and leave the directory as it
    // was.
    QVERIFY(QDir(folder.path()).mkdir("Occupato.xls"));
    QVERIFY_THROWS_EXCEPTION(SpreadsheetExport::WriteError,
        SpreadsheetExport::writeFile(folder.file("Occupato.xls"), "Foglio", { { "A", 10 } }, table({ { "uno" } })));
    QVERIFY(QFileInfo(folder.file("Occupato.xls")).isDir());
    // A target inside a folder that does not exist must also throw.
    QVERIFY_THROWS_EXCEPTION(SpreadsheetExport::WriteError,
        SpreadsheetExport::writeFile(folder.file("manca/Prova.xls"), "Foglio", { { "A", 10 } }, table({ { "uno" } })));
}

void TestSpreadsheetExport::specialTargetIsRefusedWithoutBlocking_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo"; // opening it for writing would wait for a reader
    QTest::newRow("link to /dev/null") << "/dev/null";
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("broken link") << "/nonexistent/Proprietari.xls";
}

void TestSpreadsheetExport::specialTargetIsRefusedWithoutBlocking()
{
    QFETCH(QString, kind);
    TempProgramFolder folder;
    const QString path = folder.file("Proprietari.xls");
    QVERIFY(makeSpecial(kind, path));
    const QFileInfo before(path);
    QElapsedTimer clock;
    clock.start();
    QString reason;
    try {
        SpreadsheetExport::writeFile(path, "Proprietari", { { "Cliente", 250 } }, table({ { "Rossi" } }));
    } catch (const SpreadsheetExport::WriteError &e) {
        reason = QString::fromStdString(e.what());
    }
    // `reason` stays empty unless `WriteError` was thrown, so this also checks that a throw
    // happened, and with the not-regular reason.
    QCOMPARE(reason, FileFailure::notRegular().reason());
    // One second is the bound: blocking on a fifo until a reader comes would exceed it.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // Left as it was, nothing written beside it, and a device stays a device.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // `isFile` follows links. It stays false only if the link or entry was not replaced by a
    // regular file.
    QCOMPARE(after.isFile(), false);
    // `System` makes `QDir` list fifos and dangling links too, so the check sees every entry left
    // in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "Proprietari.xls" });
    if (kind.startsWith("/dev/")) {
        struct stat st;
        // `stat` follows the link. The target must still be a character device, not a file renamed
        // over it.
        QVERIFY(::stat(QFile::encodeName(kind).constData(), &st) == 0 && S_ISCHR(st.st_mode));
    }
}

void TestSpreadsheetExport::everyByteReachesADeviceThatTakesLittleAtATime()
{
    // 3000 rows through a device taking 7 bytes at a time must match the buffer output byte for
    // byte. The text column adds the style block to the header.
    const Rows rows { 3000, [](qsizetype r, int c) { return QStringLiteral("riga %1 colonna %2").arg(r).arg(c); } };
    const QList<Column> columns { { "A", 10 }, { "B", 10, false, true } };
    TrickleDevice device;
    SpreadsheetExport::write(device, "Foglio", columns, rows);
    QCOMPARE(device.data(), writeToBuffer("Foglio", columns, rows));
}

void TestSpreadsheetExport::exportOnFullDiskKeepsTheEarlierFile_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<qint64>("room"); // bytes the disk takes; negative: counted from the end of the new file
    // A small export is less than one block: its last piece is the whole file.
    QTest::newRow("small, nothing written") << 100 << qint64(0);
    // 4096 bytes lands inside the small file, since the test checks that the file is larger than
    // that.
    QTest::newRow("small, one page") << 100 << qint64(4096);
    QTest::newRow("small, all but the last byte") << 100 << qint64(-1);
    // 2 MiB, inside the large file.
    QTest::newRow("large, half way") << 40000 << qint64(2 << 20);
    QTest::newRow("large, all but the last byte") << 40000 << qint64(-1);
}

void TestSpreadsheetExport::exportOnFullDiskKeepsTheEarlierFile()
{
    QFETCH(int, rowCount);
    QFETCH(qint64, room);
    const QList<Column> columns { { "Cliente", 250 }, { "Partita IVA", 250, false, true } };
    const Rows rows { rowCount,
        [](qsizetype r, int c) { return c == 0 ? QStringLiteral("Rossi %1").arg(r) : "01234567890"; } };
    const qint64 size = writeToBuffer("Foglio", columns, rows).size();
    // Keeps the 4096-byte room row a partial write and not the whole file.
    QVERIFY(size > 4096);
    if (room < 0)
        room += size;

    TempProgramFolder folder;
    const QString path = folder.file("Prova.xls");
    const QByteArray earlier = "export precedente, completo";
    writeFile(path, earlier);
    {
        // The limit lives in its own scope so it ends before the checks and before the full export
        // below.
        TestSupport::FileSizeLimit disk { qint64(room) };
        QVERIFY_THROWS_EXCEPTION(
            SpreadsheetExport::WriteError, SpreadsheetExport::writeFile(path, "Foglio", columns, rows));
    }
    QCOMPARE(readFile(path), earlier);
    // A failed export leaves neither a partial file nor a temporary beside the earlier one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { "Prova.xls" });

    // With room for the whole file the export goes through.
    {
        // A limit of exactly the export's size must let it through. The result must then equal the
        // buffer output.
        TestSupport::FileSizeLimit disk { qint64(size) };
        SpreadsheetExport::writeFile(path, "Foglio", columns, rows);
    }
    QCOMPARE(readFile(path), writeToBuffer("Foglio", columns, rows));
}

void TestSpreadsheetExport::textColumnsKeepTheirCellsAsText()
{
    const QList<Column> columns { { "Cliente", 250 }, { "Partita IVA", 150, false, true },
        { "Codice", 80, true, true } };
    const QByteArray bytes = writeToBuffer("Foglio", columns, table({ { "Rossi", "01234567890", " 007 " } }));
    // Any text column adds a `td.txt` style rule to the head, before `</head>`.
    QVERIFY(bytes.contains("<![endif]--><style>td.txt{mso-number-format:\"\\@\";}</style></head><body>"));
    // Text-column cells carry the `txt` class and the `sdnum` attribute, while their alignment
    // still follows the third flag. ` 007 ` is trimmed to `007`, and the text marking keeps its
    // leading zeros.
    QVERIFY(bytes.contains("<tr><td style=\"text-align: left;\">Rossi</td>"
                           "<td style=\"text-align: left;\" class=\"txt\" sdnum=\"1040;0;@\">01234567890</td>"
                           "<td style=\"text-align: right;\" class=\"txt\" sdnum=\"1040;0;@\">007</td></tr>"));
    // Titles are not marked.
    QVERIFY(bytes.contains("<td style=\"text-align: left; font-weight: bold;\" width=150>Partita IVA</td>"));
}

void TestSpreadsheetExport::cellsThatReadAsFormulasAreText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formula");
    QTest::newRow("formula") << "=HYPERLINK(\"http://esempio.it\";\"clic\")" << true;
    QTest::newRow("lone equals") << "=" << true;
    QTest::newRow("blanks before equals") << "  =1+1" << true;
    QTest::newRow("DEL before equals") << "\x7F=1+1" << true;
    QTest::newRow("DEL before a link") << "\x7F=HYPERLINK(\"http://esempio.it\";\"clic\")" << true;
    QTest::newRow("controls before at sign") << QStringLiteral("\x7F\u0085\u2028@somma") << true;
    QTest::newRow("DEL before plus and words") << "\x7F+39 333" << true;
    QTest::newRow("DEL before a negative amount") << "\x7F-12,50" << false;
    QTest::newRow("DEL before words") << "\x7FToelettatura" << false;
    QTest::newRow("DEL alone") << "\x7F" << false;
    for (const char16_t undefined : kUndefinedControls) {
        QTest::addRow("U+%04X alone", unsigned(undefined)) << QString(QChar(undefined)) << false;
        // The space left by an undefined-byte control does not hide the `=` from the formula rule.
        QTest::addRow("U+%04X before equals", unsigned(undefined)) << QChar(undefined) + QStringLiteral("=1+1") << true;
    }
    QTest::newRow("at sign") << "@somma" << true;
    QTest::newRow("plus and words") << "+39 0543 123456" << true;
    QTest::newRow("minus and a formula") << "-1+SOMMA(A1)" << true;
    QTest::newRow("lone minus") << "-" << true;
    QTest::newRow("two signs") << "--5" << true;
    QTest::newRow("separator first") << "-,5" << true;
    QTest::newRow("separator last") << "-5," << true;
    QTest::newRow("two separators together") << "-1,,5" << true;
    QTest::newRow("exponent") << "-1E5" << true;
    QTest::newRow("negative amount") << "-12,50" << false;
    QTest::newRow("signed integer") << "+5" << false;
    QTest::newRow("thousands and decimals") << "-1.234,56" << false;
    QTest::newRow("point decimals") << "-0.5" << false;
    // A sign matters only at the start, so `12-3` is plain.
    QTest::newRow("no sign") << "12-3" << false;
    QTest::newRow("words") << "Toelettatura" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSpreadsheetExport::cellsThatReadAsFormulasAreText()
{
    // As typed, whatever the column: left, right, already text.
    QFETCH(QString, text);
    QFETCH(bool, formula);
    const QList<Column> columns { { "Note", 250 }, { "Totale", 120, true }, { "Codice", 80, false, true } };
    const QByteArray bytes = writeToBuffer("Foglio", columns, table({ { text, text, text } }));
    const QByteArray cell = SpreadsheetExport::cellBytes(text) + "</td>";
    // Formula cells in the plain left and right columns gain an inline `'\@'` number format plus
    // the text class. The text column's cell is the same either way. The expected bytes come from
    // `cellBytes`, so a leading DEL shows as a space yet the cell is still marked.
    const QByteArray row = formula
        ? "<tr><td style=\"text-align: left; mso-number-format:'\\@';\" class=\"txt\" sdnum=\"1040;0;@\">" + cell
            + "<td style=\"text-align: right; mso-number-format:'\\@';\" class=\"txt\" sdnum=\"1040;0;@\">" + cell
            + "<td style=\"text-align: left;\" class=\"txt\" sdnum=\"1040;0;@\">" + cell + "</tr>"
        : "<tr><td style=\"text-align: left;\">" + cell + "<td style=\"text-align: right;\">" + cell
            + "<td style=\"text-align: left;\" class=\"txt\" sdnum=\"1040;0;@\">" + cell + "</tr>";
    // On failure, the message shows the output after the title row.
    QVERIFY2(bytes.contains(row), bytes.mid(bytes.indexOf("</tr>") + 5).constData());
}

void TestSpreadsheetExport::recordCellsAreWrittenAsTheirTexts_data()
{
    // Raw field bytes (length byte, then the text) of a record {Nome 10, Comune 8, Prov 2}, and the
    // exported cells: the name, and town and province joined.
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<QByteArray>("comune");
    QTest::addColumn<QByteArray>("prov");
    QTest::addColumn<QByteArray>("nomeCell");
    QTest::addColumn<QByteArray>("luogoCell");
    QTest::addColumn<int>("formulas"); // of the two cells, those a spreadsheet would read as a formula
    QTest::newRow("plain") << QByteArray("\x05Rossi") << QByteArray("\x04Roma") << QByteArray("\x02RM")
                           << QByteArray("Rossi") << QByteArray("Roma RM") << 0;
    // The province of two blanks trims to nothing, so the joined cell is `Roma` with no trailing
    // blank.
    QTest::newRow("blanks and controls around")
        << QByteArray("\x08  Rossi\t") << QByteArray("\x05 Roma") << QByteArray("\x02  ") << QByteArray("Rossi")
        << QByteArray("Roma") << 0;
    // A zero length byte gives an empty text. The joined cell is then just `FC`, with no blank
    // before it.
    QTest::newRow("town empty") << QByteArray("\x00", 1) << QByteArray("\x00", 1)
                                << QByteArray("\x02"
                                              "FC")
                                << QByteArray() << QByteArray("FC") << 0;
    // The CR LF inside the name gives two spaces, and the province `<` is escaped after the blank
    // that joins it to the town.
    QTest::newRow("markup and line breaks")
        << QByteArray("\x09<b>&\r\nx>y")
        << QByteArray("\x03"
                      "a&b")
        << QByteArray("\x01<") << QByteArray("&lt;b&gt;&amp;  x&gt;y") << QByteArray("a&amp;b &lt;") << 0;
    // The length bytes exceed the fields. `0xFF` on the 10-byte Nome yields its 10 bytes
    // `RossiMario`, and 9 on the 8-byte Comune yields `PortoAzz`.
    QTest::newRow("length above capacity")
        << QByteArray("\xFFRossiMario") << QByteArray("\x09PortoAzz") << QByteArray("\x03LI")
        << QByteArray("RossiMario") << QByteArray("PortoAzz LI") << 0;
    // The empty province leaves its field zeroed, so its length is 0. BEL, ESC, VT and DEL each
    // become one space.
    QTest::newRow("control characters inside") << QByteArray("\7a\ab\33c\vd") << QByteArray("\3x\177y") << QByteArray()
                                               << QByteArray("a b c d") << QByteArray("x y") << 0;
    // Two formulas: `=SOMMA(A1)` itself, and the joined `-12,50 @a`, which starts with `-` but is
    // not a plain amount once ` @a` follows.
    QTest::newRow("formula-like texts") << QByteArray("\x0A=SOMMA(A1)") << QByteArray("\x06-12,50")
                                        << QByteArray("\x02@a") << QByteArray("=SOMMA(A1)") << QByteArray("-12,50 @a")
                                        << 2;
    // DEL alone is not trimmed away. The town becomes one space, and joining it with the province
    // gives `  =1`, still a formula behind the blanks.
    QTest::newRow("formulas behind DEL") << QByteArray("\x05\x7F=1+1") << QByteArray("\x01\x7F") << QByteArray("\x02=1")
                                         << QByteArray(" =1+1") << QByteArray("  =1") << 2;
    // With the town empty, the cell is just the province ` +`. A sign with no number after it is a
    // formula, so there is 1.
    QTest::newRow("formula behind DEL in the second field")
        << QByteArray("\x05Rossi") << QByteArray("\x00", 1) << QByteArray("\x02\x7F+") << QByteArray("Rossi")
        << QByteArray(" +") << 1;
    // As the expected bytes show, `0x80`, `0xA0` and `0xE0` pass through unchanged. `0x81` and
    // `0x9D` become spaces, and the final `0x9D` space is not trimmed. `0xA0` at the ends of the
    // town is kept as well.
    QTest::newRow("code page bytes") << QByteArray("\x05\x80\x81\xA0\xE0\x9D") << QByteArray("\x03\xA0z\xA0")
                                     << QByteArray() << QByteArray("\x80 \xA0\xE0 ") << QByteArray("\xA0z\xA0") << 0;
    // The bytes the code page leaves undefined are control characters: blanks, which the formula rule looks past
    // (in the second field of a joined cell too).
    for (const char16_t undefined : kUndefinedControls) {
        // The byte has the same value as the control's code.
        const char b = char(undefined);
        QTest::addRow("byte %02X alone", unsigned(undefined))
            << QByteArray("\x01") + b << QByteArray("\x01") + b << QByteArray("\x00", 1) << QByteArray(" ")
            << QByteArray(" ") << 0;
        // The name `b=1+1` gives ` =1+1`. With the town empty, the province `b=` gives ` =`. Both
        // cells count as formulas.
        QTest::addRow("byte %02X before a formula", unsigned(undefined))
            << QByteArray("\x05") + b + "=1+1" << QByteArray("\x00", 1) << QByteArray("\x02") + b + "="
            << QByteArray(" =1+1") << QByteArray(" =") << 2;
    }
}

void TestSpreadsheetExport::recordCellsAreWrittenAsTheirTexts()
{
    QFETCH(QByteArray, nome);
    QFETCH(QByteArray, comune);
    QFETCH(QByteArray, prov);
    QFETCH(QByteArray, nomeCell);
    QFETCH(QByteArray, luogoCell);
    QFETCH(int, formulas);
    // Two archives: one whose columns show every field (held packed, each text without the room after it)
    // and one with a long field no column shows (held as the shown fields' bytes).
    static const RecordLayout shownWhole { { "Nome", 10 }, { "Comune", 8 }, { "Prov", 2 } };
    static const RecordLayout withUnshown { { "Nome", 10 }, { "Altro", 40 }, { "Comune", 8 }, { "Prov", 2 } };
    // The same case runs on both layouts, so packed and unpacked storage must give identical
    // cells.
    for (const RecordLayout *form : { &shownWhole, &withUnshown }) {
        const RecordLayout &layout = *form;
        const int nomeField = 0;
        // Comune and Prov are the last two fields in both layouts, so their indexes are counted
        // from the end.
        const int comuneField = layout.fieldCount() - 2;
        const int provField = layout.fieldCount() - 1;
        // Each raw value fits its field's length byte plus its 10, 8 or 2 bytes of text, so the
        // `replace` calls stay inside their own fields.
        QVERIFY(nome.size() <= 11 && comune.size() <= 9 && prov.size() <= 3);
        // The record starts zeroed, so any field not set reads as length 0.
        QByteArray record(layout.size(), '\0');
        record.replace(layout.offset(nomeField), nome.size(), nome);
        record.replace(layout.offset(comuneField), comune.size(), comune);
        record.replace(layout.offset(provField), prov.size(), prov);

        TempProgramFolder folder;
        const QString path = folder.file("Prova.dat");
        // `load` must count only the two whole records and ignore the 5 trailing bytes.
        writeFile(path, record + record + QByteArray(5, 'x')); // two records and a torn tail
        // One field list per column. The empty list yields the row's number counted from 1, one
        // field yields its text, and two fields are joined with a blank.
        SpreadsheetExport::RecordRows rows(layout, { {}, { nomeField }, { comuneField, provField } });
        rows.load(path);
        QCOMPARE(rows.count(), 2);
        QVERIFY(rows.heldBytes() <= 2 * layout.size());
        // Columns are chosen by index. The wide export below repeats column 2.
        const Rows exported = rows.exportRows({ 0, 1, 2 });
        for (qsizetype r = 0; r < 2; ++r) {
            QByteArray cells[3];
            for (int c = 0; c < 3; ++c) {
                // Appends the cell's bytes to the given array, which starts empty here.
                exported.appendCell(r, c, cells[c]);
                // The bytes taken straight from the record are those of the cell's text.
                QCOMPARE(cells[c], SpreadsheetExport::cellBytes(rows.text(r, c)));
            }
            QCOMPARE(cells[0], QByteArray::number(r + 1));
            QCOMPARE(cells[1], nomeCell);
            QCOMPARE(cells[2], luogoCell);
        }

        // The whole file made straight from the records is the file made from the cells' texts
        // (the joined cell both as text and as a plain cell, which marks a formula as text).
        const QList<Column> wide { { "N.", 5 }, { "Nome", 10 }, { "Luogo", 10, false, true }, { "Luogo", 10 } };
        // `qMin` maps the fourth column onto column 2, matching `exportRows({ 0, 1, 2, 2 })`.
        const Rows wideTexts { rows.count(), [&rows](qsizetype r, int c) { return rows.text(r, qMin(c, 2)); } };
        const QByteArray wideFile = writeToBuffer("Foglio", wide, rows.exportRows({ 0, 1, 2, 2 }));
        QCOMPARE(wideFile, writeToBuffer("Foglio", wide, wideTexts));
        // Both records are the same, hence the factor 2. Each formula cell gains the inline format
        // once, in a plain column, while the text Luogo column gets only its class.
        QCOMPARE(wideFile.count("mso-number-format:'\\@';"), 2 * formulas);
        for (const char16_t undefined : kUndefinedControls)
            QVERIFY2(!wideFile.contains(char(undefined)), qPrintable(QString::number(undefined, 16)));
        const QList<Column> columns { { "N.", 5 }, { "Nome", 10 }, { "Luogo", 10, false, true } };
        const Rows texts { rows.count(), [&rows](qsizetype r, int c) { return rows.text(r, c); } };
        QCOMPARE(writeToBuffer("Foglio", columns, exported), writeToBuffer("Foglio", columns, texts));

        // A typed cell replaces the record's text in the export and leaves the archive alone.
        rows.setText(1, 2, QStringLiteral(" Forlì <FC> "));
        // `exported` was taken before `setText`, yet it yields the typed text, so it reads the
        // current texts each time a cell is written.
        QCOMPARE(writeToBuffer("Foglio", columns, exported), writeToBuffer("Foglio", columns, texts));
        QByteArray typed;
        exported.appendCell(1, 2, typed);
        // ` Forlì <FC> ` is trimmed and escaped, and ì becomes one code-page byte.
        QCOMPARE(typed, QByteArray("Forl\xEC &lt;FC&gt;"));
        QByteArray untouched;
        exported.appendCell(0, 2, untouched);
        QCOMPARE(untouched, luogoCell);
        // The archive file keeps its bytes, torn tail included.
        QCOMPARE(readFile(path), record + record + QByteArray(5, 'x'));
    }
}

void TestSpreadsheetExport::hugeSparseArchiveFailsCleanlyWithinASecond()
{
    TempProgramFolder folder;
    const QString path = folder.file("Enorme.dat");
    // Makes a 1 TiB sparse file. The test is skipped where `truncate` cannot do so.
    if (QProcess::execute(QStringLiteral("truncate"), { QStringLiteral("-s"), QStringLiteral("1T"), path }) != 0)
        QSKIP("truncate cannot make a sparse file here");
    static const RecordLayout layout { { "Nome", 50 }, { "Note", 250 } };
    SpreadsheetExport::RecordRows rows(layout, { {}, { 0 }, { 1 } });
    // Ten rows exist before `load`, to see whether a failed load keeps them.
    rows.setEmptyRows(10);
    QElapsedTimer timer;
    timer.start();
    // `load` must refuse with `TooLargeError` within a second, far too short to read through a
    // terabyte.
    QVERIFY_THROWS_EXCEPTION(SpreadsheetExport::TooLargeError, rows.load(path));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(rows.count(), 10); // the rows it had stay
    // No records were taken from the refused file.
    QCOMPARE(rows.records(), 0);
    QVERIFY(QFile::remove(path));
}

// Supplies `main`, which runs every slot without a GUI application. The moc include is needed
// because the `Q_OBJECT` class is defined in this source file.
QTEST_GUILESS_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
