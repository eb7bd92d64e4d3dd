// The dog cost ledger window, driven as the user drives it: opened from the
// dog editor's "Annota costi" (after its three checks), the list and total of
// the ledger, add and edit with their saves, the mandatory fields, the date
// picture, find and the printed summary, and the bad ledgers (a folder in its
// place, a damaged amount) that must never lose or rewrite a stored cost.

#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/FileLock.h"
#include "common/report/ReportOutput.h"
#include "common/ui/Application.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/ListWindow.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "dogs/Cani.h"
#include "dogs/CostiCane.h"
#include "dogs/core/DogCostRecord.h"
#include "tests/support/EditorConformance.h"
#include "tests/support/FixtureData.h"
#include "tests/support/LockHolder.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace TestSupport;
using Kind = MessageBoxes::Kind;

namespace
{

QByteArray cost(const QString &date, const QString &reason, const QString &amount)
{
    RecordBuffer r(DogCostRecord::layout());
    r.setText(DogCostRecord::Data, date);
    r.setText(DogCostRecord::Causale, reason);
    r.setText(DogCostRecord::Pagatore, QStringLiteral("Pensione"));
    r.setText(DogCostRecord::Beneficiario, QStringLiteral("Dott. Bello"));
    r.setText(DogCostRecord::Importo, amount);
    return r.bytes();
}

// A ledger of `n` costs "Causale 0001" ... of `amount` each.
QByteArray costs(int n, const QString &amount)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes
            += cost(QStringLiteral("01/03/2025"), QStringLiteral("Causale %1").arg(i, 4, 10, QLatin1Char('0')), amount);
    return bytes;
}

QString field(const QByteArray &file, int record, int f)
{
    RecordBuffer r(DogCostRecord::layout());
    r.bytes() = file.mid(record * 122, 122);
    return r.text(f);
}

} // namespace

class TestCostiCane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { KennoraApplication::installFontSubstitutions(); }
    void init();
    void cleanup();

    void editorChecksBeforeOpening_data();
    void editorChecksBeforeOpening();
    void editorOpensTheLedgerOfItsDog();
    void ledgerWithoutCostsIsCreatedEmpty();
    void listAndTotal();
    void addThenSaveGrowsByOneRecord();
    void saveNormalisesAmountNotLeft();
    void saveRefusesAnAmountTypingRefuses_data();
    void saveRefusesAnAmountTypingRefuses();
    void mandatoryFields_data();
    void mandatoryFields();
    void editOfIdenticalLinesEditsItsOwnRecord();
    void editNeedsListAndSelection();
    void datePictureWritesTodayOnly();
    void findSelectsMatchingLine();
    void printedSummaryEndsWithTotal();
    void amountEditFiltersAndNormalises();
    void costEditorConformsToItsRecord();
    void folderInPlaceOfLedgerReported();
    void unreadableLedgerNamesTheCause_data();
    void unreadableLedgerNamesTheCause();
    void damagedAmountKeepsListAndFile();
    void totalFollowsTheFileTheLinesComeFrom_data();
    void totalFollowsTheFileTheLinesComeFrom();
    void totalCountsRecentLinesAsDrawn();

private:
    // Opens the ledger window of dog 3 (not modal), owned by the editor.
    TfrmCostiCane &openLedger();
    // What "Stampa riepilogo" of `w` prints, as the text of the PDF it makes
    // through the print dialog (white space folded); empty when nothing was
    // printed.
    QString printed(TfrmCostiCane &w);

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_boxes;
    std::unique_ptr<TfrmCani> m_editor;
    std::unique_ptr<TfrmCostiCane> m_window;
};

void TestCostiCane::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_boxes = std::make_unique<MessageRecorder>();
    m_editor = std::make_unique<TfrmCani>();
    WindowRegistry::set(QLatin1String(WindowNames::frmCani), m_editor.get());
    m_editor->show();
    m_editor->txtNome->setText(QStringLiteral("Briciola "));
    m_editor->txtRazza->setText(QStringLiteral(" Bassotto"));
    m_editor->lblPosizione->setText(QStringLiteral("3"));
}

void TestCostiCane::cleanup()
{
    m_window.reset();
    WindowRegistry::clear();
    m_editor.reset();
    m_boxes.reset();
    FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
    m_folder.reset();
}

