// The owner search and picker and the call-back list, driven as a user would:
// filters typed, "Cerca" and "Trova" pressed, list lines double-clicked; then
// the windows that receive the owner are checked control by control.
#include "common/ArchiveFile.h"
#include "common/SearchMatch.h"
#include "common/report/ReportOutput.h"
#include "common/ui/Application.h"
#include "common/ui/WindowRegistry.h"
#include "owners/Clienti.h"
#include "owners/OwnerControls.h"
#include "owners/Ricontatta.h"
#include "owners/TrovaClienti.h"
#include "owners/core/OwnerRecord.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>

#include <memory>

#include <sys/sysinfo.h>

using TestSupport::MessageRecorder;
using TestSupport::TempProgramFolder;

namespace
{

// The call-back flag value. The call-back list shows an owner only when the stored flag is exactly
// this text; "si", "SI", "Si" and "No" are all left out.
const QString kSi = QStringLiteral("S\u00EC");

// The fields a test sets for each owner. They are initialised by position in the order cliente,
// recapito, note, email, flag, questioni, so a brace list in writeOwners fills them in that order.
// Every other record field gets fixed values in ownerBytes.
struct OwnerData {
    QString cliente = {};
    QString recapito = {};
    QString note = {};
    QString email = {}; // not in the line: tells identical lines apart
    QString flag = {}; // stored byte by byte as given, "" for none
    QString questioni = {};
};

// Builds one archive record: the given texts plus fixed residence, tax code, VAT number and
// first-file values that the modes test expects to be copied into the target windows. Returns the
// record's raw bytes.
QByteArray ownerBytes(const OwnerData &o)
{
    RecordBuffer r(OwnerRecord::layout());
    r.setText(OwnerRecord::Cliente, o.cliente);
    r.setText(OwnerRecord::Recapito, o.recapito);
    r.setText(OwnerRecord::Note, o.note);
    r.setText(OwnerRecord::Email, o.email);
    r.setText(OwnerRecord::Questioni, o.questioni);
    r.setText(OwnerRecord::ComuneRes, QStringLiteral("Roma"));
    r.setText(OwnerRecord::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    r.setText(OwnerRecord::IndirizzoRes, QStringLiteral("Via Appia 1"));
    r.setText(OwnerRecord::CapRes, QStringLiteral("00100"));
    r.setText(OwnerRecord::ProvRes, QStringLiteral("RM"));
    r.setText(OwnerRecord::ProvNasc, QStringLiteral("EE"));
    r.setText(OwnerRecord::PartitaIva, QStringLiteral("01234567890"));
    r.setText(OwnerRecord::File01, QStringLiteral("contratto.pdf"));
    // The flag is written byte by byte so that blanks around it survive.
    const QByteArray flag = o.flag.toLatin1(); // "Sì" is Windows-1252 53 EC too
    // f points at the start of the Ricontatta field. Its first byte holds the length and up to two
    // characters follow. So "Sì" and "Sx" store length 2, an empty flag stores length 0, and a
    // longer flag keeps only its first two bytes.
    char *f = r.bytes().data() + OwnerRecord::layout().offset(OwnerRecord::Ricontatta);
    f[0] = char(qMin<qsizetype>(flag.size(), 2));
    std::memcpy(f + 1, flag.constData(), size_t(qMin<qsizetype>(flag.size(), 2)));
    return r.bytes();
}

// Concatenates the records in list order, so an owner's index in the list is its 0-based record
// number. doubleClickRecord and the lblPosizione checks (record + 1) rely on this. Each call
// replaces the whole archive.
void writeOwners(const QList<OwnerData> &owners)
{
    QByteArray bytes;
    for (const OwnerData &o : owners)
        bytes += ownerBytes(o);
    TestSupport::writeFile(OwnerRecord::path(), bytes);
}

// A window that receives picked owners, with the named controls the owner,
// dog and quote editors have (the window contract).
std::unique_ptr<QWidget> standIn(
    const QStringList &edits, const QStringList &combos = {}, const QStringList &labels = {}, bool withCheck = false)
{
    // Every line edit and label starts as "before" and every combo starts at "AG", so a control
    // that a pick leaves alone still reads that value afterwards. The check box starts checked.
    // All controls are children of w, so findChild finds them by object name and they are deleted
    // with it.
    auto w = std::make_unique<QWidget>();
    for (const QString &n : edits) {
        auto *e = new QLineEdit(QStringLiteral("before"), w.get());
        e->setObjectName(n);
    }
    for (const QString &n : combos) {
        auto *c = new QComboBox(w.get());
        c->setEditable(true);
        c->addItems({ QStringLiteral("AG"), QStringLiteral("EE"), QStringLiteral("RM") });
        c->setCurrentIndex(0);
        c->setObjectName(n);
    }
    for (const QString &n : labels) {
        auto *l = new QLabel(QStringLiteral("before"), w.get());
        l->setObjectName(n);
    }
    if (withCheck) {
        auto *c = new QCheckBox(w.get());
        c->setObjectName(QStringLiteral("chkRicontatta"));
        c->setChecked(true);
    }
    return w;
}

std::unique_ptr<QWidget> ownerEditorStandIn()
{
    QStringList edits, labels { QStringLiteral("lblPosizione") };
    for (int f = 0; f < OwnerRecord::FieldCount; ++f) {
        const QString name = OwnerControls::name(f);
        if (f == OwnerRecord::ProvNasc || f == OwnerRecord::ProvRes || f == OwnerRecord::Ricontatta)
            continue;
        (name.startsWith(QLatin1String("lbl")) ? labels : edits) << name;
    }
    return standIn(edits, { QStringLiteral("txtProvNasc"), QStringLiteral("txtProvRes") }, labels, true);
}

// Reads a named control as the user would see it. A control that is absent or of another type
// yields "<missing name>", so a QCOMPARE failure names the control instead of dereferencing null.
QString controlText(QWidget *w, const QString &name)
{
    QWidget *c = w->findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *b = qobject_cast<QComboBox *>(c))
        return b->currentText();
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    return QStringLiteral("<missing %1>").arg(name);
}

// Double-clicks the list line that came from `record` (0-based).
void doubleClickRecord(ListWindow &w, qint64 record)
{
    // Lines are found by the record they came from, not by row or text. The list is sorted, and
    // different records can give identical lines.
    RecordList *list = w.lstRecords;
    for (int row = 0; row < list->count(); ++row) {
        if (list->record(row) == record) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            // The double click goes to the viewport at the centre of the line's rectangle, where
            // the list receives mouse events.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            return;
        }
    }
    QFAIL("no line for that record");
}

