// The exports of the price list and of the boxes, each case on both twins:
// the file and sheet names, the title row, an empty archive exporting its ten
// empty design rows, records filling grid and file (texts kept as text, the
// price a number, the flag as "Sì"/"No"), the editable columns, and
// LibreOffice Calc reading the file back row by row (skipped where
// LibreOffice is absent).

#include "app/dialogs/OpenURL.h"
#include "catalog/Box_Cani.h"
#include "catalog/ExpBox.h"
#include "catalog/ExpListino.h"
#include "catalog/Listino_Prezzi.h"
#include "catalog/core/BoxRecord.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "tests/support/OpenedUrls.h"
#include "tests/support/SheetFile.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace TestSupport;

namespace
{

// Two records: a full one flagged "No" whose code begins with zeros, and one
// with only its code, flagged "Sì".
void writeRecords(const QString &twin)
{
    // Any name other than "services" writes box records. Each branch opens the twin's archive with
    // its path and record size, then appends two records built in one reused buffer.
    if (twin == QLatin1String("services")) {
        RecordBuffer r(ServiceRecord::layout());
        ArchiveFile archive(ServiceRecord::path(), ServiceRecord::size());
        r.clear();
        // The texts are set by index, so their order must follow the fields in kServiceTitles
        // order, with the price "35,00" third. The <, &, € and è in them test the export's
        // escaping and encoding.
        const QStringList texts = { "007", "Toelettatura <completa>", "35,00", "Igiene", "Unghie: 5 €", "Sala", "1 ora",
            "Nessuno", "Lucia Ferrè", "Note & altro" };
        for (int f = 0; f < texts.size(); ++f)
            r.setText(f, texts.at(f));
        // A false flag is what the export writes as "No", as the expected first row's last cell
        // shows.
        r.setFlag(ServiceRecord::NonErogabile, false);
        archive.append(r.bytes());
        // The buffer is reused, so it is cleared before the second record. That record sets only
        // its code and its flag, and the expected rows check its other nine cells as empty.
        r.clear();
        r.setText(ServiceRecord::Codice, u"PASS02");
        r.setFlag(ServiceRecord::NonErogabile, true);
        archive.append(r.bytes());
    } else {
        RecordBuffer r(BoxRecord::layout());
        ArchiveFile archive(BoxRecord::path(), BoxRecord::size());
        r.clear();
        // The texts follow kBoxTitles order, with the price "18,00" fourth and the code "007"
        // first, so its leading zeros can be checked in the file.
        const QStringList texts = { "007", "3 x 2 m", "2", "18,00", "Interno", "Piccola", "Box <con> cuccia",
            "Ala nord", "Ciotole", "Note & altro" };
        for (int f = 0; f < texts.size(); ++f)
            r.setText(f, texts.at(f));
        r.setFlag(BoxRecord::NonPrenotabile, false);
        archive.append(r.bytes());
        r.clear();
        r.setText(BoxRecord::Box, u"B12");
        r.setFlag(BoxRecord::NonPrenotabile, true);
        archive.append(r.bytes());
    }
}

// A twin of the catalogue: its archive, its export and its editor.
struct Twin {
    // The archive's path, read before and after an export to show that the archive is left as it
    // was.
    QString (*path)();
    // The exported file's name, looked up inside the temporary program folder.
    QString (*fileName)();
    // Each call builds a new window, so every test owns its own through the unique_ptr.
    std::function<std::unique_ptr<ExportWindow>()> exportWindow;
    std::function<std::unique_ptr<TCatalogEditor>()> editor;
};

// Any name other than "services" gives the box twin. Both twins are built once, on the first call.
const Twin &twinOf(const QString &name)
{
    static const Twin services { &ServiceRecord::path, &TfrmExpListino::fileName,
        [] { return std::make_unique<TfrmExpListino>(); }, [] { return std::make_unique<TfrmListino_Prezzi>(); } };
    static const Twin boxes { &BoxRecord::path, &TfrmExpBox::fileName, [] { return std::make_unique<TfrmExpBox>(); },
        [] { return std::make_unique<TfrmBox_Cani>(); } };
    return name == QLatin1String("services") ? services : boxes;
}

// The cells of the rows of an exported file (the title row first), each cell
// with its opening tag.
QList<QByteArrayList> rowsOf(const QByteArray &file)
{
    QList<QByteArrayList> rows;
    // Only the text from the table on is split, so nothing before it can open a row.
    const QByteArray body = file.mid(file.indexOf("<table x:str>"));
    // Splitting on '<' leaves each tag with the text that follows it. A piece exactly "tr>" opens
    // a row, a piece starting "td " is a cell up to its closing tag, and closing tags are dropped.
    // A cell met before any row is skipped. A cell stays whole only because texts reach the file
    // with '<' escaped as &lt;.
    for (const QByteArray &piece : body.split('<')) {
        if (piece == "tr>")
            rows.append(QByteArrayList());
        else if (piece.startsWith("td ") && !rows.isEmpty())
            rows.last().append(piece);
    }
    return rows;
}

QByteArray cellText(const QByteArray &cell)
{
    // Takes everything after the tag's first '>', with escapes kept as written. For the piece td
    // class="txt">007 it gives "007".
    return cell.mid(cell.indexOf('>') + 1);
}

// Both lists follow the file's column order. indexOf on "Prezzo in euro" finds 2 here and 3 in
// kBoxTitles.
const QStringList kServiceTitles = { "Codice", "Descrizione", "Prezzo in euro", "Tipologia", "Supplementi", "Luogo",
    "Durata", "Vincoli", "Responsabile", "Note", "Non erogabile" };
const QStringList kBoxTitles = { "Box n.", "Dimensioni", "Capacità ospitativa", "Prezzo in euro", "Tipologia",
    "Taglia cane", "Descrizione", "Collocazione", "Accessori", "Note", "Non prenotabile" };

} // namespace

