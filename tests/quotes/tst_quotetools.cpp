// The quote editor's tools: the quote search and its loader, the pending
// list, the export, the numbering dialog, the price-list import into a row
// and the extra dog data, each with the quote editor it writes into.
#include "app/dialogs/OpenURL.h"
#include "catalog/core/CatalogListing.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/FileLock.h"
#include "common/RecordLayout.h"
#include "common/SearchMatch.h"
#include "common/ui/ControlText.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "quotes/DatiVeicolo.h"
#include "quotes/ExpPreventivi.h"
#include "quotes/ImportaMagazzinoDoc.h"
#include "quotes/Numerazione.h"
#include "quotes/Preventivi.h"
#include "quotes/QuoteControls.h"
#include "quotes/Sospesi.h"
#include "quotes/TrovaPreventivi.h"
#include "quotes/core/QuoteNumbering.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/LockHolder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <memory>

using namespace TestSupport;
using Kind = MessageBoxes::Kind;

namespace
{

const QString kBefore = QStringLiteral("before");

// The quote editor as the start-up makes it, every control showing "before"
// (the check boxes ticked), registered as frmPreventivi, its lblFile on the
// year file 2026.pre.
struct Editor {
    // The window is a member, so it lives exactly as long as the Editor and stays registered only
    // for that span.
    TfrmPreventivi window;
    // Points to the lblPosizione label, which shows the one-based record number of the loaded
    // quote; it starts as kBefore like the other controls.
    QLabel *position = nullptr;

    Editor()
    {
        // Flag fields are check boxes and get ticked; every other field's control gets kBefore.
        // QuoteControls::name maps a field number to its control's object name.
        for (int f = 0; f < QuoteRecord::FieldCount; ++f) {
            const QString name = QuoteControls::name(f);
            if (QuoteRecord::isFlag(f))
                window.findChild<QCheckBox *>(name)->setChecked(true);
            else
                ControlText::setNamed(&window, name, kBefore);
        }
        position = window.findChild<QLabel *>(QStringLiteral("lblPosizione"));
        position->setText(kBefore);
        // lblFile gets the 2026 year file's path, with two blanks before it and one after.
        ControlText::setNamed(&window, QStringLiteral("lblFile"),
            QStringLiteral("  ") + QuoteRecord::path(u"2026") + QStringLiteral(" "));
        // The editor is registered under frmPreventivi; the destructor clears the registry, so no
        // later test finds a pointer to a freed window.
        WindowRegistry::set(WindowNames::frmPreventivi, &window);
    }
    ~Editor() { WindowRegistry::clear(); }

    QString text(const QString &name) const { return ControlText::named(&window, name); }
    QString text(int field) const { return text(QuoteControls::name(field)); }
    // Only for flag fields, whose control is a check box; for any other field findChild finds no
    // check box and returns null.
    bool checked(int field) const { return window.findChild<QCheckBox *>(QuoteControls::name(field))->isChecked(); }
};

QString yearPath()
{
    // All quote tests use the 2026 year file, the same one named in the editor's lblFile.
    return QuoteRecord::path(u"2026");
}

// A quote with its number, customer and pending flag ("" stores none).
QByteArray quote(const QString &number, const QString &saldata = QStringLiteral("S\u00EC"),
    const QString &customer = QStringLiteral("Rossi Mario"))
{
    RecordBuffer r(QuoteRecord::layout());
    r.setText(QuoteRecord::NumFatt, number);
    r.setText(QuoteRecord::Data, u"05/03/2026");
    r.setText(QuoteRecord::Cliente, customer);
    // Every quote gets the same date and a total of "100,00", so the listed lines differ only by
    // number, customer and flag.
    r.setText(QuoteRecord::TotFattura, u"100,00");
    // An empty saldata leaves the flag bytes zero, which is the "no flag" case of the pending
    // list.
    if (!saldata.isEmpty())
        r.setText(QuoteRecord::Saldata, saldata);
    return r.bytes();
}

void writeQuotes(const QList<QByteArray> &records)
{
    // The archive is opened with the quote record size, and each record goes on the end, so file
    // order is the order of the list passed in.
    ArchiveFile archive(yearPath(), QuoteRecord::size());
    for (const QByteArray &r : records)
        archive.append(r);
}

// A quote with every text field holding its own text and the flags set
// (exempt rows "Sì" on odd rows, "No" on even ones, pending "No").
QByteArray fullQuote()
{
    RecordBuffer r(QuoteRecord::layout());
    for (int f = 0; f < QuoteRecord::FieldCount; ++f) {
        if (QuoteRecord::isFlag(f))
            continue;
        const int cap = QuoteRecord::layout().capacity(f);
        // Each text field gets "v<field number> <control name>", cut to the field's capacity, so
        // every field holds a different text and a mismatch names the field.
        r.setText(f, (QStringLiteral("v%1 ").arg(f) + QuoteControls::name(f)).left(cap));
    }
    for (int row = 1; row <= QuoteRecord::RowCount; ++row)
        r.setFlag(QuoteRecord::rowField(QuoteRecord::Es01, row), row % 2 == 1);
    r.setFlag(QuoteRecord::Saldata, false);
    return r.bytes();
}

QString stored(const QByteArray &record, int field)
{
    RecordBuffer r(QuoteRecord::layout());
    // The buffer's bytes are replaced by the record, so text() reads a field as the editor should
    // show it once the record is loaded.
    r.bytes() = record;
    return r.text(field);
}

QByteArray service(const QString &code, const QString &description, const QString &price, const QString &flag)
{
    RecordBuffer r(ServiceRecord::layout());
    r.setText(ServiceRecord::Codice, code);
    r.setText(ServiceRecord::Descrizione, description);
    r.setText(ServiceRecord::Prezzo, price);
    r.setText(ServiceRecord::Tipologia, u"Toelettatura");
    r.setText(ServiceRecord::Durata, u"1 ora");
    // An empty flag leaves NonErogabile unset, which is the "without flag" case of the import
    // list.
    if (!flag.isEmpty())
        r.setText(ServiceRecord::NonErogabile, flag);
    return r.bytes();
}

QStringList numbers(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.mid(9).section(QLatin1Char(' '), 0, 0);
    return out;
}

void search(TfrmTrovaPreventivi &w)
{
    // Lower-case "preventivi" is the mode under which the tools act; other tests set "Preventivi"
    // to check that any other text leaves the editor alone.
    w.lblMemory->setText(QStringLiteral("preventivi"));
    w.show();
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
}

// The table cells of an exported file, row by row (title row first).
QList<QByteArrayList> rows(const QByteArray &file)
{
    QList<QByteArrayList> out;
    // Everything before the first "<table" is skipped. Splitting on '<' leaves each tag together
    // with the text after it, for example "td style=...>Rossi".
    const QByteArray body = file.mid(file.indexOf("<table"));
    for (const QByteArray &tr : body.split('<')) {
        // A bare "tr>" opens a new row. Closing tags start with '/' and are skipped, and a cell
        // that comes before any row is dropped.
        if (tr == "tr>")
            out.append(QByteArrayList());
        else if (tr.startsWith("td") && !out.isEmpty())
            out.last().append(tr);
    }
    return out;
}

QByteArray cellText(const QByteArray &td)
{
    // The cell's text is whatever follows the first '>' of its tag, so an empty cell gives an
    // empty array.
    return td.mid(td.indexOf('>') + 1);
}

} // namespace