// Presses Cerca with a real mouse click, so the search starts exactly as it does for a user.
void search(TfrmTrovaClienti &w)
{
    QTest::mouseClick(w.btnCerca, Qt::LeftButton);
}

} // namespace

// Each test slot makes its own temporary program folder and archive. cleanup removes what a slot
// registered globally, so the next slot starts from nothing.
class TestSearchWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void searchListsAndCounts();
    void missingArchiveCreatedEmpty();
    void searchFailureStaysOnFilterPage();
    void findNextWraps();
    void identicalLinesLoadTheirOwnRecord();
    void modes_data();
    void modes();
    void pickIntoRealOwnerEditor();
    void openPickerWritesMode();
    void callBackListShowsFlaggedOnly();
    void callBackPickLoadsClickedOwner();
    void printGoesThroughListTemplate();
    void hugeArchiveSearchSaysMemoryNotEnough();
    void doubleClickOnEmptyAreaLoadsSelectedLine_data();
    void doubleClickOnEmptyAreaLoadsSelectedLine();
};

void TestSearchWindows::initTestCase()
{
    // Installed once, before any window of the run is created.
    KennoraApplication::installFontSubstitutions();
}

void TestSearchWindows::cleanup()
{
    WindowRegistry::clear();
    ReportOutput::setPrintDialog(nullptr);
}