TfrmCostiCane &TestCostiCane::openLedger()
{
    m_window = std::make_unique<TfrmCostiCane>(m_editor.get());
    m_window->show();
    return *m_window;
}

QString TestCostiCane::printed(TfrmCostiCane &w)
{
    const QString pdf = m_folder->file(QStringLiteral("riepilogo.pdf"));
    QFile::remove(pdf);
    PrintToFile dialog;
    dialog.path = pdf;
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    return dialog.shown > 0 ? pdfText(pdf).simplified() : QString();
}

void TestCostiCane::editorChecksBeforeOpening_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("breed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    QTest::newRow("dog not stored, name and breed given")
        << ""
        << "Briciola"
        << "Bassotto"
        << QStringLiteral("Attenzione: la gestione dei costi pu\u00F2 avvenire soltanto dopo che la scheda del cane "
                          "\u00E8 stata salvata in archivio.")
        << "";
    QTest::newRow("no name") << "3"
                             << "  "
                             << "Bassotto"
                             << QStringLiteral("Attenzione: per accedere alla gestione dei costi \u00E8 necessario "
                                               "indicare il nome del cane.")
                             << "txtNome";
    QTest::newRow("no breed") << "3"
                              << "Briciola"
                              << ""
                              << QStringLiteral("Attenzione: per accedere alla gestione dei costi \u00E8 necessario "
                                                "indicare la razza del cane.")
                              << "txtRazza";
}

void TestCostiCane::editorChecksBeforeOpening()
{
    QFETCH(QString, position);
    QFETCH(QString, name);
    QFETCH(QString, breed);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    TfrmCani &w = *m_editor;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.lblPosizione->setText(position);
    w.txtNome->setText(name);
    w.txtRazza->setText(breed);
    w.showTab(TfrmCani::Tab::Documenti);
    QVERIFY(w.btnCosti->isEnabled());
    QTest::mouseClick(w.btnCosti, Qt::LeftButton);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), warning);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Costi_Cane_3.pro"))));
}

void TestCostiCane::editorOpensTheLedgerOfItsDog()
{
    writeFile(DogCostRecord::path(QStringLiteral("3")),
        cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,50")));
    QString title, total;
    QWidget *owner = nullptr;
    onNextModal([&](QWidget *modal) {
        auto *ledger = qobject_cast<TfrmCostiCane *>(modal);
        QVERIFY(ledger);
        owner = ledger->parentWidget();
        title = ledger->lblTitolo->text();
        total = ledger->lblTotale->text();
        ledger->btnChiudi->click();
    });
    m_editor->btnCosti->click();
    QCOMPARE(owner, static_cast<QWidget *>(m_editor.get()));
    QCOMPARE(title, QStringLiteral("Briciola  -  Razza: Bassotto"));
    QCOMPARE(total, QStringLiteral("\u20AC 10,50"));
    QCOMPARE(m_boxes->count(), 0);
    QVERIFY(m_editor->findChildren<TfrmCostiCane *>().isEmpty()); // freed after the visit
}

void TestCostiCane::ledgerWithoutCostsIsCreatedEmpty()
{
    TfrmCostiCane &w = openLedger();
    const QString path = m_folder->file(QStringLiteral("Costi_Cane_3.pro"));
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(w.lblFile->text(), path);
    QCOMPARE(w.lstRecords->count(), 0);
    QCOMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 0,00"));
    QVERIFY(w.panContainer->isVisible());
    QVERIFY(!w.panCosti->isVisible());
    QCOMPARE(m_boxes->count(), 0);
}

void TestCostiCane::listAndTotal()
{
    writeFile(DogCostRecord::path(QStringLiteral("3")),
        cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,5"))
            + cost(QStringLiteral("02/03/2025"), QStringLiteral("Crocchette"), QStringLiteral("2,25")));
    TfrmCostiCane &w = openLedger();
    QCOMPARE(w.lstRecords->count(), 2);
    QCOMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 12,75"));
    // Each column padded to its width: payer 26, payee 26, reason 40.
    const QString expected = QStringLiteral("Data: 01/03/2025   Da: Pensione") + QString(18, QLatin1Char(' '))
        + QStringLiteral("   A: Dott. Bello") + QString(15, QLatin1Char(' ')) + QStringLiteral("  Causale: Visita")
        + QString(34, QLatin1Char(' ')) + QStringLiteral("  Costo: \u20AC 10,5");
    QCOMPARE(w.lstRecords->text(0), expected);
    QCOMPARE(w.lstRecords->record(1), 1); // its record, counted from 0 as in every list
    QCOMPARE(w.lstRecords->currentRow(), -1);
}

void TestCostiCane::addThenSaveGrowsByOneRecord()
{
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    writeFile(path, cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("5,00")));
    TfrmCostiCane &w = openLedger();
    w.lblPosizione->setText(QStringLiteral("1")); // left from an earlier edit
    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    QVERIFY(w.panCosti->isVisible());
    QVERIFY(!w.panContainer->isVisible());
    QCOMPARE(w.txtImporto->text(), QStringLiteral("0,00"));
    QVERIFY(w.lblPosizione->text().isEmpty());
    w.txtData->setText(QStringLiteral("04/03/2025"));
    w.txtCausale->setText(QStringLiteral("Toelettatura"));
    w.txtPagatore->setText(QStringLiteral("Rossi"));
    w.txtBeneficiario->setText(QStringLiteral("Pelo & Co."));
    w.txtImporto->setText(QStringLiteral("30"));

    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kAdded);
    QCOMPARE(QFileInfo(path).size(), 244);
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(w.panCosti->isVisible()); // the editor stays

    w.txtCausale->setText(QStringLiteral("Bagno"));
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kChanged);
    QCOMPARE(QFileInfo(path).size(), 244);
    const QByteArray file = readFile(path);
    QCOMPARE(file.left(122), cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("5,00")));
    QCOMPARE(field(file, 1, DogCostRecord::Causale), QStringLiteral("Bagno"));
    QCOMPARE(field(file, 1, DogCostRecord::Importo), QStringLiteral("30,00"));
}