class TestQuoteTools : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test: the registry is cleared and the lock wait limit goes back to its
        // default, whichever a test changed.
        WindowRegistry::clear();
        FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
    }

    void searchListsInTextOrderWithTheCount();
    void eachFilterLooksInItsField_data();
    void eachFilterLooksInItsField();
    void missingYearFileCreatedEmptyAndListsNothing();
    void damagedYearFileKeepsTheFilterPage();
    void doubleClickLoadsEveryFieldAndThePosition();
    void equalLinesLoadTheirOwnRecord();
    void otherModeLoadsNothing();
    void loadFromUnreadableYearFileIsReported_data();
    void loadFromUnreadableYearFileIsReported();
    void unreadableListOnOpeningClosesAfterItsBox_data();
    void unreadableListOnOpeningClosesAfterItsBox();
    void pendingListInFileOrderOnlySi();
    void emptyYearExportsTitleAndTenEmptyRows();
    void threeQuotesExportInFileOrderWithRightAlignedTotals();
    void libreOfficeReadsThreeQuotesBack();
    void numberingWithoutSettingsShowsOneAndApplyCreates();
    void numberingNormalisesOnLeaving_data();
    void numberingNormalisesOnLeaving();
    void numberingApplyWritesTheNormalisedNumberWithoutLeaving();
    void numberingAnnullaLeavesTheFileByteIdentical();
    void numberingKeyFilter();
    void numberingOtherModeWritesNothing();
    void numberingFailedWriteKeepsTheDialogOpen();
    void importOffersOnlyServicesFlaggedNo();
    void importChangesOnlyItsRowAndEmptiesTheTotals();
    void importWithUnknownRowKeyWritesNothing();
    void extraDogDataPreloadedAndAppliedTrimmed();
    void extraDogDataAnnullaAndOtherModeWriteNothing();
    void extraDogDataTypingLimitAndEnterCycle();
};

void TestQuoteTools::searchListsInTextOrderWithTheCount()
{
    TempProgramFolder folder;
    Editor editor;
    // Written in number order 1, 2, 10, 11; the list must show them in text order instead.
    writeQuotes({ quote("1"), quote("2"), quote("10"), quote("11") });
    TfrmTrovaPreventivi w;
    search(w);
    QCOMPARE(numbers(listedLines(w.lstRecords)), (QStringList { "1", "10", "11", "2" }));
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 4 schede."));
    // Each line's total starts at its 141st character, right after the 140-character fixed part.
    QCOMPARE(listedLines(w.lstRecords).first().mid(140), QStringLiteral("100,00"));
    // After a search, the list page takes the place of the start page.
    QVERIFY(w.panContainer->isVisible());
    QVERIFY(!w.panAvvio->isVisible());
}

void TestQuoteTools::eachFilterLooksInItsField_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("field");
    using namespace QuoteRecord;
    // Each pair names a filter's line edit and the one record field that filter searches.
    const QList<QPair<const char *, int>> filters
        = { { "txtNumFatt", NumFatt }, { "txtData", Data }, { "txtCliente", Cliente }, { "txtViaCliente", ViaCliente },
              { "txtCittaCliente", CittaCliente }, { "txtPagamento", Pagamento }, { "txtIvaCliente", IvaCliente },
              { "txtCodFiscCliente", CodFiscCliente }, { "txtRiferimenti", Riferimenti }, { "txtNote", Note } };
    for (const auto &[name, field] : filters)
        QTest::newRow(name) << QString::fromLatin1(name) << field;
}