// Filters are matched without regard to case and anywhere in the field. "ROSSI" matches both
// "Rossi Mario" and "mario rossi" but not "Bianchi Anna".
void TestSearchWindows::searchListsAndCounts()
{
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Rossi Mario"), QStringLiteral("333"), QStringLiteral("paga   subito") },
        { QStringLiteral("Bianchi Anna"), QStringLiteral("444"), QStringLiteral("tre   blanks") },
        { QStringLiteral("mario rossi"), QStringLiteral("555"), QString() } });
    TfrmTrovaClienti w;
    w.show();
    // Before the search only the filter page (panAvvio) shows. After it, only the result page
    // (panContainer) shows.
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(!w.panContainer->isVisible());

    QTest::keyClicks(w.txtCliente, QStringLiteral("ROSSI"));
    w.txtNote->setText(QStringLiteral("   ")); // blanks only: no filter
    search(w);

    QVERIFY(w.panContainer->isVisible());
    QVERIFY(!w.panAvvio->isVisible());
    // lblConta counts the filters in use. Here only Cliente counts, because a note made only of
    // blanks is not a filter. The second window below uses two filters and shows "2". lblTrovate
    // counts the listed owners.
    QCOMPARE(w.lblConta->text(), QStringLiteral("1"));
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
    const QStringList lines = TestSupport::listedLines(w.lstRecords);
    QCOMPARE(lines.size(), 2);
    // Lines are sorted without regard to case, so "mario rossi" comes before "Rossi Mario". Names
    // are padded with blanks to a fixed width.
    QVERIFY(lines.at(0).startsWith(QStringLiteral("mario rossi   ")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Rossi Mario   ")));
    // The note starts at character 115 of a line and keeps its inner blanks.
    QCOMPARE(lines.at(1).mid(115), QStringLiteral("paga   subito"));

    // One owner: still "schede".
    TfrmTrovaClienti one;
    one.show();
    // "roma" matches the stored "Roma" in every record, so only the name filter narrows the list
    // to Bianchi.
    one.txtComuneRes->setText(QStringLiteral("roma"));
    one.txtCliente->setText(QStringLiteral("bianchi"));
    search(one);
    QCOMPARE(one.lblConta->text(), QStringLiteral("2"));
    QCOMPARE(one.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 1 schede."));
}

// Searching with no archive file creates an empty one and lists nothing instead of failing. Trova
// on that empty list then shows one plain box.
void TestSearchWindows::missingArchiveCreatedEmpty()
{
    TempProgramFolder folder;
    MessageRecorder boxes;
    TfrmTrovaClienti w;
    w.show();
    search(w);
    QVERIFY(QFile::exists(OwnerRecord::path()));
    QCOMPARE(QFile(OwnerRecord::path()).size(), 0);
    QCOMPARE(w.lblConta->text(), QStringLiteral("0"));
    QCOMPARE(w.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QCOMPARE(w.lstRecords->count(), 0);

    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// A folder at the archive path cannot be read as the archive. The search shows the access message,
// stays on the filter page and leaves the wait label hidden.
void TestSearchWindows::searchFailureStaysOnFilterPage()
{
    TempProgramFolder folder;
    QVERIFY(QDir().mkpath(OwnerRecord::path())); // a folder where the archive should be
    MessageRecorder boxes;
    TfrmTrovaClienti w;
    w.show();
    search(w);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), kArchiveAccessMessage);
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(!w.lblAttendere->isVisible()); // no search is running
}

// lastSearchText is shared by every TfrmTrovaClienti, and showing a new window empties it. Trova
// matches without regard to case, starts after the current row and wraps to the top. The text is
// kept in lower case: typed "CANE" is stored as "cane".
void TestSearchWindows::findNextWraps()
{
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Alfa"), QStringLiteral("1"), QStringLiteral("cane nero") },
        { QStringLiteral("Beta"), QStringLiteral("2"), QStringLiteral("gatto") },
        { QStringLiteral("Gamma"), QStringLiteral("3"), QStringLiteral("Cane bianco") } });
    TfrmTrovaClienti::lastSearchText() = QStringLiteral("cane"); // left by an earlier showing
    TfrmTrovaClienti w;
    w.show();
    QVERIFY(TfrmTrovaClienti::lastSearchText().isEmpty());
    search(w);
    // A fresh search selects no line.
    QCOMPARE(w.lstRecords->currentRow(), -1);

    QTest::keyClicks(w.txtTrova, QStringLiteral("CANE"));
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.btnTrova, Qt::LeftButton);
        rows << w.lstRecords->currentRow();
    }
    // The list is Alfa, Beta, Gamma. Beta has no "cane", so it is skipped.
    QCOMPARE(rows, (QList<int> { 0, 2, 0 })); // Alfa, Gamma, back to Alfa
    QCOMPARE(TfrmTrovaClienti::lastSearchText(), QStringLiteral("cane"));
}