void TestCostiCane::saveNormalisesAmountNotLeft()
{
    // A save reached without leaving the amount (Enter on the focused
    // button) stores the amount normalised all the same.
    TfrmCostiCane &w = openLedger();
    w.addCommand();
    w.txtData->setText(QStringLiteral("04/03/2025"));
    w.txtCausale->setText(QStringLiteral("Visita"));
    w.txtPagatore->setText(QStringLiteral("Rossi"));
    w.txtBeneficiario->setText(QStringLiteral("Dott. Bello"));
    w.txtImporto->setText(QStringLiteral("12,5"));
    w.saveCommand();
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kAdded);
    const QByteArray file = readFile(DogCostRecord::path(QStringLiteral("3")));
    QCOMPARE(field(file, 0, DogCostRecord::Importo), QStringLiteral("12,50"));
    QCOMPARE(w.txtImporto->text(), QStringLiteral("12,50"));
}

void TestCostiCane::saveRefusesAnAmountTypingRefuses_data()
{
    // An amount that the program put into the edit (a cost loaded from an
    // older ledger) is saved only when typing could have made it.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("warning"); // empty: saved
    QTest::addColumn<QString>("kept"); // what the record and the edit hold when saved
    const QString refused = ArchiveEditor::kAmountNotANumber;
    QTest::newRow("exponent form with cents") << "1E20,00" << refused << "";
    QTest::newRow("exponent form") << "2e3" << refused << "";
    QTest::newRow("a point") << "12.50" << refused << "";
    QTest::newRow("negative") << "-3" << refused << "";
    QTest::newRow("currency sign") << u"\u20AC 5"_qs << refused << "";
    QTest::newRow("two commas") << "12,5,3" << refused << "";
    QTest::newRow("an amount typing takes") << " 7,5 "
                                            << ""
                                            << "7,50";
}