class TestCatalogExports : public QObject
{
    Q_OBJECT
private slots:
    // Every test runs once per twin from the same table, and each one fetches only the columns it
    // uses.
    void emptyArchiveExportsTitlesAndTenEmptyRows_data() { addTwins(); }
    void emptyArchiveExportsTitlesAndTenEmptyRows();
    void recordsFillGridAndFile_data() { addTwins(); }
    void recordsFillGridAndFile();
    void editedCellReachesTheFileOnlyInEditableColumns_data() { addTwins(); }
    void editedCellReachesTheFileOnlyInEditableColumns();
    void editorCommandOpensExportWithItsHelp_data() { addTwins(); }
    void editorCommandOpensExportWithItsHelp();
    void libreOfficeReadsRowByRow_data() { addTwins(); }
    void libreOfficeReadsRowByRow();

private:
    // What each twin's export shows and writes; each test reads the columns it needs.
    static void addTwins()
    {
        QTest::addColumn<QString>("twin");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("titles");
        // The width written on each title cell, in column order.
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QByteArrayList>("firstRow"); // the first record's cells in the file
        QTest::addColumn<QByteArray>("secondCode");
        QTest::addColumn<QList<int>>("editable"); // the grid columns that take typing
        QTest::addColumn<QString>("helpTitle");
        QTest::addColumn<QStringList>("calcRows"); // the two records as Calc reads them
        // In the file, € and è are single bytes and <, > and & become entities. Calc gives the
        // text back unescaped and quotes "35,00" because it holds a comma. The editable numbers
        // are grid columns, one more than the file's, because grid column 0 numbers the rows.
        QTest::newRow("listino") << "services"
                                 << " Esporta listino prezzi in Microsoft Excel" << QByteArray("Listino Prezzi")
                                 << kServiceTitles
                                 << QList<int> { 250, 300, 250, 250, 350, 250, 250, 350, 350, 350, 150 }
                                 << QByteArrayList { "007", "Toelettatura &lt;completa&gt;", "35,00", "Igiene",
                                        "Unghie: 5 \x80", "Sala", "1 ora", "Nessuno", "Lucia Ferr\xE8",
                                        "Note &amp; altro", "No" }
                                 << QByteArray("PASS02") << QList<int> { 7, 10, 11 } // Durata, Note, Non erogabile
                                 << "Esportazione listino prezzi in Microsoft Excel"
                                 << QStringList { QString::fromUtf8("007,Toelettatura <completa>,\"35,00\",Igiene,"
                                                                    "Unghie: 5 €,Sala,1 ora,Nessuno,Lucia Ferrè,"
                                                                    "Note & altro,No"),
                                        QString::fromUtf8("PASS02,,,,,,,,,,Sì") };
        // For boxes, Taglia cane at grid column 6 takes typing instead of Durata, and the caption,
        // sheet name, widths and help title differ.
        QTest::newRow("box") << "boxes"
                             << " Esporta archivio box per cani in Microsoft Excel" << QByteArray("Riepilogo Box Cani")
                             << kBoxTitles << QList<int> { 250, 250, 250, 250, 250, 250, 350, 350, 350, 350, 150 }
                             << QByteArrayList { "007", "3 x 2 m", "2", "18,00", "Interno", "Piccola",
                                    "Box &lt;con&gt; cuccia", "Ala nord", "Ciotole", "Note &amp; altro", "No" }
                             << QByteArray("B12") << QList<int> { 6, 10, 11 } // Taglia cane, Note, Non prenotabile
                             << "Esportazione archivio box per cani in Microsoft Excel"
                             << QStringList { QString::fromUtf8("007,3 x 2 m,2,\"18,00\",Interno,Piccola,"
                                                                "Box <con> cuccia,Ala nord,Ciotole,Note & altro,No"),
                                    QString::fromUtf8("B12,,,,,,,,,,Sì") };
    }
};