// A pick loads the record the line came from, not the first record whose line matches. Otherwise
// picking record 2 would show record 0's e-mail. lblMemory holds the mode, and "clienti" sends the
// owner to frmClienti.
void TestSearchWindows::identicalLinesLoadTheirOwnRecord()
{
    TempProgramFolder folder;
    // Records 0 and 2 give the same line; only their e-mail tells them apart.
    writeOwners({ { QStringLiteral("Rossi Mario"), QStringLiteral("333"), QString(), QStringLiteral("primo@x.it") },
        { QStringLiteral("Bianchi"), QStringLiteral("444"), QString(), QStringLiteral("b@x.it") },
        { QStringLiteral("Rossi Mario"), QStringLiteral("333"), QString(), QStringLiteral("copia@x.it") } });
    auto editor = ownerEditorStandIn();
    WindowRegistry::set(QStringLiteral("frmClienti"), editor.get());

    // A new search window is made on each pass, because the double click closes it.
    for (qint64 record : { 0, 2 }) {
        TfrmTrovaClienti w;
        w.lblMemory->setText(QStringLiteral("clienti"));
        w.show();
        search(w);
        doubleClickRecord(w, record);
        QVERIFY(!w.isVisible()); // the double click closes the window
        QCOMPARE(controlText(editor.get(), QStringLiteral("txtEmail")),
            record == 0 ? QStringLiteral("primo@x.it") : QStringLiteral("copia@x.it"));
        // lblPosizione shows the 1-based record number.
        QCOMPARE(controlText(editor.get(), QStringLiteral("lblPosizione")), QString::number(record + 1));
        QCOMPARE(w.lstRecords->count(), 0); // emptied on close
    }
}

// The mode is trimmed and then compared exactly, so "Clienti" with a capital C reaches no window.
// Each changed entry is control=value. lblPosizione=2 because the picked owner is record 1.
void TestSearchWindows::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("changed"); // control=value pairs expected after the pick

    QTest::newRow("clienti") << "clienti"
                             << "frmClienti"
                             << QStringList { "txtCliente=Rossi Mario", "txtRecapito=333", "txtEmail=r@x.it",
                                    "txtProvNasc=EE", "txtProvRes=RM", "txtComuneRes=Roma", "lblFile01=contratto.pdf",
                                    "lblFile02=", "lblDesc03=", "txtNote=", "lblPosizione=2" };
    QTest::newRow("cani") << "cani"
                          << "frmCani"
                          << QStringList { "txtProprietario=Rossi Mario", "txtRecapito=333",
                                 "txtCodFisc=RSSMRA80A01H501U", "txtComuneRes=Roma" };
    QTest::newRow("preventivi") << "preventivi"
                                << "frmPreventivi"
                                << QStringList { "txtCliente=Rossi Mario", "txtViaCliente=Via Appia 1",
                                       "txtCapCliente=00100", "txtCittaCliente=Roma", "txtProvCliente=RM",
                                       "txtCodFiscCliente=RSSMRA80A01H501U", "txtIvaCliente=01234567890" };
    QTest::newRow("Clienti (capital C): nothing") << "Clienti"
                                                  << "frmClienti" << QStringList {};
    QTest::newRow("mode with blanks is trimmed") << "  cani "
                                                 << "frmCani"
                                                 << QStringList { "txtProprietario=Rossi Mario", "txtRecapito=333",
                                                        "txtCodFisc=RSSMRA80A01H501U", "txtComuneRes=Roma" };
}