void TestCostiCane::saveRefusesAnAmountTypingRefuses()
{
    QFETCH(QString, amount);
    QFETCH(QString, warning);
    QFETCH(QString, kept);
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    const QByteArray before = cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("5,00"));
    writeFile(path, before);
    TfrmCostiCane &w = openLedger();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.lstRecords->setCurrentRow(0);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));
    w.txtImporto->setText(amount);
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(m_boxes->count(), 1);
    if (warning.isEmpty()) {
        QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kChanged);
        QCOMPARE(w.txtImporto->text(), kept);
        QCOMPARE(field(readFile(path), 0, DogCostRecord::Importo), kept);
        return;
    }
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), warning);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtImporto));
    QCOMPARE(w.txtImporto->text(), amount); // shown as it was
    QCOMPARE(readFile(path), before);
}

void TestCostiCane::mandatoryFields_data()
{
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("warning");
    const QString prefix = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
    QTest::newRow("date") << "txtData" << prefix + "la data del costo sostenuto.";
    QTest::newRow("reason") << "txtCausale" << prefix + "la causale del costo.";
    QTest::newRow("payer") << "txtPagatore" << prefix + "il nome del pagatore.";
    QTest::newRow("payee") << "txtBeneficiario" << prefix + "il nome del beneficiario.";
    QTest::newRow("amount") << "txtImporto" << prefix + "l'importo pagato.";
}

void TestCostiCane::mandatoryFields()
{
    QFETCH(QString, empty);
    QFETCH(QString, warning);
    TfrmCostiCane &w = openLedger();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.addCommand();
    for (QLineEdit *e : { w.txtData, w.txtCausale, w.txtPagatore, w.txtBeneficiario, w.txtImporto })
        e->setText(e->objectName() == empty ? QStringLiteral("   ") : QStringLiteral("1"));
    w.saveCommand();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), empty);
    QCOMPARE(QFileInfo(DogCostRecord::path(QStringLiteral("3"))).size(), 0);
}

void TestCostiCane::editOfIdenticalLinesEditsItsOwnRecord()
{
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    const QByteArray same = cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,00"));
    writeFile(path, same + same);
    TfrmCostiCane &w = openLedger();
    QCOMPARE(w.lstRecords->text(0), w.lstRecords->text(1));
    w.lstRecords->setCurrentRow(0);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    QVERIFY(w.panCosti->isVisible());
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(w.txtCausale->text(), QStringLiteral("Visita"));
    QCOMPARE(w.txtImporto->text(), QStringLiteral("10,00"));
    w.txtCausale->setText(QStringLiteral("Richiamo"));
    w.saveCommand();
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kChanged);
    const QByteArray file = readFile(path);
    QCOMPARE(file.size(), 244);
    QCOMPARE(field(file, 0, DogCostRecord::Causale), QStringLiteral("Richiamo"));
    QCOMPARE(file.mid(122), same);
}

void TestCostiCane::editNeedsListAndSelection()
{
    TfrmCostiCane &w = openLedger();
    w.editCommand();
    QCOMPARE(m_boxes->lastKind(), Kind::Information);
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kEditEmptyList);
    m_window.reset();

    writeFile(DogCostRecord::path(QStringLiteral("3")),
        cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,00")));
    TfrmCostiCane &again = openLedger();
    again.editCommand();
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), TfrmCostiCane::kEditNoSelection);
    QVERIFY(again.panContainer->isVisible());
}

void TestCostiCane::datePictureWritesTodayOnly()
{
    const Clock::Fixed clock(QDateTime(QDate(2026, 2, 9), QTime(10, 0)));
    TfrmCostiCane &w = openLedger();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.addCommand();
    w.txtCausale->setFocus();
    QTest::mouseClick(w.impData, Qt::LeftButton);
    QCOMPARE(w.txtData->text(), QStringLiteral("09/02/2026"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtCausale));
}

