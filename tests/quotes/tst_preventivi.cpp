// The quote editor and its year chooser: the controls against the quote
// record, the amount edits' keys, normalisers and clamps, the descriptions'
// filter, the row pages, the issuing company's settings, save, new and
// browsing with their messages, the hint line and the windows its commands
// open.
#include "app/core/HelpText.h"
#include "app/dialogs/Guida.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/ControlText.h"
#include "common/ui/EditKit.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "owners/TrovaClienti.h"
#include "owners/core/OwnerRecord.h"
#include "quotes/DatiVeicolo.h"
#include "quotes/ImportaMagazzinoDoc.h"
#include "quotes/MenuPreventivi.h"
#include "quotes/Preventivi.h"
#include "quotes/QuoteControls.h"
#include "quotes/core/IssuerSettings.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/EditorConformance.h"
#include "tests/support/FixtureData.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace
{

// Drives the quote editor window and its year chooser through simulated keys, clicks and mouse
// moves, in a temporary program folder with a fixed clock, and checks the resulting texts, focus,
// messages and stored bytes. Each test builds a Scene, which registers the editor under its window
// name and points its file label at the year file for kYear. Settings and year files are written
// before the window is shown or before the command that reads them is clicked. Modal windows are
// answered by callbacks queued with onNextModal before the click that opens them. Message boxes go
// to the scene's recorder unless a test restores the real handler.
const QString kYear = QStringLiteral("2025");
// The message expected whenever the year file or its numbering cannot be used; the CR/LF pairs are
// part of the text the editor shows.
const QString kArchiveMessage
    = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
                     "privilegi di scrittura nella cartella di installazione del programma.");

// Enter successors of the editor, by control.
QString successorOf(const QString &control)
{
    // Header controls in Enter order. The chain is a loop: the notes field leads back to the
    // company name, and the VAT rate, which is not in the loop, also leads to the notes.
    static const QHash<QString, QString> header = {
        { "txtDitta", "txtViaDitta" },
        { "txtViaDitta", "txtCapDitta" },
        { "txtCapDitta", "txtCittaDitta" },
        { "txtCittaDitta", "txtProvDitta" },
        { "txtProvDitta", "txtIvaDitta" },
        { "txtIvaDitta", "txtCodFiscDitta" },
        { "txtCodFiscDitta", "txtLibero01" },
        { "txtLibero01", "txtLibero02" },
        { "txtLibero02", "txtCliente" },
        { "txtCliente", "txtViaCliente" },
        { "txtViaCliente", "txtCapCliente" },
        { "txtCapCliente", "txtCittaCliente" },
        { "txtCittaCliente", "txtProvCliente" },
        { "txtProvCliente", "txtIvaCliente" },
        { "txtIvaCliente", "txtCodFiscCliente" },
        { "txtCodFiscCliente", "txtRiferimenti" },
        { "txtRiferimenti", "txtNumFatt" },
        { "txtNumFatt", "txtData" },
        { "txtData", "txtPagamento" },
        { "txtPagamento", "txtBanca" },
        { "txtBanca", "txtIban" },
        { "txtIban", "txtNote" },
        { "txtNote", "txtDitta" },
        { "txtPercIva", "txtNote" },
    };
    // Any name not found here is taken as a row control whose last two characters are its row
    // number.
    if (header.contains(control))
        return header.value(control);
    // For example "txtPrezzo07" gives nn "07" and stem "txtPrezzo", so its successor is
    // "txtPercSconto07".
    const QString nn = control.right(2);
    const QString stem = control.chopped(2);
    // Within a row Enter runs from quantity to code, description, price and discount, and ends at
    // the exempt box.
    const QHash<QString, QString> row = { { "txtQuant", "txtCodice" }, { "txtCodice", "txtDesc" },
        { "txtDesc", "txtPrezzo" }, { "txtPrezzo", "txtPercSconto" }, { "txtPercSconto", "chkEs" } };
    // The exempt box and any other unknown stem get an empty successor, which the conformance
    // checks read as the end of the chain.
    return row.contains(stem) ? row.value(stem) + nn : QString();
}

// The whole record: every field, its control and its successor; the rows of
// `page` only (1..6) when page > 0, with the header on page 1.
EditorConformance::Table table(int page = 0)
{
    // Rows are built from the record layout, so every field is listed once with the control
    // QuoteControls names for it.
    EditorConformance::Table t;
    const RecordLayout &layout = QuoteRecord::layout();
    for (int f = 0; f < layout.fieldCount(); ++f) {
        const QString control = QuoteControls::name(f);
        // Row fields lie between Quant01 and TotImponibile. Totals and every field after them
        // count as header fields.
        const bool rowControl = f >= QuoteRecord::Quant01 && f < QuoteRecord::TotImponibile;
        if (page > 0) {
            // For a row control, the row number is its last two digits, and five rows fill a page:
            // row 07 gives (7 - 1) / 5 + 1 = 2. A header field is kept only on page 1.
            const int row = control.right(2).toInt();
            if (rowControl ? (row - 1) / 5 + 1 != page : page != 1)
                continue;
        }
        t.append({ layout.name(f), control, successorOf(control) });
    }
    return t;
}

// One editor window per test, with its own temporary program folder, message recorder and fixed
// clock. The members are built in order, so the folder and clock exist before the window does.
struct Scene {
    TempProgramFolder folder;
    MessageRecorder boxes;
    Clock::Fixed clock { QDateTime(QDate(2025, 3, 14), QTime(9, 30)) };
    std::unique_ptr<TfrmPreventivi> w;

    // Passing false leaves the window hidden, so a test can set fields or write settings before
    // the show that reads them.
    explicit Scene(bool show = true)
    {
        w = std::make_unique<TfrmPreventivi>();
        // The registry entry is how the chooser, the owner picker and other windows find this
        // editor. The destructor removes it.
        WindowRegistry::set(QLatin1String(WindowNames::frmPreventivi), w.get());
        // The file label tells the editor which year file to use. It must be set before the window
        // is shown.
        w->lblFile->setText(QuoteRecord::path(kYear));
        if (show)
            open();
    }
    ~Scene() { WindowRegistry::clear(); }
    void open()
    {
        w->show();
        w->activateWindow();
        // Typing and focus checks need the window active. A failed wait fails the calling test.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    QString file() const { return QuoteRecord::path(kYear); }
    QLineEdit *edit(const QString &name) const { return w->findChild<QLineEdit *>(name); }
    QLabel *label(const QString &name) const { return w->findChild<QLabel *>(name); }
    // Gives the three values that the save checks ask for, so a save can reach the year file.
    void fillMandatory()
    {
        w->txtCliente->setText(QStringLiteral("Rossi Mario"));
        w->txtNumFatt->setText(QStringLiteral("1"));
        w->txtData->setText(QStringLiteral("14/03/2025"));
    }
    // Puts a marker text in every total and every row amount, so a test can see which of them a
    // key or command empties.
    void setLabels(const QString &text)
    {
        for (QLabel *l : w->totals())
            l->setText(text);
        for (QLabel *l : w->txtImporto)
            l->setText(text);
    }
};

// A price-list service offered for import into a quote row.
QByteArray service(const QString &code, const QString &price)
{
    // Builds a price-list record whose price field holds the given text as it is. The NonErogabile
    // text is set to "No" for each service built here.
    RecordBuffer r(ServiceRecord::layout());
    r.setText(ServiceRecord::Codice, code);
    r.setText(ServiceRecord::Descrizione, QStringLiteral("Toelettatura"));
    r.setText(ServiceRecord::Prezzo, price);
    r.setText(ServiceRecord::NonErogabile, u"No");
    return r.bytes();
}

// A stored quote with only the customer and the first row's amount filled in, the paid flag set
// and every row's exempt flag cleared.
QByteArray quoteRecord(const QString &customer)
{
    RecordBuffer r(QuoteRecord::layout());
    // The buffer is cleared first so that every other field is empty and two records built with
    // the same customer are byte-identical.
    r.clear();
    r.setText(QuoteRecord::Cliente, customer);
    r.setText(QuoteRecord::rowField(QuoteRecord::Importo01, 1), QStringLiteral("12,00"));
    r.setFlag(QuoteRecord::Saldata, true);
    // Rows run from 1 to 30, as rowField numbers them; this matches six pages of five rows.
    for (int i = 1; i <= 30; ++i)
        r.setFlag(QuoteRecord::rowField(QuoteRecord::Es01, i), false);
    return r.bytes();
}

void typeText(QWidget *edit, const QString &text)
{
    for (QChar c : text) {
        // An ASCII character is sent with the key code of its upper-case form, which is how Qt
        // numbers letter keys. Other characters use Key_unknown, and the event's text carries the
        // character.
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, edit, key, QString(c), Qt::NoModifier);
    }
}