// All three editors are registered, and the name filter "rossi" leaves only record 1. That
// record's flag is "Sx", which is not the call-back flag.
void TestSearchWindows::modes()
{
    QFETCH(QString, mode);
    QFETCH(QString, target);
    QFETCH(QStringList, changed);
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Bianchi"), QStringLiteral("444") },
        { QStringLiteral("Rossi Mario"), QStringLiteral("333"), QString(), QStringLiteral("r@x.it"),
            QStringLiteral("Sx") } });

    // Every editor exists, so a mode that writes into the wrong one shows.
    auto owners = ownerEditorStandIn();
    auto dogs = standIn(
        { "txtProprietario", "txtRecapito", "txtCodFisc", "txtComuneRes", "txtNome" }, {}, { "lblPosizione" });
    auto quotes = standIn({ "txtCliente", "txtViaCliente", "txtCapCliente", "txtCittaCliente", "txtCodFiscCliente",
                              "txtIvaCliente", "txtNote" },
        { "txtProvCliente" }, { "lblPosizione" });
    const QList<QPair<QString, QWidget *>> windows
        = { { "frmClienti", owners.get() }, { "frmCani", dogs.get() }, { "frmPreventivi", quotes.get() } };
    for (const auto &w : windows)
        WindowRegistry::set(w.first, w.second);

    TfrmTrovaClienti w;
    w.lblMemory->setText(mode);
    w.show();
    w.txtCliente->setText(QStringLiteral("rossi"));
    search(w);
    doubleClickRecord(w, 1);
    QVERIFY(!w.isVisible());

    // section(0, 0) is the text before the first '=' and section(1) is everything after it, so an
    // empty value stays empty.
    QHash<QString, QString> expectedInTarget;
    for (const QString &pair : changed)
        expectedInTarget.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    for (const auto &win : windows) {
        // Direct children only: exactly the controls standIn created.
        for (QWidget *c : win.second->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = c->objectName();
            if (auto *check = qobject_cast<QCheckBox *>(c)) {
                QVERIFY(check->isChecked()); // the stored flag "Sx" leaves the box as it was
                continue;
            }
            // The value an untouched control still has.
            QString expected = qobject_cast<QComboBox *>(c) ? QStringLiteral("AG") : QStringLiteral("before");
            if (win.first == target && expectedInTarget.contains(name))
                expected = expectedInTarget.value(name);
            else if (win.first == target && !changed.isEmpty() && mode == QLatin1String("clienti"))
                continue; // every other owner field is written too (empty in this record)
            // The window and control names are joined into both sides, so a failure message names
            // the window, the control and both values.
            QCOMPARE(win.first + u'.' + name + u'=' + controlText(win.second, name),
                win.first + u'.' + name + u'=' + expected);
        }
    }
}

// Uses the real owner editor. Its check box is unchecked first, so it is checked afterwards only
// if the stored "Sì" loads into it. The province combo must show "RM".
void TestSearchWindows::pickIntoRealOwnerEditor()
{
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Bianchi Anna"), QStringLiteral("444"), QStringLiteral("nota"),
        QStringLiteral("anna@x.it"), kSi } });
    TfrmClienti editor;
    WindowRegistry::set(QStringLiteral("frmClienti"), &editor);
    editor.chkRicontatta->setChecked(false);

    TfrmTrovaClienti w;
    w.lblMemory->setText(QStringLiteral("clienti"));
    w.show();
    search(w);
    doubleClickRecord(w, 0);
    QCOMPARE(editor.txtCliente->text(), QStringLiteral("Bianchi Anna"));
    QCOMPARE(editor.txtEmail->text(), QStringLiteral("anna@x.it"));
    QCOMPARE(editor.txtProvRes->currentText(), QStringLiteral("RM"));
    QCOMPARE(editor.lblFile01->text(), QStringLiteral("contratto.pdf"));
    QVERIFY(editor.chkRicontatta->isChecked());
    QCOMPARE(editor.lblPosizione->text(), QStringLiteral("1"));
}

// openPicker shows the picker modally and returns only after it closes. The onNextModal callback
// runs while it is open: it records the mode, confirms the filter page is showing and presses
// Annulla. Afterwards no picker remains as a child of owner.
void TestSearchWindows::openPickerWritesMode()
{
    TempProgramFolder folder;
    QWidget owner;
    QString seenMode;
    bool onFilterPage = false;
    TestSupport::onNextModal([&](QWidget *modal) {
        auto *w = qobject_cast<TfrmTrovaClienti *>(modal);
        QVERIFY(w);
        seenMode = w->mode();
        onFilterPage = w->panAvvio->isVisible();
        QTest::mouseClick(w->btnAnnulla, Qt::LeftButton);
    });
    TfrmTrovaClienti::openPicker(&owner, QStringLiteral("preventivi"));
    QCOMPARE(seenMode, QStringLiteral("preventivi"));
    QVERIFY(onFilterPage);
    QVERIFY(owner.findChildren<TfrmTrovaClienti *>().isEmpty()); // destroyed after
}