void TestCostiCane::findSelectsMatchingLine()
{
    writeFile(DogCostRecord::path(QStringLiteral("3")),
        cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,00"))
            + cost(QStringLiteral("02/03/2025"), QStringLiteral("Crocchette"), QStringLiteral("3,00")));
    TfrmCostiCane &w = openLedger();
    w.txtTrova->setText(QStringLiteral("crocchette"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(w.lstRecords->currentRow(), 1);
    m_window.reset();

    // An empty list: the find is not applicable.
    writeFile(DogCostRecord::path(QStringLiteral("3")), QByteArray());
    TfrmCostiCane &empty = openLedger();
    empty.findCommand();
    QCOMPARE(m_boxes->lastKind(), Kind::Plain);
    QCOMPARE(m_boxes->lastText(), SearchMatch::kFindNotApplicable);
}

void TestCostiCane::printedSummaryEndsWithTotal()
{
    // "Stampa riepilogo" prints, under its title, the lines and then their total.
    TfrmCostiCane &w = openLedger();
    QCOMPARE(w.printTitle(), QStringLiteral("Riepilogo costi sostenuti per Briciola  -  Razza: Bassotto"));
    QVERIFY(printed(w).contains(QStringLiteral("Riepilogo costi sostenuti per Briciola - Razza: Bassotto "
                                               "-------------------------- TOTALE COSTI: \u20AC 0,00")));
    m_window.reset();

    writeFile(DogCostRecord::path(QStringLiteral("3")),
        cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,5")));
    TfrmCostiCane &one = openLedger();
    const QString text = printed(one);
    QVERIFY2(text.contains(QStringLiteral("Riepilogo costi sostenuti per Briciola - Razza: Bassotto Data: 01/03/2025 "
                                          "Da: Pensione A: Dott. Bello Causale: Visita")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("-------------------------- TOTALE COSTI: \u20AC 10,50")));
    QCOMPARE(m_boxes->count(), 0);
}

void TestCostiCane::amountEditFiltersAndNormalises()
{
    TfrmCostiCane &w = openLedger();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.addCommand();
    w.txtImporto->setFocus();
    w.txtImporto->selectAll();
    QTest::keyClicks(w.txtImporto, QStringLiteral("1a2,-5"));
    QCOMPARE(w.txtImporto->text(), QStringLiteral("12,5"));
    QTest::keyClick(w.txtImporto, Qt::Key_Tab); // refused: the focus stays
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtImporto));
    QTest::keyClick(w.txtImporto, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtData));
    QCOMPARE(w.txtImporto->text(), QStringLiteral("12,50"));
}

void TestCostiCane::folderInPlaceOfLedgerReported()
{
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    TfrmCostiCane &w = openLedger();
    QCOMPARE(m_boxes->count(), 0);
    // A folder takes the ledger's place once the window stands (a folder
    // there on opening: see unreadableLedgerNamesTheCause).
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));

    w.addCommand();
    for (QLineEdit *e : { w.txtData, w.txtCausale, w.txtPagatore, w.txtBeneficiario, w.txtImporto })
        e->setText(QStringLiteral("1"));
    w.saveCommand();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), kArchiveAccessMessage);
    QVERIFY(w.lblPosizione->text().isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

// A ledger that cannot be read, on opening or when a cost is taken to be
// changed, is reported in a warning naming the cause: in use by another
// workstation (its lock kept while a journal lies beside it) or, for a folder
// in its place, the access message. Then the window closes: on opening it
// never stands as an empty ledger with a total of 0,00 (whatever the ledger
// holds), and a cost that could not be read is not edited. The file is left
// alone.
void TestCostiCane::unreadableLedgerNamesTheCause_data()
{
    QTest::addColumn<bool>("onEdit"); // else on opening
    QTest::addColumn<bool>("locked"); // else a folder in the ledger's place
    QTest::addColumn<QStringList>("amounts"); // the ledger's costs
    const QStringList two { QStringLiteral("10,5"), QStringLiteral("2,25") };
    QTest::newRow("opening, in use") << false << true << two;
    QTest::newRow("opening, in use, one cost of 12,00") << false << true << QStringList { QStringLiteral("12,00") };
    QTest::newRow("opening, folder") << false << false << two;
    QTest::newRow("change, in use") << true << true << two;
    QTest::newRow("change, folder") << true << false << two;
}

void TestCostiCane::unreadableLedgerNamesTheCause()
{
    QFETCH(bool, onEdit);
    QFETCH(bool, locked);
    QFETCH(QStringList, amounts);
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    QByteArray costs;
    for (const QString &amount : amounts)
        costs += cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), amount);
    writeFile(path, costs);
    TfrmCostiCane *w = nullptr;
    if (onEdit) {
        w = &openLedger();
        QCOMPARE(w->lstRecords->count(), 2);
        w->lstRecords->setCurrentRow(1);
    }
    std::unique_ptr<BusyArchive> busy;
    if (locked) {
        busy = std::make_unique<BusyArchive>(path);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    m_boxes->clear();
    if (onEdit)
        QTest::mouseClick(w->btnModifica, Qt::LeftButton);
    else
        w = &openLedger(); // the box comes once the window stands
    QTRY_COMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), locked ? kArchiveBusyMessage : kArchiveAccessMessage);
    if (!onEdit) {
        // A ledger that was not read shows no costs and no total, and the
        // window goes once its box is answered: never an empty ledger.
        QCOMPARE(w->lstRecords->count(), 0);
        QVERIFY2(!w->lblTotale->text().contains(QStringLiteral("0,00")), qPrintable(w->lblTotale->text()));
    }
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(m_boxes->count(), 1);
    if (locked)
        QCOMPARE(readFile(path), costs);
    else
        QVERIFY(QFileInfo(path).isDir());
}