// Sends a plain move with no button held, which is enough for the editor's hint line to react; no
// real pointer is moved.
void moveOver(QWidget *widget, QPoint at = QPoint(2, 2))
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Each private slot is one test, and every slot ending in _data feeds the slot of the same name
// with rows.
class TestPreventivi : public QObject
{
    Q_OBJECT
private slots:
    void controlsMatchRecord();
    void typingAndEnterPageByPage();
    void amountKeysEmptyTheResults_data();
    void amountKeysEmptyTheResults();
    void enterInVatRateEmptiesTotalsOnly();
    void enterInQuantityNormalisesAndMoves();
    void enterChainEndsAtExemptBox();
    void lengthClampsOfTwoEdits_data();
    void lengthClampsOfTwoEdits();
    void overlongPasteInsertsNothing();
    void descriptionRefusesTypedCharacters();
    void provincesAndVatNumbers();
    void paging_data();
    void paging();
    void settingsReadOnShowWrittenOnClose();
    void failedSettingsWriteReportedAndWindowCloses();
    void saveAppendsThenOverwrites();
    void extraDogDataSavedAtItsOffsets();
    void saveAppendsAfterWholeRecords();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void calculationThroughTheWindow();
    void failedCalculationStopsSave();
    void numberThatFieldWouldCutRefused();
    void computedAmountKeepsItsCents_data();
    void computedAmountKeepsItsCents();
    void unopenableYearFileWarnsAndKeepsPosition();
    void newProposesStartPlusCount();
    void newWithBadStartEmptiesAndReports();
    void browsingEmptyFile();
    void failedNextKeepsPositionSoSaveStillWorks();
    void browsingKeepsPageAndStoredTexts();
    void commandsLeaveTheFocusWhereItWas_data();
    void commandsLeaveTheFocusWhereItWas();
    void hintSequence();
    void checkersByContent_data();
    void checkersByContent();
    void commandsPreloadTheirWindows();
    void ownerPickerFillsCustomer();
    void chooserRefusesNonYears_data();
    void chooserRefusesNonYears();
    void chooserOpensEditorOnYear();
};

void TestPreventivi::controlsMatchRecord()
{
    Scene s;
    // The golden file is a stored quote. The round trip loads it into the controls and expects the
    // same bytes back when they are written out.
    const QByteArray golden = FixtureData::bytes(FixtureData::file(QStringLiteral("quotes"), QStringLiteral("golden")));
    const QStringList failures = EditorConformance::checkControls(s.w.get(), QuoteRecord::layout(), table())
        + EditorConformance::checkRoundTrip(s.w.get(), QuoteRecord::layout(), table(), golden);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

void TestPreventivi::typingAndEnterPageByPage()
{
    // Row controls of hidden pages take no focus: each page is checked shown.
    Scene s;
    // Only the fields of the shown page are checked, with the header fields counted on page 1.
    for (int page = 1; page <= TfrmPreventivi::kPages; ++page) {
        s.w->showPage(page);
        const QStringList failures = EditorConformance::checkTypingLimits(s.w.get(), QuoteRecord::layout(), table(page))
            + EditorConformance::checkEnterChain(s.w.get(), table(page));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("page %1:\n").arg(page) + failures.join('\n')));
    }
}

void TestPreventivi::amountKeysEmptyTheResults_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Every key starts from "12", and for these four edits the expected text shows which keys are
    // taken: digits, the comma and Backspace change the text, and every other key leaves it as it
    // was.
    QTest::addColumn<QString>("after"); // the text, from "12" with the caret at the end
    const QStringList controls = { "txtQuant03", "txtPrezzo12", "txtPercSconto30", "txtPercIva" };
    for (const QString &c : controls) {
        // The row name joins the control and the key, so a failure names both of them.
        const auto row
            = [&c](const char *what) -> QTestData & { return QTest::newRow(qPrintable(c + QLatin1Char(' ') + what)); };
        row("digit") << c << int(Qt::Key_5) << 0 << "125";
        row("comma") << c << int(Qt::Key_Comma) << 0 << "12,";
        row("point") << c << int(Qt::Key_Period) << 0 << "12";
        row("percent") << c << int(Qt::Key_Percent) << int(Qt::ShiftModifier) << "12";
        row("apostrophe") << c << int(Qt::Key_Apostrophe) << 0 << "12";
        row("letter") << c << int(Qt::Key_A) << 0 << "12";
        row("Tab") << c << int(Qt::Key_Tab) << 0 << "12";
        // The clipboard holds "99", so an unchanged "12" shows that the key paste put nothing in.
        row("Ctrl+V") << c << int(Qt::Key_V) << int(Qt::ControlModifier) << "12";
        row("Backspace") << c << int(Qt::Key_Backspace) << 0 << "1";
        row("Left") << c << int(Qt::Key_Left) << 0 << "12";
    }
}

void TestPreventivi::amountKeysEmptyTheResults()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    Scene s;
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QLineEdit *e = s.edit(control);
    // The VAT rate belongs to no row, so row 0 means that no row amount may be emptied. For
    // "txtPrezzo12" the row is 12, which is on page (12 - 1) / 5 + 1 = 3.
    const int row = control == QLatin1String("txtPercIva") ? 0 : control.right(2).toInt();
    if (row)
        s.w->showPage((row - 1) / 5 + 1);
    // Focus is set before the text, so the edit sees the key as the focused control and with the
    // caret at the end.
    e->setFocus();
    e->setText(QStringLiteral("12"));
    s.setLabels(QStringLiteral("7,00"));
    // Every key here, taken or refused, must empty every total and the amount of its own row, as
    // the loops below check.
    QTest::keyClick(e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e->text(), after);
    QCOMPARE(QApplication::focusWidget(), e); // Tab does not leave
    for (QLabel *total : s.w->totals())
        QVERIFY(total->text().isEmpty());
    // Only the edit's own row loses its amount.
    for (int i = 0; i < TfrmPreventivi::kRows; ++i)
        QCOMPARE(s.w->txtImporto[i]->text().isEmpty(), i + 1 == row);
}

// Return in the VAT rate normalises the rate and moves on to the notes. It empties the totals but
// keeps every row amount, since the rate does not enter them.
void TestPreventivi::enterInVatRateEmptiesTotalsOnly()
{
    Scene s;
    s.w->txtPercIva->setFocus();
    s.w->txtPercIva->setText(QStringLiteral("22,0"));
    s.setLabels(QStringLiteral("7,00"));
    QTest::keyClick(s.w->txtPercIva, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.w->txtNote);
    // The normaliser drops a zero decimal: "22,0" becomes "22".
    QCOMPARE(s.w->txtPercIva->text(), QStringLiteral("22"));
    for (QLabel *total : s.w->totals())
        QVERIFY(total->text().isEmpty());
    for (QLabel *amount : s.w->txtImporto)
        QCOMPARE(amount->text(), QStringLiteral("7,00"));
}

void TestPreventivi::enterInQuantityNormalisesAndMoves()
{
    Scene s;
    s.w->showPage(2);
    // Index 6 is row 07, which is on page 2, shown above so that the row can take focus.
    QLineEdit *quant = s.w->txtQuant[6];
    quant->setFocus();
    quant->setText(QStringLiteral("2,50"));
    s.w->txtImporto[6]->setText(QStringLiteral("5,00"));
    QTest::keyClick(quant, Qt::Key_Return);
    // Trailing zeros of a quantity go: "2,50" becomes "2,5".
    QCOMPARE(quant->text(), QStringLiteral("2,5"));
    QCOMPARE(QApplication::focusWidget(), s.w->txtCodice[6]);
    // The next field shows its focus frame as well as taking the focus.
    QVERIFY(EditKit::focusFrame(s.w->txtCodice[6])->isVisible());
    QVERIFY(s.w->txtImporto[6]->text().isEmpty());
    // Leaving for a context menu does not normalise.
    s.w->txtPrezzo[6]->setFocus();
    s.w->txtPrezzo[6]->setText(QStringLiteral("12"));
    // A focus-out with the popup reason is what a context menu sends. The price must stay as typed
    // until the focus really moves on.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(s.w->txtPrezzo[6], &popup);
    QCOMPARE(s.w->txtPrezzo[6]->text(), QStringLiteral("12"));
    s.w->txtPercSconto[6]->setFocus();
    // A real focus change normalises the price to two decimals.
    QCOMPARE(s.w->txtPrezzo[6]->text(), QStringLiteral("12,00"));
}