void TestSearchWindows::callBackListShowsFlaggedOnly()
{
    TempProgramFolder folder;
    {
        // Missing archive: created empty, listed empty.
        TfrmRicontatta w;
        w.show();
        QCOMPARE(w.lstRecords->count(), 0);
        QVERIFY(QFile::exists(OwnerRecord::path()));
        // The call-back list has no found-count label; the pointer is null.
        QVERIFY(!w.lblTrovate);
    }
    // Only Uno and Anna carry exactly "Sì". The other spellings, "No" and the empty flag are all
    // excluded.
    writeOwners({ { QStringLiteral("Uno"), QString(), QStringLiteral("nota"), QString(), kSi, QStringLiteral("saldo") },
        { QStringLiteral("Due"), QString(), QString(), QString(), QStringLiteral("No") },
        { QStringLiteral("Tre"), QString(), QString(), QString(), QStringLiteral("si") },
        { QStringLiteral("Quattro"), QString(), QString(), QString(), QStringLiteral("SI") },
        { QStringLiteral("Cinque"), QString(), QString(), QString(), QStringLiteral("Si") },
        { QStringLiteral("Sei"), QString(), QString(), QString(), QString() },
        { QStringLiteral("Anna"), QString(), QString(), QString(), kSi } });

    TfrmRicontatta w;
    w.show();
    QStringList names;
    for (const QString &line : TestSupport::listedLines(w.lstRecords))
        names << line.left(26).trimmed();
    // The flagged lines are sorted by name.
    QCOMPARE(names, (QStringList { "Anna", "Uno" }));
    const QString uno = TestSupport::listedLines(w.lstRecords).at(1);
    // In this list, character 115 onward holds the owner's questions ("saldo"), not the note.
    QCOMPARE(uno.mid(115), QStringLiteral("saldo"));
    QVERIFY(TestSupport::listedLines(w.lstRecords).at(0).endsWith(QStringLiteral("  "))); // empty questions
    QCOMPARE(w.lstRecords->lines()->itemWidth(), 1600);
}

// Only the flagged record is listed, even though the unflagged record gives the same line. The
// double click must load record 0 by its position.
void TestSearchWindows::callBackPickLoadsClickedOwner()
{
    TempProgramFolder folder;
    // A flagged owner and a later unflagged one with the very same line.
    writeOwners({ { QStringLiteral("Rossi"), QStringLiteral("1"), QString(), QStringLiteral("flag@x.it"), kSi },
        { QStringLiteral("Rossi"), QStringLiteral("1"), QString(), QStringLiteral("noflag@x.it"),
            QStringLiteral("No") } });
    auto editor = ownerEditorStandIn();
    WindowRegistry::set(QStringLiteral("frmClienti"), editor.get());

    TfrmRicontatta w;
    w.show();
    QCOMPARE(w.lstRecords->count(), 1);
    doubleClickRecord(w, 0);
    QVERIFY(!w.isVisible());
    QCOMPARE(controlText(editor.get(), QStringLiteral("txtEmail")), QStringLiteral("flag@x.it"));
    QCOMPARE(controlText(editor.get(), QStringLiteral("lblPosizione")), QStringLiteral("1"));
}

// The dialog hook sends the print to the given path. Printing must show no message box and must
// write a non-empty file.
void TestSearchWindows::printGoesThroughListTemplate()
{
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Uno"), QString(), QString(), QString(), kSi } });
    const QString pdf = folder.file(QStringLiteral("stampa.pdf"));
    PrintToFile dialog;
    dialog.path = pdf;
    MessageRecorder boxes;
    TfrmRicontatta w;
    w.show();
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(QFile(pdf).size() > 0);
}