void TestQuoteTools::eachFilterLooksInItsField()
{
    QFETCH(QString, filter);
    QFETCH(int, field);
    TempProgramFolder folder;
    Editor editor;
    // Quote 2 holds the sought text in the field, quote 3 in every other field.
    RecordBuffer hit(QuoteRecord::layout());
    hit.bytes() = quote("2");
    // The sought text sits in upper case between other words, so the search has to match part of a
    // field and ignore case.
    hit.setText(field, u"zeta KEY zeta");
    RecordBuffer miss(QuoteRecord::layout());
    miss.bytes() = quote("3");
    using namespace QuoteRecord;
    // Banca and Ditta have no filter of their own. Filling them and every other filter's field
    // shows that text elsewhere in a record never makes a match.
    for (int f : std::initializer_list<int> { NumFatt, Data, Cliente, ViaCliente, CittaCliente, Pagamento, IvaCliente,
             CodFiscCliente, Riferimenti, Note, Banca, Ditta }) {
        if (f != field)
            miss.setText(f, u"key");
    }
    writeQuotes({ quote("1"), hit.bytes(), miss.bytes() });
    TfrmTrovaPreventivi w;
    w.findChild<QLineEdit *>(filter)->setText(QStringLiteral("key"));
    search(w);
    // Only quote 2, the second record in the file, is found: lblConta shows 1 and the line's
    // record index is 1.
    QCOMPARE(w.lblConta->text(), QStringLiteral("1"));
    QCOMPARE(listedLines(w.lstRecords).size(), 1);
    QCOMPARE(w.lstRecords->record(0), qint64(1));
}

void TestQuoteTools::missingYearFileCreatedEmptyAndListsNothing()
{
    TempProgramFolder folder;
    Editor editor;
    MessageRecorder boxes;
    TfrmTrovaPreventivi w;
    search(w);
    // The search creates the missing year file with no records instead of failing.
    QVERIFY(QFileInfo::exists(yearPath()));
    QCOMPARE(QFileInfo(yearPath()).size(), 0);
    QCOMPARE(w.lstRecords->count(), 0);
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    w.txtTrova->setText(QStringLiteral("Rossi"));
    // Searching for text in a list that holds no lines is refused with a plain box.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), Kind::Plain);
    QCOMPARE(boxes.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestQuoteTools::damagedYearFileKeepsTheFilterPage()
{
    TempProgramFolder folder;
    Editor editor;
    // A folder at the year file's path makes the archive unreadable.
    QVERIFY(QDir().mkpath(yearPath())); // a folder where the year file should be
    MessageRecorder boxes;
    TfrmTrovaPreventivi w;
    search(w);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), Kind::Plain);
    QVERIFY(
        boxes.lastText().startsWith(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")));
    // The filter page stays shown, so the search can be given again.
    QVERIFY(w.panAvvio->isVisible());
}

void TestQuoteTools::doubleClickLoadsEveryFieldAndThePosition()
{
    TempProgramFolder folder;
    Editor editor;
    const QByteArray full = fullQuote();
    writeQuotes({ quote("1"), quote("2"), full });
    TfrmTrovaPreventivi w;
    search(w);
    // The full quote's line is found through its number column, which shows the "v0 ..." text that
    // fullQuote stored in field 0.
    const int row = int(listedLines(w.lstRecords).indexOf(QRegularExpression("Prev\\. n\\. v0 .*")));
    QVERIFY2(row >= 0, qPrintable(listedLines(w.lstRecords).join('\n')));
    w.lstRecords->setCurrentRow(row);
    // pickCommand loads the record of the selected line into the editor and hides the list.
    w.pickCommand();
    QVERIFY(!w.isVisible());

    for (int f = 0; f < QuoteRecord::FieldCount; ++f) {
        if (QuoteRecord::isFlag(f))
            continue;
        // Every text control must show exactly the text stored in its field.
        QVERIFY2(editor.text(f) == stored(full, f), qPrintable(QuoteControls::name(f)));
    }
    for (int r = 1; r <= QuoteRecord::RowCount; ++r)
        QCOMPARE(editor.checked(QuoteRecord::rowField(QuoteRecord::Es01, r)), r % 2 == 1);
    QVERIFY(!editor.checked(QuoteRecord::Saldata));
    // The third record shows as position 3, one-based.
    QCOMPARE(editor.position->text(), QStringLiteral("3"));
    // Three whole records are still in the file, so loading a quote does not write to it.
    QCOMPARE(QFileInfo(yearPath()).size(), 3 * QuoteRecord::size()); // the search never writes
}

void TestQuoteTools::equalLinesLoadTheirOwnRecord()
{
    TempProgramFolder folder;
    Editor editor;
    // Two quotes with equal lines, told apart only by a field not in the line.
    RecordBuffer a(QuoteRecord::layout());
    a.bytes() = quote("5");
    a.setText(QuoteRecord::Note, u"first");
    RecordBuffer b(QuoteRecord::layout());
    b.bytes() = quote("5");
    b.setText(QuoteRecord::Note, u"second");
    writeQuotes({ a.bytes(), b.bytes() });
    // Each pass opens a fresh search and picks one of the two identical lines.
    for (int pick = 0; pick < 2; ++pick) {
        TfrmTrovaPreventivi w;
        search(w);
        QCOMPARE(listedLines(w.lstRecords).size(), 2);
        QCOMPARE(listedLines(w.lstRecords).at(0), listedLines(w.lstRecords).at(1));
        w.lstRecords->setCurrentRow(pick);
        // The record index kept with the line, not the line's text, decides which record loads;
        // the position shown is that index plus one.
        const qint64 record = w.lstRecords->record(pick);
        w.pickCommand();
        QCOMPARE(editor.position->text(), QString::number(record + 1));
        QCOMPARE(editor.text(QuoteRecord::Note), record == 0 ? QStringLiteral("first") : QStringLiteral("second"));
    }
}

void TestQuoteTools::otherModeLoadsNothing()
{
    TempProgramFolder folder;
    Editor editor;
    writeQuotes({ quote("1") });
    TfrmTrovaPreventivi w;
    search(w);
    // With the mode changed after the search, the pick only closes the list.
    w.lblMemory->setText(QStringLiteral("Preventivi"));
    w.lstRecords->setCurrentRow(0);
    w.pickCommand();
    QVERIFY(!w.isVisible());
    QCOMPARE(editor.text(QuoteRecord::NumFatt), kBefore);
    QCOMPARE(editor.position->text(), kBefore);
}

void TestQuoteTools::loadFromUnreadableYearFileIsReported_data()
{
    QTest::addColumn<bool>("pendingList"); // else the search
    // The file cut short, a folder in its place, or the file in use by
    // another workstation (its lock kept while a journal lies beside it).
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("message");
    // Each obstacle is tried with both lists. They share the ListWindow base, which holds
    // lstRecords and pickCommand.
    for (const bool pendingList : { false, true }) {
        const char *list = pendingList ? "pending list" : "search";
        // A file cut short and a folder both give the access message; a held lock gives the busy
        // message.
        QTest::addRow("%s, file cut short", list) << pendingList << "cut" << kArchiveAccessMessage;
        QTest::addRow("%s, folder in its place", list) << pendingList << "folder" << kArchiveAccessMessage;
        QTest::addRow("%s, file in use", list) << pendingList << "lock" << kArchiveBusyMessage;
    }
}

void TestQuoteTools::loadFromUnreadableYearFileIsReported()
{
    QFETCH(bool, pendingList);
    QFETCH(QString, obstacle);
    QFETCH(QString, message);
    TempProgramFolder programFolder;
    Editor editor;
    writeQuotes({ quote("1"), quote("2") });
    // Both lists are held through their common base, so the rest of the test is the same for each.
    std::unique_ptr<ListWindow> w;
    if (pendingList) {
        w = std::make_unique<TfrmSospesi>();
        w->show();
    } else {
        auto finder = std::make_unique<TfrmTrovaPreventivi>();
        search(*finder);
        w = std::move(finder);
    }
    QCOMPARE(listedLines(w->lstRecords).size(), 2);
    // The year file becomes unreadable after the listing: quote 2 loses its
    // second half, the file gives way to a folder, or another workstation
    // holds it.
    std::unique_ptr<BusyArchive> busy;
    if (obstacle == "folder") {
        QVERIFY(QFile::remove(yearPath()));
        QVERIFY(QDir().mkpath(yearPath()));
    } else if (obstacle == "cut") {
        QFile file(yearPath());
        // 1.5 record sizes leave quote 1 whole and only half of quote 2.
        QVERIFY(file.resize(QuoteRecord::size() + QuoteRecord::size() / 2));
    } else {
        // BusyArchive holds the file's lock with a journal beside it; holding() confirms the hold
        // took effect before the pick.
        busy = std::make_unique<BusyArchive>(yearPath());
        QVERIFY(busy->holding());
    }
    MessageRecorder boxes;
    w->lstRecords->setCurrentRow(1); // quote 2
    QCOMPARE(w->lstRecords->record(1), qint64(1));
    w->pickCommand();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), Kind::Plain);
    QCOMPARE(boxes.lastText(), message);
    QVERIFY(w->isVisible()); // the list stays, so the pick can be given again
    QCOMPARE(w->lstRecords->count(), 2);
    // A failed load must leave every editor control as it was.
    QCOMPARE(editor.text(QuoteRecord::NumFatt), kBefore);
    QCOMPARE(editor.text(QuoteRecord::Cliente), kBefore);
    QCOMPARE(editor.position->text(), kBefore);
}