void TestPreventivi::enterChainEndsAtExemptBox()
{
    Scene s;
    // Index 4 is row 05, on page 1, which is shown when the window opens.
    QLineEdit *discount = s.w->txtPercSconto[4];
    discount->setFocus();
    QTest::keyClick(discount, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.w->chkEs[4]);
    // Return on the exempt box neither moves the focus nor toggles the box.
    QTest::keyClick(s.w->chkEs[4], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.w->chkEs[4]);
    QVERIFY(!s.w->chkEs[4]->isChecked());
    QTest::keyClick(s.w->chkEs[4], Qt::Key_Space); // the box's own key
    QVERIFY(s.w->chkEs[4]->isChecked());
}

void TestPreventivi::lengthClampsOfTwoEdits_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Rows 10 and 02 have shorter limits than the same edits in rows 11 and 18: seven discount
    // characters become six in row 10, and thirteen price characters become ten in row 02.
    QTest::newRow("discount of row 10") << "txtPercSconto10"
                                        << "1000000"
                                        << "100000";
    QTest::newRow("discount of row 11") << "txtPercSconto11"
                                        << "1000000"
                                        << "1000000";
    QTest::newRow("price of row 02") << "txtPrezzo02"
                                     << "9999999999,00"
                                     << "9999999999";
    QTest::newRow("price of row 18") << "txtPrezzo18"
                                     << "9999999999,00"
                                     << "9999999999,00";
}

void TestPreventivi::lengthClampsOfTwoEdits()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, after);
    Scene s;
    QLineEdit *e = s.edit(control);
    // The page is taken from the row digits: row 10 is on page 2, and row 18 is on page 4.
    s.w->showPage((control.right(2).toInt() - 1) / 5 + 1);
    e->setFocus();
    // The text is set directly, without typing, so that the clamp seen after the Right key comes
    // from the edit's own handling and not from typing limits.
    e->setText(text); // as a normaliser writes it
    QTest::keyClick(e, Qt::Key_Right);
    QCOMPARE(e->text(), after);
}

void TestPreventivi::overlongPasteInsertsNothing()
{
    Scene s;
    QLineEdit *quant = s.w->txtQuant[0];
    quant->setFocus();
    quant->setText(QStringLiteral("12"));
    // The caret goes to the end with no selection, so each paste is inserted after "12".
    quant->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("34567"));
    // "34567" would give a seven-character quantity, and the whole paste is refused.
    quant->paste(); // as the context menu does
    QCOMPARE(quant->text(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    // A point is accepted in a paste although it is refused as a key. The text becomes "121.5".
    quant->paste();
    QCOMPARE(quant->text(), QStringLiteral("121.5"));
    s.w->txtCodice[0]->setFocus();
    // On leaving, the normaliser finds no number, because the point is not the decimal separator,
    // and empties the field.
    QCOMPARE(quant->text(), QString()); // not a number
}

void TestPreventivi::descriptionRefusesTypedCharacters()
{
    Scene s;
    QLineEdit *desc = s.w->txtDesc[0];
    desc->setFocus();
    // Both blanks are kept, and the accented letter and the ampersand are dropped.
    typeText(desc, QStringLiteral("Caff\u00E8 & biscotti"));
    QCOMPARE(desc->text(), QStringLiteral("Caff  biscotti"));
    desc->clear();
    // Of these fourteen characters the first seven are refused and the last seven are accepted, as
    // the expected text shows.
    typeText(desc, QStringLiteral("\u00C9\u00E7\u00F1\u00A3<>/\u20AC\u00FF\u00FD\u00C3'\"%"));
    QCOMPARE(desc->text(), QStringLiteral("\u20AC\u00FF\u00FD\u00C3'\"%"));
    // The code takes everything.
    s.w->txtCodice[0]->setFocus();
    // The code edit in the same row has no such filter.
    typeText(s.w->txtCodice[0], QStringLiteral("&\u00E8/"));
    QCOMPARE(s.w->txtCodice[0]->text(), QStringLiteral("&\u00E8/"));
}

void TestPreventivi::provincesAndVatNumbers()
{
    Scene s;
    QComboBox *prov = s.w->txtProvCliente;
    prov->setFocus();
    // Typed lower-case letters come out upper case in the province box.
    QTest::keyClicks(prov->lineEdit(), QStringLiteral("mi"));
    QCOMPARE(prov->currentText(), QStringLiteral("MI"));
    // A third letter is refused, so the text stays at two letters.
    QTest::keyClick(prov->lineEdit(), Qt::Key_Z);
    QCOMPARE(prov->currentText(), QStringLiteral("MI"));
    // The province list the editor loads has 112 entries.
    QCOMPARE(prov->count(), 112);
    // A customer province that arrives in lower case is upper-cased on leaving;
    // the company's is not.
    prov->setEditText(QStringLiteral("to"));
    s.w->txtProvDitta->setFocus();
    QCOMPARE(prov->currentText(), QStringLiteral("TO"));
    s.w->txtProvDitta->setEditText(QStringLiteral("mi"));
    s.w->txtIvaDitta->setFocus();
    // Only the customer province is upper-cased on leaving; the company province keeps its lower
    // case.
    QCOMPARE(s.w->txtProvDitta->currentText(), QStringLiteral("mi"));
    // The company VAT number takes digits only, so the letter, blank and comma are dropped and
    // "0123" is left.
    typeText(s.w->txtIvaDitta, QStringLiteral("0a1 2,3"));
    // Tab is swallowed by the edit: the focus stays, as the check after the next line shows.
    QTest::keyClick(s.w->txtIvaDitta, Qt::Key_Tab);
    QCOMPARE(s.w->txtIvaDitta->text(), QStringLiteral("0123"));
    QCOMPARE(QApplication::focusWidget(), s.w->txtIvaDitta);
    s.w->txtCodFiscCliente->setFocus();
    typeText(s.w->txtCodFiscCliente, QStringLiteral(" ab c"));
    // Each blank typed at an end is dropped as soon as it is typed, so the blank typed before "c"
    // is gone too. Letters are upper-cased.
    QCOMPARE(s.w->txtCodFiscCliente->text(), QStringLiteral("ABC")); // a blank at either end goes at once
}

void TestPreventivi::paging_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("focus");
    QTest::newRow("forward from 1") << 1 << true << 2 << "txtQuant06";
    QTest::newRow("forward from 5") << 5 << true << 6 << "txtQuant26";
    QTest::newRow("back from 2") << 2 << false << 1 << "txtQuant01";
    QTest::newRow("back from 6") << 6 << false << 5 << "txtQuant21";
    // At the first and last pages the arrow does nothing: the page stays and the focus stays on
    // the customer.
    QTest::newRow("no way back from 1") << 1 << false << 1 << "txtCliente";
    QTest::newRow("no way forward from 6") << 6 << true << 6 << "txtCliente";
}