// The byte count of RAM plus swap comes from sysinfo: (totalram + totalswap) × mem_unit. The
// search's own memory estimate may not exceed it.
void TestSearchWindows::hugeArchiveSearchSaysMemoryNotEnough()
{
    // A 1 TB sparse archive: the search ends at once with the memory message,
    // not after a long read with the archive access message.
    TempProgramFolder folder;
    {
        QFile huge(OwnerRecord::path());
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize makes a 1 TB file without writing any data. Where the file system cannot do this,
        // the test is skipped.
        if (!huge.resize(qint64(1) << 40))
            QSKIP("this file system cannot hold a 1 TB sparse file");
    }
    struct sysinfo machine = {};
    QVERIFY(::sysinfo(&machine) == 0);
    const qint64 total = (qint64(machine.totalram) + qint64(machine.totalswap)) * machine.mem_unit;
    QVERIFY(SearchMatch::availableMemory() <= total);
    // Record count (1 TB / record size) is compared with how many listed lines of
    // SearchMatch::lineBytes(115) fit in that memory. If every line fits, no memory message is
    // expected and the test is skipped.
    if ((qint64(1) << 40) / OwnerRecord::size() <= total / SearchMatch::lineBytes(115))
        QSKIP("this machine could hold the whole listing");

    MessageRecorder boxes;
    TfrmTrovaClienti w;
    w.show();
    QElapsedTimer timer;
    timer.start();
    search(w);
    // Under one second shows that the search stopped before reading the archive.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), QStringLiteral("Attenzione: memoria insufficiente per completare la ricerca."));
    QVERIFY(w.panAvvio->isVisible());
    QCOMPARE(w.lstRecords->count(), 0);
    // The huge file is removed explicitly before the folder goes away.
    QVERIFY(QFile::remove(OwnerRecord::path()));
}

void TestSearchWindows::doubleClickOnEmptyAreaLoadsSelectedLine_data()
{
    QTest::addColumn<bool>("callBackList"); // false: the owner search
    QTest::addColumn<int>("clickedRecord"); // the line selected first by a click; -1: none
    QTest::addColumn<QString>("email"); // the owner editor's e-mail afterwards

    QTest::newRow("search, no line selected: closes, loads nothing") << false << -1 << "before";
    QTest::newRow("search, a line selected: that line's owner loads") << false << 1 << "due@x.it";
    QTest::newRow("call-back list, no line selected") << true << -1 << "before";
    QTest::newRow("call-back list, a line selected") << true << 0 << "uno@x.it";
}

// A double click below the last line closes the window. It loads the owner of the selected line if
// one is selected, and nothing otherwise. Both owners are flagged, so both windows list two lines.
void TestSearchWindows::doubleClickOnEmptyAreaLoadsSelectedLine()
{
    QFETCH(bool, callBackList);
    QFETCH(int, clickedRecord);
    QFETCH(QString, email);
    TempProgramFolder folder;
    writeOwners({ { QStringLiteral("Uno"), QStringLiteral("1"), QString(), QStringLiteral("uno@x.it"), kSi },
        { QStringLiteral("Due"), QStringLiteral("2"), QString(), QStringLiteral("due@x.it"), kSi } });
    auto editor = ownerEditorStandIn();
    WindowRegistry::set(QStringLiteral("frmClienti"), editor.get());
    MessageRecorder boxes;

    std::unique_ptr<ListWindow> w;
    if (callBackList) {
        w = std::make_unique<TfrmRicontatta>();
        w->show();
    } else {
        auto search = std::make_unique<TfrmTrovaClienti>();
        search->lblMemory->setText(QStringLiteral("clienti"));
        search->show();
        // Cerca is clicked directly here because the local variable named search hides the helper
        // function.
        QTest::mouseClick(search->btnCerca, Qt::LeftButton);
        w = std::move(search);
    }
    // Waiting until the window is exposed gives the viewport its real size, which the empty-area
    // point depends on.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    RecordList *list = w->lstRecords;
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), -1);
    if (clickedRecord >= 0) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->record(row) == clickedRecord)
                QTest::mouseClick(
                    list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        }
        QCOMPARE(list->record(list->currentRow()), clickedRecord);
    }

    // Well below the two lines, where the list is empty.
    const QRect last = list->visualRect(list->model()->index(list->count() - 1, 0));
    // 10 pixels above the viewport's bottom edge. The two checks below confirm that this point is
    // at least 20 pixels under the last line and on no item.
    const QPoint empty(20, list->viewport()->height() - 10);
    QVERIFY(empty.y() > last.bottom() + 20);
    QVERIFY(!list->indexAt(empty).isValid());
    // As a mouse sends a double click: a first press and release, then the
    // second press that makes the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    // A single click in the empty area neither clears nor creates a selection.
    QCOMPARE(list->currentRow() >= 0, clickedRecord >= 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, empty);

    QVERIFY(!w->isVisible());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(controlText(editor.get(), QStringLiteral("txtEmail")), email);
    QCOMPARE(controlText(editor.get(), QStringLiteral("lblPosizione")),
        clickedRecord >= 0 ? QString::number(clickedRecord + 1) : QStringLiteral("before"));
}

QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