// The pending list and the price-list import opened by their commands while
// the archive they read cannot be read (another workstation holds it, its
// lock kept while a journal lies beside it, or a folder is in its place): a
// plain box names the cause, then the window closes by itself, never standing
// as an empty list; the editor and the archive stay as they were.
void TestQuoteTools::unreadableListOnOpeningClosesAfterItsBox_data()
{
    QTest::addColumn<bool>("importList"); // else the pending list
    QTest::addColumn<bool>("locked"); // else a folder in the archive's place
    for (const bool importList : { false, true }) {
        const char *list = importList ? "price-list import" : "pending list";
        QTest::addRow("%s, in use", list) << importList << true;
        QTest::addRow("%s, folder", list) << importList << false;
    }
}

void TestQuoteTools::unreadableListOnOpeningClosesAfterItsBox()
{
    QFETCH(bool, importList);
    QFETCH(bool, locked);
    TempProgramFolder folder;
    Editor editor;
    // The import reads the price list; the pending list reads the year file.
    const QString path = importList ? ServiceRecord::path() : yearPath();
    std::unique_ptr<BusyArchive> busy;
    if (locked) {
        // The locked archive first gets one record, so the window would have something to list if
        // the lock were ignored.
        if (importList)
            ArchiveFile(path, ServiceRecord::size()).append(service("AB", "Bagno", "12,5", "No"));
        else
            writeQuotes({ quote("1") });
        busy = std::make_unique<BusyArchive>(path);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    // The bytes are saved only when there is a file; a folder has none to compare.
    const QByteArray before = locked ? readFile(path) : QByteArray();
    MessageRecorder boxes;
    // If a window stayed open after its box, ModalCloser closes it so the test does not hang, and
    // closedOne reports that it did.
    ModalCloser stood; // a window still standing after its box is closed here, so the test ends
    // openForRow opens the import for row 7; the pending list is opened through the editor's own
    // button.
    if (importList)
        TfrmImportaMagazzinoDoc::openForRow(&editor.window, 7);
    else
        editor.window.cmdSospese->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), Kind::Plain);
    QCOMPARE(boxes.lastText(), locked ? kArchiveBusyMessage : kArchiveAccessMessage);
    QVERIFY(!stood.closedOne());
    // No modal window is left once the box is gone.
    QVERIFY(!QApplication::activeModalWidget());
    // Row 7's code control is the one the import would fill.
    QCOMPARE(editor.text(QuoteRecord::rowField(QuoteRecord::Codice01, 7)), kBefore);
    QCOMPARE(editor.text(QuoteRecord::NumFatt), kBefore);
    QCOMPARE(editor.position->text(), kBefore);
    if (locked)
        QCOMPARE(readFile(path), before);
    else
        QVERIFY(QFileInfo(path).isDir());
}