void TestPreventivi::paging()
{
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(int, shown);
    QFETCH(QString, focus);
    Scene s;
    s.w->showPage(from);
    s.w->txtCliente->setFocus();
    // There is one arrow label per page, indexed by page minus one. The click lands on the arrow
    // of the page being shown.
    QLabel *arrow = (forward ? s.w->imgAvanti : s.w->imgIndietro)[from - 1];
    QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(s.w->visiblePage(), shown);
    // A move to another page focuses that page's first quantity: page 2 starts at row 06, and page
    // 6 at row 26.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestPreventivi::settingsReadOnShowWrittenOnClose()
{
    Scene s(false);
    // The settings file is written before the show, which is when the editor reads it. CR/LF line
    // ends are used throughout.
    writeFile(IssuerSettings::path(),
        "[Numerazione Preventivi]\r\nInizio=100\r\n[Ditta Emittente]\r\nNome=Rossi\r\nProvincia=mi\r\n"
        "Pagamento=Bonifico\r\nAliquota Iva=22\r\n");
    // A customer set before the show must be cleared by it, and page 4 must give way to page 1.
    s.w->txtCliente->setText(QStringLiteral("old"));
    s.w->showPage(4);
    s.open();
    QCOMPARE(s.w->txtDitta->text(), QStringLiteral("Rossi"));
    QCOMPARE(s.w->txtProvDitta->currentText(), QStringLiteral("mi")); // kept by the clearing, lower case
    // The lower-case province is not one of the list's entries, so the box shows it as free text
    // with no current index.
    QCOMPARE(s.w->txtProvDitta->currentIndex(), -1);
    QCOMPARE(s.w->txtPercIva->text(), QStringLiteral("22"));
    QVERIFY(s.w->txtCliente->text().isEmpty());
    QCOMPARE(s.w->visiblePage(), 1);
    QCOMPARE(QApplication::focusWidget(), s.w->txtCliente);
    for (QLabel *l : s.w->totals())
        QVERIFY(l->text().isEmpty());

    s.w->txtViaDitta->setText(QStringLiteral("  Via Roma 1  "));
    // The company's clear button empties every company field, the street set above included, and
    // puts the focus back on the company name.
    QTest::mouseClick(s.w->btnCancDitta, Qt::LeftButton);
    QVERIFY(s.w->txtDitta->text().isEmpty());
    QVERIFY(s.w->txtProvDitta->currentText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), s.w->txtDitta);
    // The blanks at the ends go when the name is written, and the double blank inside stays, as
    // the file check below shows.
    s.w->txtDitta->setText(QStringLiteral("  Bianchi  Srl "));
    s.w->close();
    QVERIFY(!s.w->isVisible());
    // Closing writes the settings without any message when the file can be written.
    QCOMPARE(s.boxes.count(), 0);
    const QByteArray ini = readFile(IssuerSettings::path());
    QVERIFY(ini.contains("Inizio=100"));
    // Each value is followed by CR/LF in the written file, and keys that were not edited keep
    // their values from before.
    QVERIFY(ini.contains("Nome=Bianchi  Srl\r\n"));
    QVERIFY(ini.contains("Indirizzo=\r\n"));
    QVERIFY(ini.contains("Provincia=\r\n"));
    QVERIFY(ini.contains("Pagamento=Bonifico\r\n"));
    QVERIFY(ini.contains("Aliquota Iva=22\r\n"));
    // Reading back gives 13 entries: the numbering start is kept next to the company values.
    QCOMPARE(IssuerSettings::read().size(), 13);
}

void TestPreventivi::failedSettingsWriteReportedAndWindowCloses()
{
    Scene s(false);
    // A folder at the settings path makes both reading and writing fail.
    QVERIFY(QDir().mkpath(IssuerSettings::path())); // a folder where the file should be
    s.w->txtDitta->setText(QStringLiteral("Rossi"));
    s.open();
    // The failed read gives exactly one warning at the show.
    QCOMPARE(s.boxes.count(), 1);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QCOMPARE(s.boxes.lastText(), QString::fromUtf8(IssuerSettings::ReadFailure));
    // When reading fails, the show does not clear the company name typed before it.
    QCOMPARE(s.w->txtDitta->text(), QStringLiteral("Rossi")); // left as it was
    s.w->close();
    QVERIFY(!s.w->isVisible());
    // The failed write gives an error at close, and the window closes anyway.
    QCOMPARE(s.boxes.count(), 2);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Error);
    QCOMPARE(s.boxes.lastText(), QString::fromUtf8(IssuerSettings::WriteFailure));
    QVERIFY(QFileInfo(IssuerSettings::path()).isDir());
}

void TestPreventivi::saveAppendsThenOverwrites()
{
    Scene s;
    s.fillMandatory();
    // A price still being typed is normalised before the quote is stored.
    s.w->txtQuant[0]->setText(QStringLiteral("2"));
    s.w->txtPrezzo[0]->setFocus();
    // The price is typed into the focused edit, so it has not yet been normalised when Save is
    // clicked.
    QTest::keyClicks(s.w->txtPrezzo[0], QStringLiteral("12"));
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.lastText(), ArchiveEditor::kAppended);
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("1"));
    // One stored quote takes 4926 bytes, and the first save appends it at position 1.
    QCOMPARE(QFileInfo(s.file()).size(), 4926);
    RecordBuffer stored(QuoteRecord::layout());
    ArchiveFile(s.file(), 4926).read(stored.bytes());
    QCOMPARE(stored.text(QuoteRecord::rowField(QuoteRecord::Prezzo01, 1)), QStringLiteral("12,00"));
    // The amount is 2 × 12,00 = 24,00. The save calculated it before writing the record.
    QCOMPARE(stored.text(QuoteRecord::rowField(QuoteRecord::Importo01, 1)), QStringLiteral("24,00"));
    // The paid box is unchecked, so the flag is stored as the text "No".
    QCOMPARE(stored.text(QuoteRecord::Saldata), QStringLiteral("No"));
    // Save takes the focus away from the price edit, which is how the pending price gets
    // normalised.
    QVERIFY(!s.w->txtPrezzo[0]->hasFocus());

    s.w->chkSaldata->setChecked(true);
    // The label still shows position 1, so the second save overwrites that record instead of
    // appending, and the file size stays at one record.
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.lastText(), ArchiveEditor::kOverwritten);
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(QFileInfo(s.file()).size(), 4926);
    ArchiveFile(s.file(), 4926).read(stored.bytes());
    // Only the record's last three bytes are compared, after the paid box has been checked.
    QCOMPARE(stored.bytes().mid(4923, 3), QByteArray("\x02S\xEC"));
}

void TestPreventivi::extraDogDataSavedAtItsOffsets()
{
    Scene s;
    s.fillMandatory();
    const QStringList typed
        = { "Fido", "Beagle", "Tricolore", "380260000123456", "01/03/2025 10:00", "05/03/2025 18:00" };
    // The extra-data window is modal, so its callback is queued before the button that opens it.
    // It fills the six edits in order and applies them.
    onNextModal([&](QWidget *m) {
        auto *extra = qobject_cast<TfrmDatiVeicolo *>(m);
        QVERIFY(extra);
        for (int i = 0; i < typed.size(); ++i)
            extra->edits[i]->setText(typed[i]);
        QTest::mouseClick(extra->btnApplica, Qt::LeftButton);
    });
    QTest::mouseClick(s.w->cmdDatiComputer, Qt::LeftButton);
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    const QByteArray record = readFile(s.file());
    QCOMPARE(record.size(), 4926);
    // The six texts sit 51 bytes apart, each stored as a length byte followed by its Latin-1
    // characters.
    const int offsets[] = { 820, 871, 922, 973, 1024, 1075 };
    for (int i = 0; i < typed.size(); ++i) {
        QCOMPARE(int(quint8(record.at(offsets[i]))), int(typed[i].size()));
        QCOMPARE(record.mid(offsets[i] + 1, typed[i].size()), typed[i].toLatin1());
    }
}

void TestPreventivi::saveAppendsAfterWholeRecords()
{
    Scene s;
    // Two whole records followed by 100 stray bytes: 2 × 4926 + 100 = 9952.
    writeFile(s.file(), quoteRecord("Uno") + quoteRecord("Due") + QByteArray(100, 'x')); // 9952 bytes
    s.fillMandatory();
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    // Only whole records are counted (9952 / 4926 gives 2), so the new quote becomes number 3.
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("3"));
    const QByteArray file = readFile(s.file());
    // The record is written at 2 × 4926 = 9852 and replaces the stray bytes, so the file ends at
    // exactly three records.
    QCOMPARE(file.size(), 3 * 4926);
    // At offset 385 the customer is stored as a length byte of 11 followed by its eleven
    // characters.
    QCOMPARE(file.mid(9852 + 385, 12), QByteArray("\x0bRossi Mario"));
}

void TestPreventivi::saveChecksInOrder_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    const QString prefix = ArchiveEditor::kMandatoryPrefix;
    // A customer of blanks counts as empty, and it is reported before the number, which is empty
    // as well.
    QTest::newRow("customer before number") << "  "
                                            << ""
                                            << "14/03/2025" << prefix + "il nome o la ragione sociale del cliente."
                                            << "txtCliente";
    QTest::newRow("number") << "Rossi"
                            << " "
                            << "" << prefix + "il numero del preventivo."
                            << "txtNumFatt";
    QTest::newRow("empty date") << "Rossi"
                                << "1"
                                << "" << prefix + "la data del preventivo."
                                << "txtData";
    // A date in the right format that is not a real day has its own message, separate from the
    // empty-date one.
    QTest::newRow("date that does not exist")
        << "Rossi"
        << "1"
        << "31/02/2024"
        << "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda \u00E8 necessario indicare "
           "una data valida nel formato gg/mm/anno."
        << "txtData";
}