void TestCostiCane::damagedAmountKeepsListAndFile()
{
    // A damaged amount between two sound costs: every cost is listed, the
    // damaged one counted as 0, and opening rewrites nothing.
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    const QByteArray bytes = cost(QStringLiteral("01/03/2025"), QStringLiteral("Visita"), QStringLiteral("10,5"))
        + cost(QStringLiteral("02/03/2025"), QStringLiteral("Guasto"), QStringLiteral("1,2,3"))
        + cost(QStringLiteral("03/03/2025"), QStringLiteral("Crocchette"), QStringLiteral("2,25"))
        + QByteArray(61, 'x'); // and a torn tail
    writeFile(path, bytes);
    TfrmCostiCane &w = openLedger();
    QCOMPARE(w.lstRecords->count(), 3);
    QCOMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 12,75"));
    QCOMPARE(m_boxes->count(), 0);
    w.lstRecords->setCurrentRow(2);
    w.editCommand();
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(w.txtCausale->text(), QStringLiteral("Crocchette"));
    m_window.reset();
    QCOMPARE(readFile(path), bytes);
}

void TestCostiCane::costEditorConformsToItsRecord()
{
    TfrmCostiCane &w = openLedger();
    w.addCommand();
    const EditorConformance::Table table = {
        { QStringLiteral("Data"), QStringLiteral("txtData"), QStringLiteral("txtCausale") },
        { QStringLiteral("Causale"), QStringLiteral("txtCausale"), QStringLiteral("txtPagatore") },
        { QStringLiteral("Pagatore"), QStringLiteral("txtPagatore"), QStringLiteral("txtBeneficiario") },
        { QStringLiteral("Beneficiario"), QStringLiteral("txtBeneficiario"), QStringLiteral("txtImporto") },
        { QStringLiteral("Importo"), QStringLiteral("txtImporto"), QStringLiteral("txtData") },
    };
    const QByteArray golden
        = FixtureData::bytes(FixtureData::file(QStringLiteral("dogcosts"), QStringLiteral("golden")));
    const QStringList failures = EditorConformance::check(&w, DogCostRecord::layout(), table, golden);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The total shown is that of the costs the list draws: once another file is
// renamed over the ledger, or it is deleted, the lines follow it as they are
// drawn, and so does the total, never one of the file that was there before;
// so it does once a cost is drawn otherwise than the total counted it, the
// ledger changed or cut in place (a save of another workstation, a shorter
// copy written over it). While the costs drawn cannot all be read there is no
// total, and it comes back with them. The printed total is that of the lines
// printed.
void TestCostiCane::totalFollowsTheFileTheLinesComeFrom_data()
{
    QTest::addColumn<bool>("inPlace"); // else renamed over the ledger
    QTest::addColumn<int>("count"); // the costs of the file that takes its place; -1: the ledger deleted
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("last"); // the amount of the last of them
    QTest::addColumn<QString>("total"); // shown once the lines are drawn again; empty: none
    const QString euro = QStringLiteral("\u20AC ");
    QTest::newRow("replaced, other amounts") << false << 400 << "2,00"
                                             << "2,00" << euro + "800,00";
    QTest::newRow("replaced, fewer costs than listed") << false << 200 << "1,00"
                                                       << "1,00" << QString();
    QTest::newRow("deleted") << false << -1 << QString() << QString() << QString();
    QTest::newRow("changed in place") << true << 400 << "1,00"
                                      << "50,00" << euro + "449,00";
    QTest::newRow("cut in place to nothing") << true << 0 << QString() << QString() << QString();
    QTest::newRow("cut in place to half") << true << 200 << "1,00"
                                          << "1,00" << QString();
}

void TestCostiCane::totalFollowsTheFileTheLinesComeFrom()
{
    QFETCH(bool, inPlace);
    QFETCH(int, count);
    QFETCH(QString, amount);
    QFETCH(QString, last);
    QFETCH(QString, total);
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    const QByteArray listed = costs(400, QStringLiteral("1,00"));
    writeFile(path, listed);
    TfrmCostiCane &w = openLedger();
    QCOMPARE(w.lstRecords->count(), 400);
    QCOMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 400,00"));

    QByteArray changed;
    if (count > 0) {
        changed = costs(count - 1, amount) + cost(QStringLiteral("01/03/2025"), QStringLiteral("Causale last"), last);
    }
    const auto putInPlace = [&path, inPlace](const QByteArray &bytes) {
        if (inPlace)
            writeFile(path, bytes);
        else
            renameOver(path, bytes);
    };
    if (count < 0)
        QVERIFY(QFile::remove(path));
    else
        putInPlace(changed);
    // The last cost drawn, not drawn before: the total follows, and every
    // line is drawn again as it stands now, so that none on the screen
    // contradicts the total.
    QSignalSpy redrawn(w.lstRecords->model(), &QAbstractItemModel::dataChanged);
    drawnLine(w.lstRecords, 399);
    QTRY_COMPARE(w.lblTotale->text(), total);
    QVERIFY(std::any_of(redrawn.cbegin(), redrawn.cend(), [](const QList<QVariant> &rows) {
        return rows.at(0).toModelIndex().row() == 0 && rows.at(1).toModelIndex().row() == 399;
    }));
    if (total.isEmpty()) {
        // Nothing is printed: a plain box names the cause.
        QVERIFY(printed(w).isEmpty());
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->lastKind(), Kind::Plain);
        m_boxes->clear();
    } else {
        QVERIFY(printed(w).contains(QStringLiteral("TOTALE COSTI: ") + total));
    }

    putInPlace(listed); // the ledger back as it was listed
    drawnLines(w.lstRecords);
    QTRY_COMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 400,00"));
    QVERIFY(printed(w).contains(QStringLiteral("TOTALE COSTI: \u20AC 400,00")));
    QCOMPARE(m_boxes->count(), 0);
}