void TestCatalogExports::emptyArchiveExportsTitlesAndTenEmptyRows()
{
    QFETCH(QString, twin);
    QFETCH(QString, caption);
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    const Twin &t = twinOf(twin);
    TempProgramFolder folder;
    MessageRecorder boxes;
    // The export asks two questions: the first is answered Yes, the second No. In
    // recordsFillGridAndFile, Yes to both leads to the file being opened.
    boxes.answerNext(true);
    boxes.answerNext(false);
    auto window = t.exportWindow();
    QCOMPARE(window->windowTitle(), caption);
    window->show();
    // Even with no records the grid shows ten design rows. Its 12 columns are the file's 11 plus
    // the row numbers in column 0.
    QCOMPARE(window->grid().rows(), 10);
    QCOMPARE(window->grid().columns(), 12);
    press(*window, "cmdEsporta");
    // Exactly the two queued questions were asked.
    QCOMPARE(boxes.count(), 2);

    const QByteArray file = readFile(folder.file(t.fileName()));
    // The sheet name appears as the worksheet's x:Name.
    QVERIFY(file.contains("<x:Name>" + sheet + "</x:Name>"));
    const QList<QByteArrayList> rows = rowsOf(file);
    // The title row plus the ten empty rows.
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows.first().size(), titles.size());
    for (int c = 0; c < titles.size(); ++c) {
        QVERIFY(rows.first().at(c).contains("font-weight: bold;"));
        // Each title is compared with Cp1252::encode of it, so accented titles like "Capacità"
        // must be written as that encoding gives them.
        QCOMPARE(cellText(rows.first().at(c)), Cp1252::encode(titles.at(c)));
    }
    // The widths in the file.
    for (int c = 0; c < widths.size(); ++c)
        QVERIFY2(rows.first().at(c).contains("width=" + QByteArray::number(widths.at(c)) + ">"),
            rows.first().at(c).constData());
    // Each of the ten rows has eleven cells, as many as the title row, and all of them are empty.
    for (int r = 1; r < rows.size(); ++r) {
        QCOMPARE(rows.at(r).size(), 11);
        for (const QByteArray &cell : rows.at(r))
            QCOMPARE(cellText(cell), QByteArray());
    }
}

void TestCatalogExports::recordsFillGridAndFile()
{
    QFETCH(QString, twin);
    QFETCH(QStringList, titles);
    QFETCH(QByteArrayList, firstRow);
    QFETCH(QByteArray, secondCode);
    const Twin &t = twinOf(twin);
    TempProgramFolder folder;
    writeRecords(twin);
    MessageRecorder boxes; // Yes to both questions
    OpenedUrls opened;
    auto window = t.exportWindow();
    window->show();
    ExportWindow::Grid &grid = window->grid();
    // Two records give exactly two grid rows; the ten design rows appear only for an empty
    // archive.
    QCOMPARE(grid.rows(), 2);
    // Column 0 numbers the rows from 1, so the second row shows "2".
    QCOMPARE(grid.text(1, 0), QStringLiteral("2"));
    QCOMPARE(grid.text(0, 1), QStringLiteral("007"));
    // Column 11 shows the flag as "No" or "Sì".
    QCOMPARE(grid.text(0, 11), QStringLiteral("No"));
    QCOMPARE(grid.text(1, 11), QString::fromUtf8("Sì"));
    press(*window, "cmdEsporta");
    const QString path = folder.file(t.fileName());
    // The second Yes opens the exported file, once, and nothing else.
    QCOMPARE(opened.urls, QList<QUrl> { QUrl::fromLocalFile(path) });

    const QList<QByteArrayList> rows = rowsOf(readFile(path));
    // The title row and one row per record.
    QCOMPARE(rows.size(), 3);
    // Every cell is kept as text but the price's, a plain cell read as a number.
    const int price = titles.indexOf(QStringLiteral("Prezzo in euro"));
    for (int c = 0; c < rows.at(1).size(); ++c)
        QVERIFY2(rows.at(1).at(c).contains("class=\"txt\"") == (c != price), rows.at(1).at(c).constData());
    // The code keeps its leading zeros in the file.
    QCOMPARE(cellText(rows.at(1).at(0)), QByteArray("007"));
    QByteArrayList first;
    for (const QByteArray &cell : rows.at(1))
        first.append(cellText(cell));
    // All eleven cells are compared at once: escaped, one byte per accented character, and the
    // flag last.
    QCOMPARE(first, firstRow);
    QCOMPARE(cellText(rows.at(2).at(0)), secondCode);
    // The second record's flag sits in file column 10 as "Sì", with ì written as a single byte.
    QCOMPARE(cellText(rows.at(2).at(10)), QByteArray("S\xEC"));
}