void TestPreventivi::saveChecksInOrder()
{
    QFETCH(QString, customer);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    Scene s;
    s.w->txtCliente->setText(customer);
    s.w->txtNumFatt->setText(number);
    s.w->txtData->setText(date);
    // A price in row 1 gives the calculation something to do before the checks run.
    s.w->txtPrezzo[0]->setText(QStringLiteral("10"));
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 1);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QCOMPARE(s.boxes.lastText(), warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refused save leaves no year file and no position.
    QVERIFY(!QFileInfo::exists(s.file()));
    QVERIFY(s.w->lblPosizione->text().isEmpty());
    // The calculation ran before the checks.
    QCOMPARE(s.w->txtQuant[0]->text(), QStringLiteral("1"));
    QVERIFY(!s.w->txtTotFattura->text().isEmpty());
}

void TestPreventivi::calculationThroughTheWindow()
{
    Scene s;
    // Each row is quantity, price, discount percent. The third row is exempt below, and the fifth
    // has only a discount.
    const QStringList rows[]
        = { { "3", "10,5", "10" }, { "", "12,4", "" }, { "2", "7,5", "" }, { "4", "", "50" }, { "", "", "5" } };
    for (int i = 0; i < 5; ++i) {
        s.w->txtQuant[i]->setText(rows[i].at(0));
        s.w->txtPrezzo[i]->setText(rows[i].at(1));
        s.w->txtPercSconto[i]->setText(rows[i].at(2));
    }
    s.w->chkEs[2]->setChecked(true);
    s.w->txtPercIva->setText(QStringLiteral("22"));
    QTest::mouseClick(s.w->cmdCalcola, Qt::LeftButton);
    QStringList amounts;
    for (int i = 0; i < 5; ++i)
        amounts << s.w->txtImporto[i]->text();
    // Row by row: 3 × 10,5 = 31,50, less 10% = 28,35; an empty quantity counts as 1, so 12,40; 2 ×
    // 7,5 = 15,00; an empty price counts as 0; a row with neither quantity nor price gets no
    // amount.
    QCOMPARE(amounts, (QStringList { "28,35", "12,40", "15,00", "0,00", "" }));
    // The empty quantity and the empty price are written back as "1" and "0,00".
    QCOMPARE(s.w->txtQuant[1]->text(), QStringLiteral("1"));
    QCOMPARE(s.w->txtPrezzo[3]->text(), QStringLiteral("0,00"));
    QStringList totals;
    for (QLabel *l : s.w->totals())
        totals << l->text();
    // In the order totals() gives them: taxable 28,35 + 12,40 + 0,00 = 40,75; VAT at 22% shown as
    // 8,96; taxed total 49,72, which is not the sum of the two figures shown before it; exempt
    // 15,00; grand total 49,72 + 15,00 = 64,72.
    QCOMPARE(totals, (QStringList { "40,75", "8,96", "49,72", "15,00", "64,72" }));
    QCOMPARE(s.boxes.count(), 0);
}

void TestPreventivi::failedCalculationStopsSave()
{
    // A price written with a point (an import writes it as it is) is no number:
    // the save stops with its field focused and nothing stored.
    Scene s;
    s.fillMandatory();
    s.w->txtQuant[0]->setText(QStringLiteral("1"));
    s.w->txtPrezzo[0]->setText(QStringLiteral("10"));
    // Row 07 is on page 2, and page 1 is shown when Save is clicked.
    s.w->txtPrezzo[6]->setText(QStringLiteral("12.50"));
    s.w->showPage(1);
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 1);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QVERIFY(s.boxes.lastText().startsWith(QStringLiteral("Attenzione: il campo evidenziato non contiene un numero")));
    // The warning shows the page that holds the bad field and gives that field the focus.
    QCOMPARE(QApplication::focusWidget(), s.w->txtPrezzo[6]);
    QCOMPARE(s.w->visiblePage(), 2);
    // Rows before the bad one are computed, but every total is left at zero.
    QCOMPARE(s.w->txtImporto[0]->text(), QStringLiteral("10,00")); // the row before it is computed
    QVERIFY(!QFileInfo::exists(s.file()));
    for (QLabel *total : s.w->totals())
        QCOMPARE(total->text(), QStringLiteral("0,00"));

    // The button alone shows the same totals and no message.
    s.boxes.clear();
    // Focus moves to the notes first, and the point price is set again because the price edit has
    // just left, so only the button's calculation is tested here.
    s.w->txtNote->setFocus();
    s.w->txtPrezzo[6]->setText(QStringLiteral("12.50"));
    QTest::mouseClick(s.w->cmdCalcola, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 0);
    QCOMPARE(s.w->txtTotFattura->text(), QStringLiteral("0,00"));
}

void TestPreventivi::numberThatFieldWouldCutRefused()
{
    Scene s;
    s.fillMandatory();
    // A seven-digit quantity is refused as too long to store, with that field highlighted.
    s.w->txtQuant[0]->setText(QStringLiteral("1000000")); // a pasted 1E6, normalised
    s.w->txtPrezzo[0]->setText(QStringLiteral("1,00"));
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 1);
    QVERIFY(s.boxes.lastText().startsWith(QStringLiteral("Attenzione: il valore del campo evidenziato")));
    QCOMPARE(QApplication::focusWidget(), s.w->txtQuant[0]);
    QVERIFY(!QFileInfo::exists(s.file()));

    // Huge amounts: the amount label cannot take them.
    s.boxes.clear();
    // Now the quantity fits, but 999999 × 9999999999 cannot fit in the amount, so the price is the
    // field highlighted.
    s.w->txtQuant[0]->setText(QStringLiteral("999999"));
    s.w->txtPrezzo[0]->setText(QStringLiteral("9999999999"));
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 1);
    QVERIFY(s.boxes.lastText().startsWith(QStringLiteral("Attenzione: il valore del campo evidenziato")));
    QCOMPARE(QApplication::focusWidget(), s.w->txtPrezzo[0]);
    QVERIFY(!QFileInfo::exists(s.file()));
}

void TestPreventivi::computedAmountKeepsItsCents_data()
{
    // Each item is split at '*': the part before it goes into the quantity and the rest into the
    // price of the same row.
    QTest::addColumn<QStringList>("items"); // "quantity*price" of rows 01, 02, ...
    QTest::addColumn<QString>("focus"); // refused: the edit the warning highlights
    QTest::addColumn<QStringList>("stored"); // "Field=text" of the saved record

    // 7 × 1763668,43 = 12345679,01 and 9999999,99 + 0,02 = 10000000,01: each comes to eleven
    // characters with its cents, and each save is refused.
    QTest::newRow("seven units at 1763668,43") << QStringList { "7*1763668,43" } << "txtPrezzo01" << QStringList();
    QTest::newRow("9999999,99 and 0,02") << QStringList { "1*9999999,99", "1*0,02" } << "txtPrezzo01" << QStringList();
    // 0,125 × 9999999,99 = 1249999,99875: the amount keeps its cents as 1249999,99, and both
    // totals are stored as 1250000,00.
    QTest::newRow("only decimals past the cents go")
        << QStringList { "0,125*9999999,99" } << ""
        << QStringList { "Importo01=1249999,99", "TotImponibile=1250000,00", "TotFattura=1250000,00" };
    // 10 × 1234567,91 = 12345679,10, stored without its zero cent as "12345679,1".
    QTest::newRow("a zero cent goes") << QStringList { "10*1234567,91" } << ""
                                      << QStringList { "Importo01=12345679,1", "TotFattura=12345679,1" };
}