void TestQuoteTools::pendingListInFileOrderOnlySi()
{
    TempProgramFolder folder;
    Editor editor;
    // Only quotes 1, 2, 10 and 11 carry "Sì"; the others hold "No", no flag, or "XX".
    writeQuotes(
        { quote("1"), quote("12", "No"), quote("2"), quote("13", ""), quote("10"), quote("14", "XX"), quote("11") });
    TfrmSospesi w;
    w.show();
    // Unlike the search, the pending list keeps file order, and it lists only the quotes flagged
    // "Sì".
    QCOMPARE(numbers(listedLines(w.lstRecords)), (QStringList { "1", "2", "10", "11" }));
    // Row 2 of the list is quote 10, the fifth record in the file, so the position must show 5.
    w.lstRecords->setCurrentRow(2); // quote 10, the fifth record
    w.pickCommand();
    QVERIFY(!w.isVisible());
    QCOMPARE(editor.text(QuoteRecord::NumFatt), QStringLiteral("10"));
    QCOMPARE(editor.position->text(), QStringLiteral("5"));
}

void TestQuoteTools::emptyYearExportsTitleAndTenEmptyRows()
{
    TempProgramFolder folder;
    Editor editor;
    MessageRecorder boxes;
    // The first question box is answered yes and the next one no.
    boxes.answerNext(true);
    boxes.answerNext(false);
    TfrmExpPreventivi w;
    w.show();
    // Opening the export creates the missing year file, as the search does.
    QVERIFY(QFileInfo::exists(yearPath())); // created empty
    // An empty year still shows 10 grid rows.
    QCOMPARE(w.grid().rows(), 10);
    QCOMPARE(w.grid().columns(), 26);
    QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    const QByteArray file = readFile(folder.file("Preventivi.xls"));
    // The exported file is written as a single line, with no CR or LF.
    QVERIFY(!file.contains('\r') && !file.contains('\n'));
    QVERIFY(file.contains("<x:Name>Riepilogo annuale preventivi</x:Name>"));
    const QList<QByteArrayList> table = rows(file);
    // The title row plus the 10 empty rows, each with 25 cells.
    QCOMPARE(table.size(), 11);
    QCOMPARE(table[0].size(), 25);
    QCOMPARE(cellText(table[0][6]), QByteArray("Cognome e nome Cliente"));
    QVERIFY(table[0][8].contains("width=70"));
    // The heading's accented letter is written as the single byte 0xE0.
    QCOMPARE(cellText(table[0][3]), QByteArray("Citt\xE0"));
    for (int r = 1; r < 11; ++r) {
        QCOMPARE(table[r].size(), 25);
        for (const QByteArray &td : table[r])
            QVERIFY(cellText(td).isEmpty());
    }
}

void TestQuoteTools::threeQuotesExportInFileOrderWithRightAlignedTotals()
{
    TempProgramFolder folder;
    Editor editor;
    RecordBuffer first(QuoteRecord::layout());
    // The first record also gets a VAT rate and a CAP with a leading zero, to check those two
    // columns.
    first.bytes() = quote("3");
    first.setText(QuoteRecord::PercIva, u"22");
    first.setText(QuoteRecord::CapCliente, u"00184");
    // Written in the order 3, 1, 2; quote 1 is not pending.
    writeQuotes({ first.bytes(), quote("1", "No"), quote("2") });
    MessageRecorder boxes;
    boxes.answerNext(true);
    boxes.answerNext(false);
    TfrmExpPreventivi w;
    w.show();
    QCOMPARE(w.grid().rows(), 3);
    // The grid sorts the quotes by number, while the exported table keeps file order.
    QCOMPARE(w.grid().text(0, 0), QStringLiteral("1"));
    QCOMPARE(w.grid().text(2, 0), QStringLiteral("3"));
    QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    const QList<QByteArrayList> table = rows(readFile(folder.file("Preventivi.xls")));
    QCOMPARE(table.size(), 4);
    QCOMPARE(cellText(table[1][0]), QByteArray("3"));
    QCOMPARE(cellText(table[2][0]), QByteArray("1"));
    QCOMPARE(cellText(table[3][0]), QByteArray("2"));
    // Column 24 holds the pending flag as it is stored.
    QCOMPARE(cellText(table[1][24]), QByteArray("S\xEC"));
    QCOMPARE(cellText(table[2][24]), QByteArray("No"));
    QCOMPARE(cellText(table[1][18]), QByteArray("22"));
    // "00184" keeps its leading zeros in the file.
    QCOMPARE(cellText(table[1][8]), QByteArray("00184"));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 25; ++c) {
            // Only data rows are right-aligned, and only the six columns with indexes 17 to 22;
            // the title row has no right-aligned cell.
            const bool right = r > 0 && c >= 17 && c <= 22; // columns 18 to 23
            QVERIFY2(table[r][c].contains("text-align: right;") == right, qPrintable(QString("%1,%2").arg(r).arg(c)));
        }
    }
}