void TestCatalogExports::editedCellReachesTheFileOnlyInEditableColumns()
{
    QFETCH(QString, twin);
    QFETCH(QList<int>, editable);
    const Twin &t = twinOf(twin);
    TempProgramFolder folder;
    writeRecords(twin);
    // The archive's bytes are kept to show, after the export, that the grid edit never reached the
    // archive.
    const QByteArray before = readFile(t.path());
    MessageRecorder boxes;
    // Yes to the first question and No to the second, the same answers as in
    // emptyArchiveExportsTitlesAndTenEmptyRows.
    boxes.answerNext(true);
    boxes.answerNext(false);
    auto window = t.exportWindow();
    window->show();
    ExportWindow::Grid &grid = window->grid();
    // Column 0 is not checked. Only columns 7, 10 and 11 for services, or 6, 10 and 11 for boxes,
    // may take typing.
    for (int c = 1; c < 12; ++c)
        QCOMPARE(bool(grid.flags(grid.index(0, c)) & Qt::ItemIsEditable), editable.contains(c));
    // Grid column 10 is the note, which lands in file column 9 of the first record row.
    QVERIFY(grid.setData(grid.index(0, 10), QStringLiteral("modificata"), Qt::EditRole));
    press(*window, "cmdEsporta");
    QCOMPARE(cellText(rowsOf(readFile(folder.file(t.fileName()))).at(1).at(9)), QByteArray("modificata"));
    // The edit changes only the exported file; the archive keeps the bytes it had.
    QCOMPARE(readFile(t.path()), before);
}

void TestCatalogExports::editorCommandOpensExportWithItsHelp()
{
    QFETCH(QString, twin);
    QFETCH(QString, caption);
    QFETCH(QString, helpTitle);
    TempProgramFolder folder;
    std::unique_ptr<TCatalogEditor> editor = twinOf(twin).editor();
    editor->show();
    QString shownCaption;
    QWidget *parent = nullptr;
    QString shownHelpTitle;
    // The handler runs on the next modal window. Any other window is closed so the click below
    // returns, and the checks then fail on the empty captures.
    onNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<ExportWindow *>(modal);
        if (!window) {
            modal->close();
            return;
        }
        shownCaption = window->windowTitle();
        parent = window->parentWidget();
        QTimer::singleShot(8000, window, &QDialog::reject); // never hang, whatever happens below
        // The inner handler catches the help window opened by cmdGuida, reads its title and closes
        // it. It clicks cmdEsci only on a later turn of the event loop, after the help window's
        // handling has returned.
        onNextModal([&, window](QWidget *help) {
            if (auto *title = help->findChild<QLabel *>(QStringLiteral("lblTitolo")))
                shownHelpTitle = title->text();
            help->close();
            QTimer::singleShot(0, window->cmdEsci, &QAbstractButton::click);
        });
        // Opening help modally triggers the inner handler.
        window->cmdGuida->click();
    });
    // The click returns after both handlers have run, so the captured values are ready for the
    // checks below.
    editor->cmdEsporta->click();
    QCOMPARE(shownCaption, caption);
    // The export window must be a child of the editor.
    QCOMPARE(parent, editor.get());
    QCOMPARE(shownHelpTitle, helpTitle);
    QVERIFY(editor->findChildren<ExportWindow *>().isEmpty()); // freed when closed
}

void TestCatalogExports::libreOfficeReadsRowByRow()
{
    QFETCH(QString, twin);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, calcRows);
    // An empty path means no LibreOffice, so the test is skipped instead of failed.
    if (SheetFile::soffice().isEmpty())
        QSKIP("soffice is not installed");
    const Twin &t = twinOf(twin);
    TempProgramFolder folder;
    writeRecords(twin);
    MessageRecorder boxes;
    boxes.answerNext(true);
    boxes.answerNext(false);
    auto window = t.exportWindow();
    window->show();
    press(*window, "cmdEsporta");

    // Calc reads the exported file from the folder and returns one comma-separated line per row.
    const QStringList lines = SheetFile::calcLines(folder.path(), t.fileName());
    // The title row and the two records. No title contains a comma, so joining the titles with
    // commas gives Calc's first line.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], titles.join(u','));
    QCOMPARE(lines.mid(1), calcRows);
}

QTEST_MAIN(TestCatalogExports)
#include "tst_catalogexports.moc"