void TestPreventivi::computedAmountKeepsItsCents()
{
    // A computed amount or total is stored with its cents or refused at Save,
    // with the field highlighted and the record kept as it was.
    QFETCH(QStringList, items);
    QFETCH(QString, focus);
    QFETCH(QStringList, stored);
    Scene s;
    // A quote already at position 1, so a successful save overwrites it and a refused one must
    // leave its bytes exactly as they were.
    const QByteArray before = quoteRecord(QStringLiteral("C0"));
    writeFile(s.file(), before);
    s.fillMandatory();
    s.w->lblPosizione->setText(QStringLiteral("1"));
    for (int i = 0; i < items.size(); ++i) {
        s.w->txtQuant[i]->setText(items.at(i).section(u'*', 0, 0));
        s.w->txtPrezzo[i]->setText(items.at(i).section(u'*', 1));
    }
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    // Every row of the table gives exactly one message: the warning, or the save's information
    // notice.
    QCOMPARE(s.boxes.count(), 1);
    if (!focus.isEmpty()) {
        QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
        QCOMPARE(s.boxes.lastText(), ArchiveEditor::kAmountTooLarge);
        QCOMPARE(QApplication::focusWidget(), s.edit(focus));
        QCOMPARE(readFile(s.file()), before);
        return;
    }
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Information);
    const QByteArray after = readFile(s.file());
    QCOMPARE(after.size(), before.size());
    RecordBuffer record(QuoteRecord::layout());
    // The saved file holds one record only, so its bytes are the whole record.
    record.bytes() = after;
    for (const QString &pair : stored)
        QCOMPARE(record.text(QuoteRecord::layout().indexOf(pair.section(u'=', 0, 0))), pair.section(u'=', 1));
}

void TestPreventivi::unopenableYearFileWarnsAndKeepsPosition()
{
    Scene s;
    // A folder with the year file's name cannot be opened as a file.
    QVERIFY(QDir().mkpath(s.file()));
    s.fillMandatory();
    s.w->lblPosizione->setText(QStringLiteral("2"));
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QCOMPARE(s.boxes.lastText(), kArchiveMessage);
    // The failed save leaves the position label as it was.
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(QFileInfo(s.file()).isDir());
}

void TestPreventivi::newProposesStartPlusCount()
{
    Scene s;
    QTest::mouseClick(s.w->cmdNuovo, Qt::LeftButton);
    // With no settings file the numbering starts at 1, and with no stored quotes the number
    // proposed is that start plus 0.
    QCOMPARE(s.w->txtNumFatt->text(), QStringLiteral("1")); // no settings, empty file
    // The date comes from the scene's fixed clock.
    QCOMPARE(s.w->txtData->text(), QStringLiteral("14/03/2025"));
    QCOMPARE(s.w->lblInizio->text(), QStringLiteral("1"));

    QByteArray seven;
    for (int i = 0; i < 7; ++i)
        seven += quoteRecord(QStringLiteral("C%1").arg(i));
    writeFile(s.file(), seven);
    writeFile(IssuerSettings::path(), "[Numerazione Preventivi]\r\nInizio=100\r\n");
    s.w->txtCliente->setText(QStringLiteral("unsaved"));
    s.w->showPage(3);
    s.w->lblPosizione->setText(QStringLiteral("4"));
    // New only proposes a number and writes nothing, so pressing it twice gives the same number:
    // start 100 plus 7 stored quotes = 107.
    for (int twice = 0; twice < 2; ++twice) {
        QTest::mouseClick(s.w->cmdNuovo, Qt::LeftButton);
        QCOMPARE(s.w->txtNumFatt->text(), QStringLiteral("107"));
    }
    QVERIFY(s.w->txtCliente->text().isEmpty());
    QVERIFY(s.w->lblPosizione->text().isEmpty());
    QCOMPARE(s.w->visiblePage(), 1);
    QCOMPARE(QApplication::focusWidget(), s.w->txtCliente);
    QCOMPARE(s.boxes.count(), 0);
    // The file still holds the seven records, nothing more.
    QCOMPARE(QFileInfo(s.file()).size(), 7 * 4926);
}

void TestPreventivi::newWithBadStartEmptiesAndReports()
{
    Scene s;
    // A start that is not a number counts as an archive error, and New empties the quote anyway,
    // number and date included.
    writeFile(IssuerSettings::path(), "[Numerazione Preventivi]\r\nInizio=cento\r\n");
    s.w->txtCliente->setText(QStringLiteral("unsaved"));
    QTest::mouseClick(s.w->cmdNuovo, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 1);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Error);
    QCOMPARE(s.boxes.lastText(), kArchiveMessage);
    QVERIFY(s.w->txtCliente->text().isEmpty());
    QVERIFY(s.w->txtNumFatt->text().isEmpty());
    QVERIFY(s.w->txtData->text().isEmpty());

    // The year file cannot be opened: the quote on screen stays.
    s.boxes.clear();
    // The remove is checked, so the year file exists after the first New.
    QVERIFY(QFile::remove(s.file()));
    QVERIFY(QDir().mkpath(s.file()));
    s.w->txtCliente->setText(QStringLiteral("kept"));
    QTest::mouseClick(s.w->cmdNuovo, Qt::LeftButton);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Error);
    // When the year file cannot be opened, New leaves the quote on screen as it was.
    QCOMPARE(s.w->txtCliente->text(), QStringLiteral("kept"));
}

void TestPreventivi::browsingEmptyFile()
{
    Scene s;
    // First, last and next each report the empty archive once, and none of them sets a position.
    for (QPushButton *command : { s.w->cmdPrimo, s.w->cmdUltimo, s.w->cmdAvanti }) {
        s.boxes.clear();
        QTest::mouseClick(command, Qt::LeftButton);
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.boxes.lastText(), ArchiveEditor::kEmptyArchive);
        QVERIFY(s.w->lblPosizione->text().isEmpty());
    }
    s.boxes.clear();
    // Back from position 1 has nowhere to go: it gives no message and leaves the position as it
    // is.
    s.w->lblPosizione->setText(QStringLiteral("1"));
    QTest::mouseClick(s.w->cmdIndietro, Qt::LeftButton);
    QCOMPARE(s.boxes.count(), 0);
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("1"));
}

void TestPreventivi::failedNextKeepsPositionSoSaveStillWorks()
{
    Scene s;
    QVERIFY(QDir().mkpath(s.file())); // the year file cannot be opened
    s.fillMandatory();
    QTest::mouseClick(s.w->cmdAvanti, Qt::LeftButton);
    // Opening a folder as the year file is an error for next, and the empty position is not turned
    // into "0".
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Error);
    QCOMPARE(s.boxes.lastText(), kArchiveMessage);
    QVERIFY(s.w->lblPosizione->text().isEmpty()); // not "0"
    QTest::mouseClick(s.w->cmdPrimo, Qt::LeftButton);
    // First on the same folder gives a warning, not an error.
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QVERIFY(QDir().rmdir(s.file()));
    // With the folder gone, the save still appends, because the position stayed empty.
    QTest::mouseClick(s.w->cmdSalva, Qt::LeftButton);
    QCOMPARE(s.boxes.lastText(), ArchiveEditor::kAppended);
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("1"));
}

void TestPreventivi::browsingKeepsPageAndStoredTexts()
{
    Scene s;
    writeFile(s.file(), quoteRecord("Uno") + quoteRecord("Due") + quoteRecord("Tre"));
    s.w->showPage(4);
    // With no position, next loads the first stored quote.
    QTest::mouseClick(s.w->cmdAvanti, Qt::LeftButton); // a new quote: the first
    QCOMPARE(s.w->txtCliente->text(), QStringLiteral("Uno"));
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("1"));
    QTest::mouseClick(s.w->cmdUltimo, Qt::LeftButton);
    QCOMPARE(s.w->txtCliente->text(), QStringLiteral("Tre"));
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("3"));
    // A loaded quote shows its stored amount and paid flag as they are; loading does not
    // recalculate.
    QCOMPARE(s.w->txtImporto[0]->text(), QStringLiteral("12,00")); // as stored, not recalculated
    QVERIFY(s.w->chkSaldata->isChecked());
    QCOMPARE(s.w->visiblePage(), 4);
    s.w->txtCliente->setText(QStringLiteral("changed"));
    // Next at the last quote gives no message and leaves the changed customer on screen.
    QTest::mouseClick(s.w->cmdAvanti, Qt::LeftButton); // the last is shown: nothing
    QCOMPARE(s.w->txtCliente->text(), QStringLiteral("changed"));
    QCOMPARE(s.boxes.count(), 0);
}

// The picture commands never take the focus: after browsing, after the
// empty-archive notice (a real box) and after the help window, keys typed
// next land in the field that had the focus (a Space on a focused "next"
// would load the next quote).
void TestPreventivi::commandsLeaveTheFocusWhereItWas_data()
{
    // Each row is a command, the number of stored quotes, the window the click opens and the
    // position expected afterwards.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("stored"); // quotes in the year file
    QTest::addColumn<QString>("modal"); // the window the command opens: "", "box", "help"
    QTest::addColumn<QString>("position"); // lblPosizione afterwards
    QTest::newRow("first") << "cmdPrimo" << 3 << ""
                           << "1";
    QTest::newRow("next") << "cmdAvanti" << 3 << ""
                          << "1";
    QTest::newRow("empty-archive notice") << "cmdPrimo" << 0 << "box"
                                          << "";
    QTest::newRow("help window") << "cmdGuida" << 0 << "help"
                                 << "";
}