void TestQuoteTools::libreOfficeReadsThreeQuotesBack()
{
    // The test needs LibreOffice's soffice on the path and is skipped without it.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    TempProgramFolder folder;
    Editor editor;
    // The second customer holds characters that HTML treats as markup; reading them back unchanged
    // shows they were written as text.
    writeQuotes({ quote("1"), quote("2", "No", QStringLiteral("Bianchi & <Figli>")), quote("3") });
    MessageRecorder boxes;
    boxes.answerNext(true);
    boxes.answerNext(false);
    TfrmExpPreventivi w;
    w.show();
    QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    QProcess office;
    // A profile inside the temp folder keeps the conversion apart from any existing LibreOffice
    // settings. The file is read as an HTML table and written as CSV into the csv subfolder.
    office.start(soffice,
        { "-env:UserInstallation=file://" + folder.path() + "lo-profile", "--headless", "--infilter=calc_HTML_WebQuery",
            "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", folder.path() + "csv",
            folder.file("Preventivi.xls") });
    // Waits up to two minutes for the conversion to finish.
    QVERIFY(office.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(readFile(folder.file("csv/Preventivi.csv")))
                                  .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    // The title row plus three quotes, in file order.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QString::fromUtf8("Preventivo n.,Data emissione,Ditta emittente,Città,")));
    QVERIFY(lines[1].startsWith(u"1,05/03/2026,"));
    QVERIFY(lines[2].contains(u"Bianchi & <Figli>"));
    QVERIFY(lines[2].endsWith(u",No"));
    QVERIFY(lines[3].endsWith(QString::fromUtf8(",Sì")));
}

void TestQuoteTools::numberingWithoutSettingsShowsOneAndApplyCreates()
{
    TempProgramFolder folder;
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    // With no settings file the dialog shows 1. Applica writes that value into a new file with CR
    // LF endings and closes the dialog.
    QCOMPARE(d.txtInizio->text(), QStringLiteral("1"));
    QTest::mouseClick(d.btnApplica, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(readFile(QuoteNumbering::iniPath()), QByteArray("[Numerazione Preventivi]\r\nInizio=1\r\n"));
}

void TestQuoteTools::numberingNormalisesOnLeaving_data()
{
    // Columns: the value already in the file; the text typed (empty means nothing typed); what the
    // dialog shows on opening; what the edit holds after losing focus, which is also what Applica
    // stores.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // replaces the text when not empty
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    QTest::newRow("00050") << "7"
                           << "00050"
                           << "7"
                           << "50";
    // Values written into the file by hand are shown raw. On leaving, letters become 1, while a
    // seven-digit or a negative number stays as it is.
    QTest::newRow("hand-written letters") << "abc"
                                          << ""
                                          << "abc"
                                          << "1";
    QTest::newRow("hand-written huge") << "1234567"
                                       << ""
                                       << "1234567"
                                       << "1234567";
    QTest::newRow("hand-written negative") << "-3"
                                           << ""
                                           << "-3"
                                           << "-3";
    QTest::newRow("emptied") << "40"
                             << ""
                             << "40"
                             << "40";
}

void TestQuoteTools::numberingNormalisesOnLeaving()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    TempProgramFolder folder;
    writeFile(QuoteNumbering::iniPath(), "[Numerazione Preventivi]\r\nInizio=" + stored.toLatin1() + "\r\n");
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    // The window must be active for the key clicks and the focus change to reach the edit.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.txtInizio->text(), shown);
    if (!typed.isEmpty()) {
        d.txtInizio->clear();
        QTest::keyClicks(d.txtInizio, typed);
    }
    // Moving the focus to Annulla makes the edit normalise its text.
    d.btnAnnulla->setFocus(); // leaving the edit
    QCOMPARE(d.txtInizio->text(), left);
    QTest::mouseClick(d.btnApplica, Qt::LeftButton);
    // stored() returns the raw text in the file, so this checks what Applica wrote.
    QCOMPARE(QuoteNumbering::stored(), left);
    if (left == QLatin1String("50"))
        QCOMPARE(QuoteNumbering::start() + 3, qint64(53)); // the next new quote of a year holding three
}

void TestQuoteTools::numberingApplyWritesTheNormalisedNumberWithoutLeaving()
{
    TempProgramFolder folder;
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    d.txtInizio->setText(QStringLiteral("00050"));
    // applyCommand normalises the text itself: "00050" is stored as 50 even though the edit never
    // lost the focus.
    d.applyCommand(); // as a shortcut would, the edit keeping the focus
    QVERIFY(!d.isVisible());
    QCOMPARE(QuoteNumbering::stored(), QStringLiteral("50"));
    QCOMPARE(QuoteNumbering::start(), qint64(50));
}

void TestQuoteTools::numberingAnnullaLeavesTheFileByteIdentical()
{
    TempProgramFolder folder;
    // The file has LF endings, a lower-case section name, blanks around the value, a comment line
    // and a byte above 127. Annulla must leave all of it exactly as it was.
    const QByteArray ini("[Ditta Emittente]\nNome=Forl\xEC\n\n[numerazione preventivi]\nInizio = 0050 \n; note\n");
    writeFile(QuoteNumbering::iniPath(), ini);
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    // The value is shown with its blanks trimmed but its leading zeros kept.
    QCOMPARE(d.txtInizio->text(), QStringLiteral("0050"));
    d.txtInizio->setText(QStringLiteral("9"));
    QTest::mouseClick(d.btnAnnulla, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(readFile(QuoteNumbering::iniPath()), ini);
}

void TestQuoteTools::numberingKeyFilter()
{
    TempProgramFolder folder;
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.txtInizio->clear();
    // Typing goes through key events, so the edit's filter judges each character in turn.
    QTest::keyClicks(d.txtInizio, QStringLiteral("1a2-3,45678"));
    QCOMPARE(d.txtInizio->text(), QStringLiteral("12345")); // letters, signs, commas and a sixth digit refused
    // Enter on the edit only moves the focus to Applica; nothing is applied, so no file gets
    // written.
    QTest::keyClick(d.txtInizio, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.btnApplica);
    QVERIFY(d.isVisible()); // Enter only moves the focus
    QVERIFY(!QFileInfo::exists(QuoteNumbering::iniPath()));
}

void TestQuoteTools::numberingOtherModeWritesNothing()
{
    TempProgramFolder folder;
    writeFile(QuoteNumbering::iniPath(), "[Numerazione Preventivi]\r\nInizio=50\r\n");
    TfrmNumerazione d;
    // "Preventivi" with a capital is not the mode the dialog acts on: it shows 1, and Applica
    // writes nothing, so 50 stays in the file.
    d.lblMemory->setText(QStringLiteral("Preventivi"));
    d.show();
    QCOMPARE(d.txtInizio->text(), QStringLiteral("1"));
    d.txtInizio->setText(QStringLiteral("9"));
    QTest::mouseClick(d.btnApplica, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(QuoteNumbering::stored(), QStringLiteral("50"));
}

void TestQuoteTools::numberingFailedWriteKeepsTheDialogOpen()
{
    TempProgramFolder folder;
    QVERIFY(QDir().mkpath(QuoteNumbering::iniPath())); // a folder where the file should be
    MessageRecorder boxes;
    TfrmNumerazione d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    d.show();
    // Opening the dialog reads the file, and the failed read is reported as an error box.
    QCOMPARE(boxes.count(), 1); // the read
    QCOMPARE(boxes.lastKind(), Kind::Error);
    QTest::mouseClick(d.btnApplica, Qt::LeftButton);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.lastKind(), Kind::Error);
    QVERIFY(
        boxes.lastText().startsWith(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")));
    QVERIFY(d.isVisible());
}

void TestQuoteTools::importOffersOnlyServicesFlaggedNo()
{
    TempProgramFolder folder;
    const QByteArray offered = service("AB", "Bagno", "12,5", "No");
    ArchiveFile archive(ServiceRecord::path(), ServiceRecord::size());
    // Four services: one flagged "Sì", one "No", one with no flag and one with a broken flag. Only
    // the "No" service may be listed.
    archive.append(service("ZZ", "Non erogabile", "1", QStringLiteral("S\u00EC")));
    archive.append(offered);
    archive.append(service("YY", "Senza flag", "1", ""));
    archive.append(service("XX", "Flag rotto", "1", "X"));
    TfrmImportaMagazzinoDoc w;
    // rowKey(1) gives the mode text for importing into row 1.
    w.lblMemory->setText(TfrmImportaMagazzinoDoc::rowKey(1));
    w.show();
    QCOMPARE(listedLines(w.lstRecords), QStringList { CatalogListing::serviceLine(offered.constData()) });
    // The line's first 25 characters hold "Cod. " and the code, padded with blanks.
    QCOMPARE(listedLines(w.lstRecords).first().left(CatalogListing::kServiceFixedChars).left(25),
        QStringLiteral("Cod. AB") + QString(18, ' '));
}

void TestQuoteTools::importChangesOnlyItsRowAndEmptiesTheTotals()
{
    TempProgramFolder folder;
    Editor editor;
    const QString longDescription = QStringLiteral("Toelettatura completa con bagno, taglio e asciugatura 55");
    // 56 characters, one more than the 55 stored, so the stored description is a cut copy.
    QCOMPARE(longDescription.size(), 56);
    ArchiveFile archive(ServiceRecord::path(), ServiceRecord::size());
    archive.append(service("TOE01", longDescription.left(55), " 12,5 ", "No"));
    TfrmImportaMagazzinoDoc w;
    // The key is matched after its blanks are trimmed; 07 names the target row.
    w.lblMemory->setText(QStringLiteral(" pre_art_07 "));
    w.show();
    QCOMPARE(listedLines(w.lstRecords).size(), 1);
    w.lstRecords->setCurrentRow(0);
    w.pickCommand();
    QVERIFY(!w.isVisible());

    using namespace QuoteRecord;
    QCOMPARE(editor.text(rowField(Codice01, 7)), QStringLiteral("TOE01"));
    QCOMPARE(editor.text(rowField(Desc01, 7)), longDescription.left(55)); // whole, not the list's 42
    QCOMPARE(editor.text(rowField(Prezzo01, 7)), QStringLiteral("12,5")); // as stored, not normalised
    // emptiedControls lists row 7's amount and the five totals, the controls the import clears.
    const QStringList emptied = TfrmImportaMagazzinoDoc::emptiedControls(7);
    QCOMPARE(emptied,
        (QStringList {
            "txtImporto07", "txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura" }));
    // Every field is checked: flags stay ticked, the emptied controls are blank, and all others
    // except row 7's code, description and price keep kBefore.
    for (int f = 0; f < FieldCount; ++f) {
        const QString name = QuoteControls::name(f);
        if (isFlag(f)) {
            QVERIFY2(editor.checked(f), qPrintable(name));
        } else if (emptied.contains(name)) {
            QVERIFY2(editor.text(f).isEmpty(), qPrintable(name));
        } else if (f != rowField(Codice01, 7) && f != rowField(Desc01, 7) && f != rowField(Prezzo01, 7)) {
            QVERIFY2(editor.text(f) == kBefore, qPrintable(name));
        }
    }
    QCOMPARE(editor.position->text(), kBefore);
}

void TestQuoteTools::importWithUnknownRowKeyWritesNothing()
{
    TempProgramFolder folder;
    Editor editor;
    ArchiveFile(ServiceRecord::path(), ServiceRecord::size()).append(service("AB", "Bagno", "10", "No"));
    // A row past the last one, an upper-case key and an empty key are not row keys: the pick
    // closes the list and writes nothing.
    for (const QString &key : { QStringLiteral("pre_art_31"), QStringLiteral("PRE_ART_07"), QStringLiteral("") }) {
        TfrmImportaMagazzinoDoc w;
        w.lblMemory->setText(key);
        w.show();
        w.lstRecords->setCurrentRow(0);
        w.pickCommand();
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(editor.text(QuoteRecord::rowField(QuoteRecord::Codice01, 7)), kBefore);
    QCOMPARE(editor.text(QuoteRecord::TotFattura), kBefore);
}

void TestQuoteTools::extraDogDataPreloadedAndAppliedTrimmed()
{
    Editor editor;
    const QStringList labels = TfrmDatiVeicolo::editorLabels();
    // The six editor controls the dialog fills, in the order of its edits.
    QCOMPARE(labels,
        (QStringList { "memVeicolo", "memMarca", "memColore", "memImmatricolazione", "memAlimentazione", "memTarga" }));
    for (const QString &l : labels)
        ControlText::setNamed(&editor.window, l, QStringLiteral("  ") + l + QStringLiteral(" "));
    QString title;
    QStringList preloaded;
    bool focusOnName = false;
    TfrmDatiVeicolo *dialog = nullptr;
    // onNextModal runs the callback when the next modal window opens, while openFor is still
    // waiting on it. Any other modal window is closed so the test cannot hang.
    onNextModal([&](QWidget *modal) {
        dialog = qobject_cast<TfrmDatiVeicolo *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        for (QLineEdit *e : dialog->edits)
            preloaded << e->text();
        // The name edit must have the focus when the dialog opens.
        focusOnName = dialog->focusWidget() == dialog->txtVeicolo;
        // The name gets outer blanks and the colour is cleared, while the other edits stay as
        // preloaded; Applica then writes all six back, trimmed.
        dialog->txtVeicolo->setText(QStringLiteral("  Fido  "));
        dialog->txtColore->clear();
        QTest::mouseClick(dialog->btnApplica, Qt::LeftButton);
    });
    TfrmDatiVeicolo::openFor(&editor.window);
    QVERIFY(dialog); // the pointer only: the dialog is freed by now
    QCOMPARE(title, QStringLiteral(" Altre informazioni"));
    QCOMPARE(preloaded, labels); // trimmed
    QVERIFY(focusOnName);
    QCOMPARE(editor.text("memVeicolo"), QStringLiteral("Fido"));
    // Edits left untouched are written back too, already trimmed.
    QCOMPARE(editor.text("memMarca"), QStringLiteral("memMarca"));
    QCOMPARE(editor.text("memColore"), QString());
    QCOMPARE(editor.text("memTarga"), QStringLiteral("memTarga"));
}

void TestQuoteTools::extraDogDataAnnullaAndOtherModeWriteNothing()
{
    Editor editor;
    // An empty mode and "Preventivi" are not the dialog's mode, so Applica only closes it.
    for (const QString &mode : { QStringLiteral(""), QStringLiteral("Preventivi") }) {
        TfrmDatiVeicolo d;
        d.lblMemory->setText(mode);
        for (QLineEdit *e : d.edits)
            e->setText(QStringLiteral("new"));
        d.show();
        QTest::mouseClick(d.btnApplica, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }
    TfrmDatiVeicolo d;
    d.lblMemory->setText(QStringLiteral("preventivi"));
    for (QLineEdit *e : d.edits)
        e->setText(QStringLiteral("new"));
    d.show();
    QTest::mouseClick(d.btnAnnulla, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    for (const QString &l : TfrmDatiVeicolo::editorLabels())
        QCOMPARE(editor.text(l), kBefore);
}

void TestQuoteTools::extraDogDataTypingLimitAndEnterCycle()
{
    TfrmDatiVeicolo d;
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    for (QLineEdit *e : d.edits) {
        // 51 characters are typed into each edit and 50 are kept.
        QTest::keyClicks(e, QString(51, 'x'));
        QCOMPARE(e->text().size(), 50);
    }
    d.txtTarga->setFocus();
    // Enter on the last edit moves the focus back to the first one without closing the dialog.
    QTest::keyClick(d.txtTarga, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.txtVeicolo);
    QVERIFY(d.isVisible());
    // Tab: the six edits, then Annulla, then Applica.
    d.txtTarga->setFocus();
    QTest::keyClick(d.txtTarga, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.btnAnnulla);
    QTest::keyClick(d.btnAnnulla, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.btnApplica);
}

QTEST_MAIN(TestQuoteTools)
#include "tst_quotetools.moc"