// The list keeps the lines it drew recently as they were drawn, and the total
// counts them so: once a cost changed in place is drawn, the total is that of
// the costs as drawn, a cost drawn before the change included, and it stands:
// drawing them again reads nothing more.
void TestCostiCane::totalCountsRecentLinesAsDrawn()
{
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    const QByteArray listed = costs(400, QStringLiteral("1,00"));
    writeFile(path, listed);
    TfrmCostiCane &w = openLedger();
    const auto drawn = [&w](int row) { return drawnLine(w.lstRecords, row); };
    QVERIFY(drawn(399).endsWith(QStringLiteral("\u20AC 1,00")));

    QByteArray changed = listed;
    for (const int row : { 200, 399 })
        changed.replace(row * 122, 122, cost(QStringLiteral("01/03/2025"), QStringLiteral("Rifatto"), "50,00"));
    writeFile(path, changed);
    QSignalSpy outdated(w.lstRecords->lines(), &ListingModel::figureOutdated);
    QVERIFY(drawn(200).endsWith(QStringLiteral("\u20AC 50,00")));
    QTRY_COMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 449,00"));
    QVERIFY(drawn(399).endsWith(QStringLiteral("\u20AC 1,00")));
    QTest::qWait(50);
    const qsizetype settled = outdated.count();
    drawn(200);
    drawn(399);
    QTest::qWait(50);
    QCOMPARE(outdated.count(), settled);
    QCOMPARE(w.lblTotale->text(), QStringLiteral("\u20AC 449,00"));
}

QTEST_MAIN(TestCostiCane)
#include "tst_costicane.moc"