void TestPreventivi::commandsLeaveTheFocusWhereItWas()
{
    QFETCH(QString, command);
    QFETCH(int, stored);
    QFETCH(QString, modal);
    QFETCH(QString, position);
    Scene s;
    QByteArray quotes;
    for (int i = 0; i < stored; ++i)
        quotes += quoteRecord(QStringLiteral("Cliente %1").arg(i + 1));
    writeFile(s.file(), quotes);
    if (modal == QLatin1String("box"))
        MessageBoxes::setHandler(nullptr); // the real notice, closed with its OK

    QLineEdit *field = s.w->txtRiferimenti;
    // The mouse reason gives the field the focus in the same way a click would. QTRY_COMPARE waits
    // until the focus has arrived.
    field->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), field);

    int shown = 0;
    // The callback counts the modal windows. It closes the box with its first button and rejects
    // the help dialog after checking its title.
    if (!modal.isEmpty())
        onNextModal([&](QWidget *m) {
            ++shown;
            if (auto *box = qobject_cast<QMessageBox *>(m)) {
                QCOMPARE(box->text(), MessageBoxes::displayText(ArchiveEditor::kEmptyArchive));
                box->buttons().constFirst()->click();
            } else {
                QCOMPARE(ControlText::named(m, "lblTitolo"), HelpText::title(HelpTopic::Quotes));
                static_cast<QDialog *>(m)->reject();
            }
        });
    QPushButton *pressed = s.w->findChild<QPushButton *>(command);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // Browsing opens no window. The notice and the help open exactly one.
    QCOMPARE(shown, modal.isEmpty() ? 0 : 1);
    QCOMPARE(s.w->lblPosizione->text(), position);

    // The window comes back active, as the window manager makes it after a
    // box or a dialog.
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QCOMPARE(QApplication::focusWidget(), field);
    // The typed keys, blank included, must land in the field; a Space on a focused browsing
    // command would load a quote instead.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab c"));
    QCOMPARE(field->text(), QStringLiteral("ab c"));
    QCOMPARE(s.w->lblPosizione->text(), position);
}

void TestPreventivi::hintSequence()
{
    Scene s;
    // The hint line shows its ready text when the window opens.
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    moveOver(s.w->cmdStampa);
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Stampa il preventivo corrente."));
    moveOver(s.w->txtCliente);
    // Moving over an edit leaves the last hint in place; only commands and boxes set a new one.
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Stampa il preventivo corrente."));
    moveOver(s.w->cmdPrimo);
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Visualizza il primo preventivo in archivio."));
    // A point of the container with no control under it clears the hint.
    moveOver(s.w->panContainer, QPoint(980, 300));
    QCOMPARE(s.w->panInfo->text(), QString());
    s.w->showPage(4);
    // Index 16 is row 17, on page 4, shown above so that its controls are visible.
    moveOver(s.w->chkEs[16]);
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Contrassegna come articolo esente da IVA."));
    // A label passes the move to the area beneath it.
    QVERIFY(s.w->txtImporto[16]->testAttribute(Qt::WA_TransparentForMouseEvents));
    // An empty point of page 4's group, the fourth in grpPage, clears the hint as well.
    moveOver(s.w->grpPage[3], QPoint(800, 3));
    QCOMPARE(s.w->panInfo->text(), QString());
    moveOver(s.w->impMag[16]);
    QCOMPARE(s.w->panInfo->text(), QStringLiteral("Importa i dati dell'articolo dal listino prezzi."));
    moveOver(s.w->impCliente);
    QCOMPARE(
        s.w->panInfo->text(), QStringLiteral("Importa i dati del cliente e del veicolo dall'archivio anagrafico."));
}

void TestPreventivi::checkersByContent_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checker");
    QTest::addColumn<QString>("preload");
    // Fiscal-code content that, once its end blanks are trimmed, is all digits goes to the
    // VAT-number window, with the trimmed text preloaded.
    QTest::newRow("eleven digits in blanks") << "btnCodFiscCliente"
                                             << "txtCodFiscCliente"
                                             << " 12345678901 "
                                             << "TfrmPartitaIva"
                                             << "12345678901";
    QTest::newRow("one digit") << "btnCodFiscDitta"
                               << "txtCodFiscDitta"
                               << "1"
                               << "TfrmPartitaIva"
                               << "1";
    // A blank inside the digits, letters or an empty field send the fiscal code to the fiscal-code
    // window, with the text as it is.
    QTest::newRow("digits with a blank") << "btnCodFiscDitta"
                                         << "txtCodFiscDitta"
                                         << "12 3"
                                         << "TfrmCodFisc"
                                         << "12 3";
    QTest::newRow("letters") << "btnCodFiscCliente"
                             << "txtCodFiscCliente"
                             << "RSSMRA80A01F205X"
                             << "TfrmCodFisc"
                             << "RSSMRA80A01F205X";
    QTest::newRow("empty fiscal code") << "btnCodFiscDitta"
                                       << "txtCodFiscDitta"
                                       << ""
                                       << "TfrmCodFisc"
                                       << "";
    // The VAT-number button opens the VAT-number window whatever the field holds.
    QTest::newRow("VAT number, any text") << "btnIvaCliente"
                                          << "txtIvaCliente"
                                          << ""
                                          << "TfrmPartitaIva"
                                          << "";
}

void TestPreventivi::checkersByContent()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, checker);
    QFETCH(QString, preload);
    Scene s;
    s.edit(field)->setText(text);
    QString opened, shown;
    onNextModal([&](QWidget *modal) {
        // The class name of the modal identifies which window opened, and the edit read depends on
        // that class.
        opened = QString::fromLatin1(modal->metaObject()->className());
        const QString edit = checker == QLatin1String("TfrmCodFisc") ? "txtCodFisc" : "txtPartitaIva";
        shown = ControlText::named(modal, edit);
        static_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(s.w->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(opened, checker);
    QCOMPARE(shown, preload);
    // The window is rejected, so the editor's field is left exactly as it was.
    QCOMPARE(s.edit(field)->text(), text); // nothing comes back
}

void TestPreventivi::commandsPreloadTheirWindows()
{
    Scene s;
    QString mode, caption;
    onNextModal([&](QWidget *m) {
        // The label named lblMemory holds the mode the window is opened in; for the numbering
        // window it is "preventivi".
        mode = ControlText::named(m, "lblMemory");
        caption = m->windowTitle();
        static_cast<QDialog *>(m)->reject();
    });
    QTest::mouseClick(s.w->cmdNumerazione, Qt::LeftButton);
    QCOMPARE(mode, QStringLiteral("preventivi"));
    QCOMPARE(caption, QStringLiteral(" Impostazione inizio numerazione preventivi"));

    // The vehicle text is trimmed when it is handed over, and the second text is passed as it is.
    s.w->memVeicolo->setText(QStringLiteral("  Fido "));
    s.w->memTarga->setText(QStringLiteral("01/03/2025 10:00"));
    QString dog, exit;
    onNextModal([&](QWidget *m) {
        mode = ControlText::named(m, "lblMemory");
        dog = ControlText::named(m, "txtVeicolo");
        exit = ControlText::named(m, "txtTarga");
        static_cast<QDialog *>(m)->reject();
    });
    QTest::mouseClick(s.w->cmdDatiComputer, Qt::LeftButton);
    QCOMPARE(mode, QStringLiteral("preventivi"));
    QCOMPARE(dog, QStringLiteral("Fido"));
    QCOMPARE(exit, QStringLiteral("01/03/2025 10:00"));

    s.w->showPage(5);
    s.setLabels(QStringLiteral("7,00"));
    onNextModal([&](QWidget *m) {
        mode = ControlText::named(m, "lblMemory");
        static_cast<QDialog *>(m)->reject();
    });
    // Index 22 is row 23, on page 5, and the price-list import opens in the mode "pre_art_23" for
    // it.
    QTest::mouseClick(s.w->impMag[22], Qt::LeftButton);
    QCOMPARE(mode, QStringLiteral("pre_art_23"));
    // The import was cancelled and the price list is still empty, so the row's marker amount
    // stays.
    QCOMPARE(s.w->txtImporto[22]->text(), QStringLiteral("7,00")); // nothing imported, nothing emptied
    ArchiveFile(ServiceRecord::path(), ServiceRecord::size())
        .append(service(QStringLiteral("TOL"), QStringLiteral("12,5")));
    onNextModal([&](QWidget *m) {
        // The import window's pick fills the row from the first listed service and closes the
        // window.
        auto *import = qobject_cast<TfrmImportaMagazzinoDoc *>(m);
        QVERIFY(import);
        import->lstRecords->setCurrentRow(0);
        import->pickCommand();
    });
    QTest::mouseClick(s.w->impMag[22], Qt::LeftButton);
    QCOMPARE(s.w->txtCodice[22]->text(), QStringLiteral("TOL"));
    // The imported price keeps its text as stored in the service record; normalising waits until
    // the field is left.
    QCOMPARE(s.w->txtPrezzo[22]->text(), QStringLiteral("12,5")); // not normalised until left
    QVERIFY(s.w->txtImporto[22]->text().isEmpty());
    // The import empties its own row's amount and every total, and the amount of the row before it
    // is kept.
    QVERIFY(s.w->txtTotFattura->text().isEmpty());
    QCOMPARE(s.w->txtImporto[21]->text(), QStringLiteral("7,00"));

    QString title;
    onNextModal([&](QWidget *m) {
        title = ControlText::named(m, "lblTitolo");
        static_cast<QDialog *>(m)->reject();
    });
    QTest::mouseClick(s.w->cmdGuida, Qt::LeftButton);
    QCOMPARE(title, HelpText::title(HelpTopic::Quotes));

    // Today's date replaces the field and leaves the focus where it was.
    s.open();
    s.w->txtNote->setFocus();
    s.w->txtData->setText(QStringLiteral("01/01/2020"));
    // The today button takes the date from the fixed clock and does not take the focus.
    QTest::mouseClick(s.w->impOggi, Qt::LeftButton);
    QCOMPARE(s.w->txtData->text(), QStringLiteral("14/03/2025"));
    QCOMPARE(QApplication::focusWidget(), s.w->txtNote);

    // The output and list windows, each opened modal over the editor.
    const QList<QPair<QPushButton *, const char *>> windows = { { s.w->cmdStampa, WindowNames::frmStampaPrev },
        { s.w->cmdAnteprima, WindowNames::frmAnteprimaPrev }, { s.w->cmdPDF, WindowNames::frmCrea_PDF_Prev },
        { s.w->cmdEsporta, WindowNames::frmExpPreventivi }, { s.w->cmdSospese, WindowNames::frmSospesi },
        { s.w->btnLogo, WindowNames::frmLogo }, { s.w->cmdTrova, WindowNames::frmTrovaPreventivi } };
    // Each command opens the window registered under its name, owned by the editor. The callback
    // closes it before the next command is clicked.
    for (const auto &[command, name] : windows) {
        QString opened;
        QWidget *owner = nullptr;
        onNextModal([&](QWidget *m) {
            opened = m->objectName();
            owner = m->parentWidget();
            m->close();
        });
        QTest::mouseClick(command, Qt::LeftButton);
        QCOMPARE(opened, QLatin1String(name));
        QCOMPARE(owner, s.w.get());
    }
    QCOMPARE(s.boxes.count(), 0);
}

void TestPreventivi::ownerPickerFillsCustomer()
{
    Scene s;
    RecordBuffer owner(OwnerRecord::layout());
    owner.clear();
    owner.setText(OwnerRecord::Cliente, QStringLiteral("Verdi Anna"));
    owner.setText(OwnerRecord::ComuneRes, QStringLiteral("Torino"));
    owner.setText(OwnerRecord::ProvRes, QStringLiteral("to"));
    owner.setText(OwnerRecord::CodFisc, QStringLiteral("VRDNNA80A41L219X"));
    // The owner record has no street, so the delivered record empties the street field instead of
    // keeping it.
    s.w->txtViaCliente->setText(QStringLiteral("old street")); // the owner has none: emptied
    s.w->txtRiferimenti->setText(QStringLiteral("kept"));
    s.w->lblPosizione->setText(QStringLiteral("2"));
    // The delivery goes to the editor found under the "preventivi" key. It replaces the customer
    // fields and leaves the references and the position alone.
    OwnerDelivery::deliver(QStringLiteral("preventivi"), owner.bytes(), 5);
    QCOMPARE(s.w->txtCliente->text(), QStringLiteral("Verdi Anna"));
    QCOMPARE(s.w->txtCittaCliente->text(), QStringLiteral("Torino"));
    // A delivered province is shown as it is, in lower case, until the field is passed through.
    QCOMPARE(s.w->txtProvCliente->currentText(), QStringLiteral("to"));
    QCOMPARE(s.w->txtCodFiscCliente->text(), QStringLiteral("VRDNNA80A41L219X"));
    QVERIFY(s.w->txtViaCliente->text().isEmpty());
    QCOMPARE(s.w->txtRiferimenti->text(), QStringLiteral("kept"));
    QCOMPARE(s.w->lblPosizione->text(), QStringLiteral("2"));
    // Passing through the customer province upper-cases it.
    s.w->txtProvCliente->setFocus();
    s.w->txtIvaCliente->setFocus();
    QCOMPARE(s.w->txtProvCliente->currentText(), QStringLiteral("TO"));
}

void TestPreventivi::chooserRefusesNonYears_data()
{
    QTest::addColumn<QString>("year");
    // Each row is a text that is not four plain digits: letters, a relative path, three digits,
    // nothing, and digits between blanks.
    QTest::newRow("letters") << "ab12";
    QTest::newRow("a path") << "../x";
    QTest::newRow("three digits") << "202";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << " 24 ";
}

void TestPreventivi::chooserRefusesNonYears()
{
    QFETCH(QString, year);
    Scene s(false);
    TfrmMenuPreventivi chooser;
    chooser.show();
    // The text is set directly, as a paste would give it, so typing filters do not stop it first.
    chooser.txtAnnoPreventivi->setText(year); // pasted
    // openYear refuses the text and returns false.
    QVERIFY(!chooser.openYear());
    QCOMPARE(s.boxes.lastText(), TfrmMenuPreventivi::kYearWarning);
    QCOMPARE(s.boxes.lastKind(), MessageBoxes::Kind::Warning);
    QVERIFY(chooser.isVisible());
    // The editor's file label keeps the scene's year file, so the refused year never reaches the
    // editor.
    QCOMPARE(s.w->lblFile->text(), QuoteRecord::path(kYear));
    // Nothing is created in the program folder, hidden entries included.
    QCOMPARE(QDir(programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // Closing the chooser shows the start menu, not the editor.
    chooser.close(); // back to the start menu, not to the editor
    QVERIFY(!s.w->isVisible());
}

void TestPreventivi::chooserOpensEditorOnYear()
{
    Scene s(false);
    TfrmMenuPreventivi chooser;
    chooser.show();
    chooser.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    // The chooser proposes the fixed clock's year and focuses its edit.
    QCOMPARE(chooser.txtAnnoPreventivi->text(), QStringLiteral("2025"));
    QCOMPARE(QApplication::focusWidget(), chooser.txtAnnoPreventivi);
    // A letter is refused and Tab does not leave the edit, so the year stays as proposed.
    QTest::keyClick(chooser.txtAnnoPreventivi, Qt::Key_A);
    QTest::keyClick(chooser.txtAnnoPreventivi, Qt::Key_Tab);
    QCOMPARE(chooser.txtAnnoPreventivi->text(), QStringLiteral("2025"));
    // Return moves the focus to the open button without opening anything.
    QTest::keyClick(chooser.txtAnnoPreventivi, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), chooser.btnApriPreventivi);
    QVERIFY(chooser.isVisible());
    // The click hides the chooser and shows the editor on the file named after the year, inside
    // the program folder.
    QTest::mouseClick(chooser.btnApriPreventivi, Qt::LeftButton);
    QVERIFY(!chooser.isVisible());
    QVERIFY(s.w->isVisible());
    QCOMPARE(s.w->lblFile->text(), programFolder() + QStringLiteral("2025.pre"));
    QCOMPARE(s.w->windowTitle(), QStringLiteral(" Kennora - Emissione preventivi anno 2025"));
    QCOMPARE(s.boxes.count(), 0);
}

QTEST_MAIN(TestPreventivi)
#include "tst_preventivi.moc"
