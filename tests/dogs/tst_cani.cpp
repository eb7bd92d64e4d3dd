// The dog editor: saving appends and overwrites records of exactly 10857
// bytes with every field at its offset, the mandatory fields, the duplicate,
// the tab panels and the Enter step from the breed, the upper-cased fields,
// the owner picker's delivery, the linked folder, a damaged archive, an
// archive in use elsewhere and the close routing.

#include "app/dialogs/AllegaCartella.h"
#include "app/dialogs/Guida.h"
#include "app/dialogs/OpenURL.h"
#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "common/PosixFile.h"
#include "common/RecordJournal.h"
#include "common/ui/Application.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "dogs/Cani.h"
#include "dogs/DogControls.h"
#include "dogs/PhotoView.h"
#include "dogs/Zoom.h"
#include "dogs/core/DogRecord.h"
#include "owners/TrovaClienti.h"
#include "owners/core/OwnerRecord.h"
#include "tests/support/LockHolder.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace TestSupport;
using Kind = MessageBoxes::Kind;
using Tab = TfrmCani::Tab;

// Drives the dog editor window through its buttons, keys, mouse moves and direct calls, then
// checks the archive bytes, the message boxes, the focus and the visible panel. Each test gets a
// fresh temporary program folder, message recorder and editor window from init(), and cleanup()
// tears them down and restores the global hooks the tests change. Archives are prepared by writing
// RecordBuffer bytes straight to DogRecord::path() and read back with readFile. Stored records are
// checked field by field against the layout: a length byte at the field's offset, followed by the
// Cp1252 text. Data-driven slots share one body across rows: an error case, a tab or a command
// button.
Q_DECLARE_METATYPE(TfrmCani::Tab)

namespace
{

// Byte length of one stored dog record. Every archive size below is a whole multiple of it: one
// record gives 10857 bytes and four give 43428.
constexpr int kSize = 10857;

// A distinct text for every field: its name, cut to its capacity.
QString sample(int field)
{
    // Cutting the name to the field's capacity makes the text fit, so the stored length byte
    // equals its full encoded length and the byte checks can rebuild it from the field alone.
    return DogRecord::layout().name(field).left(DogRecord::layout().capacity(field));
}

QLineEdit *edit(const TfrmCani &w, int field)
{
    // Finds the control by the object name DogControls gives the field; returns null when that
    // control is not a QLineEdit.
    return w.findChild<QLineEdit *>(DogControls::name(field));
}

// Fills every field of the layout, both the editable ones and those shown as labels, such as the
// attachment slots, so that a save writes text at every offset.
void fillAll(TfrmCani &w)
{
    // Runs over all DogRecord::FieldCount fields; a control that is neither a line edit nor a
    // label is left as it is.
    for (int f = 0; f < DogRecord::FieldCount; ++f) {
        QWidget *control = w.findChild<QWidget *>(DogControls::name(f));
        if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setText(sample(f));
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(sample(f));
    }
    // Replaces the sample text in the sex field with "F"; saveAppendsEveryFieldAtItsOffset expects
    // exactly "F" at that offset.
    w.txtSesso->setText(QStringLiteral("F"));
}

// Fills the five fields that mandatoryFields proves a save requires, so any save from here passes
// the check; the default name is the one later asserts look for.
void fillHeader(TfrmCani &w, const QString &name = QStringLiteral("Briciola"))
{
    w.txtNome->setText(name);
    w.txtSesso->setText(QStringLiteral("F"));
    w.txtDataNasc->setText(QStringLiteral("05/06/2018"));
    w.txtGruppo->setText(QStringLiteral("Gruppo 4"));
    w.txtRazza->setText(QStringLiteral("Bassotto"));
}

} // namespace

// Test fixture: the three owned objects are rebuilt for every test slot, so no archive, message or
// window state carries over from one slot to the next.
class TestCani : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all slots, so the font substitutions are in place for every window the
    // tests create.
    void initTestCase() { KennoraApplication::installFontSubstitutions(); }
    void init();
    void cleanup();

    void saveAppendsEveryFieldAtItsOffset();
    void saveOverwriteKeepsSize();
    void saveIntoArchiveOfRecordsGivesNextPosition();
    void mandatoryFields_data();
    void mandatoryFields();
    void duplicateEmptiesAttachmentsAndAppends();
    void duplicateOfNewRecordRefused();
    void tabButtonsShowOnePanel();
    void enterFromBreedFollowsVisibleTab_data();
    void enterFromBreedFollowsVisibleTab();
    void browsingKeepsVisibleTab();
    void upperCasing_data();
    void upperCasing();
    void ownerPickerFillsOwnerFields();
    void linkedFolderCreatedAndOpened();
    void linkedFolderRefusedForNewRecord();
    void damagedArchiveGivesAccessMessage_data();
    void damagedArchiveGivesAccessMessage();
    void saveRefusedKeepsTheTyping_data();
    void saveRefusedKeepsTheTyping();
    void showingAgainStartsEmpty();
    void closeReturnsToStartMenu();
    void everyCommandIsOn();
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void zoomShowsPhotoAndClickCloses();
    void hintLine_data();
    void hintLine();

private:
    // The temporary program folder is created first and destroyed last, so the window never
    // outlives it.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Records each message box the window shows (kind and text), so the tests can count and read
    // them without any dialog blocking.
    std::unique_ptr<MessageRecorder> m_boxes;
    std::unique_ptr<TfrmCani> m_window;
};

// Order matters: the folder comes first, then the recorder, so that no message the window shows is
// missed.
void TestCani::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_boxes = std::make_unique<MessageRecorder>();
    m_window = std::make_unique<TfrmCani>();
    // Registers the editor under its window name in the registry, which cleanup empties again.
    WindowRegistry::set(QLatin1String(WindowNames::frmCani), m_window.get());
    m_window->show();
    m_window->activateWindow();
    // Focus checks compare QApplication::focusWidget, which needs an active window, so the test
    // fails here if activation never happens.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestCani::cleanup()
{
    // Undoes the short lock wait that saveRefusedKeepsTheTyping sets, then drops the registry
    // entry and the URL opener that the linked-folder tests install.
    FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
    WindowRegistry::clear();
    TMisc::setOpener(nullptr);
    // Resets in reverse order of creation: the window goes before the recorder and the folder it
    // uses.
    m_window.reset();
    m_boxes.reset();
    m_folder.reset();
}

void TestCani::saveAppendsEveryFieldAtItsOffset()
{
    TfrmCani &w = *m_window;
    fillAll(w);
    // The padded name is expected back as "Briciola" at the name's offset, so the check below also
    // proves that save trims it.
    w.txtNome->setText(QStringLiteral("  Briciola  ")); // blanks at the ends are never stored
    QTest::mouseClick(w.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_boxes->lastText(), QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
    // The first save into an archive that does not exist yet stores one record and shows position
    // 1.
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));

    const QByteArray file = readFile(DogRecord::path());
    QCOMPARE(file.size(), kSize);
    const RecordLayout &layout = DogRecord::layout();
    // For each field, the byte at the field's offset must equal the encoded length, and the bytes
    // after it must be the text. For example, the name gives a length byte of 8 followed by
    // "Briciola".
    for (int f = 0; f < layout.fieldCount(); ++f) {
        const QString expected = f == DogRecord::Nome ? QStringLiteral("Briciola")
            : f == DogRecord::Sesso                   ? QStringLiteral("F")
                                                      : sample(f);
        const QByteArray bytes = Cp1252::encode(expected);
        const int offset = layout.offset(f);
        QVERIFY2(quint8(file.at(offset)) == bytes.size(), qPrintable(layout.name(f)));
        QCOMPARE(file.mid(offset + 1, bytes.size()), bytes);
    }
}

void TestCani::saveOverwriteKeepsSize()
{
    TfrmCani &w = *m_window;
    fillHeader(w);
    // The first click appends at position 1; after the breed is changed, the second click must
    // overwrite that same record rather than add one.
    w.cmdSalva->click();
    w.txtRazza->setText(QStringLiteral("Volpino"));
    w.cmdSalva->click();
    QCOMPARE(m_boxes->lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const QByteArray file = readFile(DogRecord::path());
    QCOMPARE(file.size(), kSize);
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));
    // Eight bytes at the breed's offset: the length byte 7 followed by the 7 letters of "Volpino".
    QCOMPARE(file.mid(DogRecord::layout().offset(DogRecord::Razza), 8), QByteArray("\x07Volpino"));
}

void TestCani::saveIntoArchiveOfRecordsGivesNextPosition()
{
    // A cleared buffer with only the name set, written three times, gives an archive of exactly 3
    // × 10857 bytes with three records.
    RecordBuffer r(DogRecord::layout());
    r.clear();
    r.setText(DogRecord::Nome, QStringLiteral("Primo"));
    writeFile(DogRecord::path(), r.bytes() + r.bytes() + r.bytes());
    fillHeader(*m_window);
    m_window->cmdSalva->click();
    // Saving a new record after three stored ones appends it as the fourth: position 4 and 4 ×
    // 10857 = 43428 bytes.
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(readFile(DogRecord::path()).size(), 4 * kSize);
}

// One row per required field, plus a row with all five empty; that last row shows the name is
// checked first.
void TestCani::mandatoryFields_data()
{
    QTest::addColumn<int>("blank");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
    QTest::newRow("name") << int(DogRecord::Nome) << prefix + "il nome del cane.";
    QTest::newRow("sex") << int(DogRecord::Sesso) << prefix + "il sesso del cane.";
    QTest::newRow("birth date") << int(DogRecord::DataNasc)
                                << prefix + "la data di nascita del cane nel formato gg/mm/aaaa.";
    QTest::newRow("group") << int(DogRecord::Gruppo) << prefix + "il gruppo di appartenenza del cane.";
    QTest::newRow("breed") << int(DogRecord::Razza) << prefix + "la razza del cane.";
    QTest::newRow("all five blank: the name first") << -1 << prefix + "il nome del cane.";
}

void TestCani::mandatoryFields()
{
    QFETCH(int, blank);
    QFETCH(QString, message);
    TfrmCani &w = *m_window;
    fillHeader(w);
    if (blank >= 0)
        edit(w, blank)->setText(QStringLiteral("   ")); // blanks only count as empty
    else
        for (int f = DogRecord::Nome; f <= DogRecord::Razza; ++f)
            edit(w, f)->clear();
    w.cmdSalva->click();
    // Exactly one warning, focus placed on the offending field (the name when all are empty) and
    // no archive file created: the check runs before the archive is touched.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(), message);
    QCOMPARE(QApplication::focusWidget(), edit(w, blank >= 0 ? blank : int(DogRecord::Nome)));
    QVERIFY(!QFileInfo::exists(DogRecord::path()));
}

void TestCani::duplicateEmptiesAttachmentsAndAppends()
{
    TfrmCani &w = *m_window;
    fillAll(w);
    // Stores the fully filled record at position 1, then moves to a later panel so that the
    // duplicate's return to the first panel is visible.
    w.cmdSalva->click();
    w.showTab(Tab::Sanitaria);
    w.cmdDuplica->click();
    QCOMPARE(m_boxes->lastText(),
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));
    // The copy is not stored yet, so its position is empty; the attachment slots, their
    // descriptions and the photo are emptied, while the other fields keep their text.
    QVERIFY(w.lblPosizione->text().isEmpty());
    QVERIFY(w.lblFile01->text().isEmpty());
    QVERIFY(w.lblDesc03->text().isEmpty());
    QVERIFY(w.imgFoto->isBlank());
    QCOMPARE(w.visibleTab(), Tab::Psicosomatica);
    QCOMPARE(QApplication::focusWidget(), w.txtNome);
    // Saving the copy appends it as the second record.
    w.cmdSalva->click();
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("2"));

    const QByteArray file = readFile(DogRecord::path());
    QCOMPARE(file.size(), 2 * kSize);
    const RecordLayout &layout = DogRecord::layout();
    // Every field before File01 lies in the first `edits` bytes of a record; those bytes must
    // match between the original and the copy.
    const int edits = layout.offset(DogRecord::File01);
    QCOMPARE(file.mid(kSize, edits), file.left(edits)); // the same 54 texts
    // From File01 to the last field, the original still holds the sample lengths and the copy
    // holds zero-length fields.
    for (int f = DogRecord::File01; f < DogRecord::FieldCount; ++f) {
        QCOMPARE(int(file.at(layout.offset(f))), sample(f).size()); // the first keeps its slots
        QCOMPARE(int(file.at(kSize + layout.offset(f))), 0); // the copy has none
    }
}

void TestCani::duplicateOfNewRecordRefused()
{
    fillHeader(*m_window);
    // Duplicating before the record was ever saved is refused with a warning; the typed name stays
    // and no archive file appears.
    m_window->cmdDuplica->click();
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(),
        QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che questa \u00E8 "
                       "stata inserita in archivio."));
    QCOMPARE(m_window->txtNome->text(), QStringLiteral("Briciola"));
    QVERIFY(!QFileInfo::exists(DogRecord::path())); // the dog duplicate never opens the archive
}

void TestCani::tabButtonsShowOnePanel()
{
    TfrmCani &w = *m_window;
    // Pairs each tab button with its panel, in the order of the Tab values; firsts holds the
    // control each panel puts focus on.
    const QList<QPair<QPushButton *, QWidget *>> tabs = { { w.btnPsicosomatica, w.panPsicosomatica },
        { w.btnAlbero, w.panAlbero }, { w.btnSanitaria, w.panSanitaria }, { w.btnDocumenti, w.panDocumenti } };
    QWidget *firsts[] = { w.txtMantello, w.txtProprietario, w.txtVaccinazioni, w.btnCartella };
    // At opening the first panel is in front.
    QVERIFY(w.panPsicosomatica->isVisible());
    QVERIFY(!w.btnPsicosomatica->isEnabled());
    // Clicks the tabs in the order 1, 2, 3 and then back to 0, so switching back to the first
    // panel is covered too. After each click exactly one panel is visible, its own button is
    // disabled, and the other three buttons are enabled.
    for (int i : { 1, 2, 3, 0 }) {
        QTest::mouseClick(tabs.at(i).first, Qt::LeftButton);
        for (int j = 0; j < 4; ++j) {
            QCOMPARE(tabs.at(j).second->isVisible(), i == j);
            QCOMPARE(tabs.at(j).first->isEnabled(), i != j);
        }
        QCOMPARE(QApplication::focusWidget(), firsts[i]);
    }
}

void TestCani::enterFromBreedFollowsVisibleTab_data()
{
    QTest::addColumn<Tab>("tab");
    QTest::addColumn<QString>("next");
    // The row name is the tab's title; the second column is the object name of the first control
    // on that panel.
    QTest::newRow("Dati psicosomatici") << Tab::Psicosomatica << "txtMantello";
    QTest::newRow("Albero genealogico") << Tab::Albero << "txtProprietario";
    QTest::newRow("Situazione sanitaria") << Tab::Sanitaria << "txtVaccinazioni";
    QTest::newRow("Documenti e costi") << Tab::Documenti << "btnCartella";
}

void TestCani::enterFromBreedFollowsVisibleTab()
{
    QFETCH(Tab, tab);
    QFETCH(QString, next);
    TfrmCani &w = *m_window;
    w.showTab(tab);
    w.txtRazza->setFocus();
    // Enter in the breed field skips to the first control of whichever panel is in front, not a
    // fixed field.
    QTest::keyClick(w.txtRazza, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    // The last field of the panel goes back to the name.
    const QHash<Tab, QLineEdit *> last = { { Tab::Psicosomatica, w.txtNote }, { Tab::Albero, w.txtIscrizioni },
        { Tab::Sanitaria, w.txtAlimentazione } };
    // QHash::value gives nullptr for the documents panel, which has no entry, so the wrap-back
    // check runs for only three rows.
    if (QLineEdit *end = last.value(tab)) {
        end->setFocus();
        QTest::keyClick(end, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.txtNome);
    }
}

void TestCani::browsingKeepsVisibleTab()
{
    RecordBuffer r(DogRecord::layout());
    r.clear();
    r.setText(DogRecord::Nome, QStringLiteral("Fido"));
    r.setText(DogRecord::Vaccinazioni, QStringLiteral("Rabbia 2024"));
    // A one-record archive whose health field is set, so the test can see that loading fills the
    // panel in front.
    writeFile(DogRecord::path(), r.bytes());
    TfrmCani &w = *m_window;
    w.showTab(Tab::Sanitaria);
    // Going to the last record, which is the only one, loads position 1 and leaves the health
    // panel in front instead of resetting to the first one.
    w.cmdUltimo->click();
    QCOMPARE(w.visibleTab(), Tab::Sanitaria);
    QCOMPARE(w.txtVaccinazioni->text(), QStringLiteral("Rabbia 2024"));
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));
}

void TestCani::upperCasing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row gives the control, the keys typed and the text expected. The sex, birth date and
    // fiscal code fields are upper-cased, and the fiscal code also drops a trailing blank:
    // "rssmra80 " shows as "RSSMRA80".
    QTest::newRow("sex") << "txtSesso"
                         << "m"
                         << "M";
    QTest::newRow("birth date in words") << "txtDataNasc"
                                         << "ieri"
                                         << "IERI";
    QTest::newRow("fiscal code, trailing blank gone") << "txtCodFisc"
                                                      << "rssmra80 "
                                                      << "RSSMRA80";
    QTest::newRow("other fields keep their case") << "txtRazza"
                                                  << "bassotto"
                                                  << "bassotto";
}

void TestCani::upperCasing()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfrmCani &w = *m_window;
    if (control == QLatin1String("txtCodFisc"))
        w.showTab(Tab::Albero);
    auto *e = w.findChild<QLineEdit *>(control);
    e->setFocus();
    // Typed key by key through QTest, so the editor's handling of each key runs, not just setText.
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), shown);
}

void TestCani::ownerPickerFillsOwnerFields()
{
    TfrmCani &w = *m_window;
    fillHeader(w);
    w.txtNote->setText(QStringLiteral("nota"));
    // Builds an owner record with four fields that are copied to the editor, plus a note that must
    // not be copied.
    RecordBuffer owner(OwnerRecord::layout());
    owner.clear();
    owner.setText(OwnerRecord::Cliente, QStringLiteral("Rossi Mario"));
    owner.setText(OwnerRecord::Recapito, QStringLiteral("333 1234567"));
    owner.setText(OwnerRecord::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    owner.setText(OwnerRecord::ComuneRes, QStringLiteral("Roma"));
    owner.setText(OwnerRecord::Note, QStringLiteral("non per il cane"));
    // Delivers the owner bytes as if they came from the owner picker, addressed to "cani" with 7
    // as the last argument.
    OwnerDelivery::deliver(QStringLiteral("cani"), owner.bytes(), 7);
    QCOMPARE(w.txtProprietario->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(w.txtRecapito->text(), QStringLiteral("333 1234567"));
    QCOMPARE(w.txtCodFisc->text(), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(w.txtComuneRes->text(), QStringLiteral("Roma"));
    // Nothing else of the editor changes.
    QCOMPARE(w.txtNote->text(), QStringLiteral("nota"));
    QCOMPARE(w.txtNome->text(), QStringLiteral("Briciola"));
    QVERIFY(w.lblPosizione->text().isEmpty());
}

void TestCani::linkedFolderCreatedAndOpened()
{
    QList<QUrl> opened;
    // Captures every URL the editor asks to open, so nothing is really launched and the calls can
    // be counted.
    TMisc::setOpener([&opened](const QUrl &url) { opened.append(url); });
    RecordBuffer r(DogRecord::layout());
    r.clear();
    r.setText(DogRecord::Nome, QStringLiteral("Fido"));
    QByteArray five;
    for (int i = 0; i < 5; ++i)
        five += r.bytes();
    writeFile(DogRecord::path(), five);
    TfrmCani &w = *m_window;
    // Five identical records; going to the last one gives position 5, from which the linked
    // folder's name Cane_5 is derived.
    w.cmdUltimo->click();
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("5"));
    const QString folder = m_folder->file(QStringLiteral("Cartelle_Abbinate/Cane_5"));
    w.showTab(Tab::Documenti);
    // The first click creates the folder and opens it; the second finds it already there and opens
    // the same URL again, with no message box either time.
    w.btnCartella->click();
    QVERIFY(QFileInfo(folder).isDir());
    w.btnCartella->click();
    QCOMPARE(opened.size(), 2);
    // Compares canonical paths, so any symbolic link in the temporary folder's path does not make
    // equal folders look different.
    QCOMPARE(QFileInfo(opened.at(0).toLocalFile()).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
    QCOMPARE(opened.at(1), opened.at(0));
    QCOMPARE(m_boxes->count(), 0);
}

void TestCani::linkedFolderRefusedForNewRecord()
{
    int opened = 0;
    TMisc::setOpener([&opened](const QUrl &) { ++opened; });
    fillHeader(*m_window);
    // Called directly rather than through btnCartella, whose panel is not shown here; an unsaved
    // record gets a warning, nothing is opened and no parent folder is created.
    m_window->linkedFolderCommand();
    QCOMPARE(m_boxes->lastKind(), Kind::Warning);
    QCOMPARE(m_boxes->lastText(),
        QStringLiteral("Attenzione: l'abbinamento della cartella al cane pu\u00F2 avvenire soltanto dopo che la scheda "
                       "\u00E8 stata inserita in archivio."));
    QCOMPARE(opened, 0);
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Cartelle_Abbinate"))));
}

void TestCani::damagedArchiveGivesAccessMessage_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "cmdSalva";
    QTest::newRow("first") << "cmdPrimo";
    QTest::newRow("last") << "cmdUltimo";
}

void TestCani::damagedArchiveGivesAccessMessage()
{
    QFETCH(QString, command);
    // Creating a directory where the archive file belongs makes every archive access fail.
    QVERIFY(QDir().mkpath(DogRecord::path())); // a folder where the archive should be
    TfrmCani &w = *m_window;
    fillHeader(w);
    // Save, first and last each give exactly one error box with the shared access message, and
    // they leave the typed name and the empty position in place.
    w.findChild<QPushButton *>(command)->click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Error);
    QCOMPARE(m_boxes->lastText(), kArchiveAccessMessage);
    QVERIFY(w.lblPosizione->text().isEmpty());
    QCOMPARE(w.txtNome->text(), QStringLiteral("Briciola"));
}

void TestCani::saveRefusedKeepsTheTyping_data()
{
    QTest::addColumn<QString>("obstacle"); // "lock": another workstation holds the archive
    QTest::addColumn<bool>("stored"); // the record shown is stored (an overwrite), else new (an append)
    QTest::newRow("archive in use, new record") << "lock" << false;
    QTest::newRow("archive in use, stored record") << "lock" << true;
    QTest::newRow("folder at the journal's place") << "folder" << true;
    QTest::newRow("fifo at the journal's place") << "fifo" << true;
    QTest::newRow("link to /dev/null at the journal's place") << "/dev/null" << true;
}

void TestCani::saveRefusedKeepsTheTyping()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, stored);
    TfrmCani &w = *m_window;
    const QString path = DogRecord::path();
    const QString journal = RecordJournal::pathFor(path);
    fillHeader(w);
    // A stored record is saved first, so the refused save would be an overwrite. Otherwise an
    // empty archive file is created, so the refused save would be an append and the later one
    // lands at position 1.
    if (stored)
        w.cmdSalva->click();
    else
        writeFile(path, QByteArray());
    const QString position = w.lblPosizione->text();
    QCOMPARE(position, stored ? QStringLiteral("1") : QString());
    // Snapshot of the archive bytes, used to prove that the refused save writes nothing.
    const QByteArray before = readFile(path);
    w.txtRazza->clear();
    QTest::keyClicks(w.txtRazza, "Volpino");

    std::unique_ptr<LockHolder> holder;
    if (obstacle == "lock") {
        // A 300 ms wait limit makes the editor give up on the held lock quickly; cleanup restores
        // the default.
        FileLock::setWaitLimit(std::chrono::milliseconds(300));
        holder = std::make_unique<LockHolder>(path);
        QVERIFY(holder->holding());
    } else {
        // Puts a folder, a FIFO or a link to /dev/null where the journal file goes.
        QVERIFY(makeSpecial(obstacle, journal));
    }
    m_boxes->clear();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(w.cmdSalva, Qt::LeftButton);
    // The refused save must return within 3 seconds, whatever the obstacle, instead of waiting on
    // the lock or the special file.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->lastKind(), Kind::Error);
    // A lock gives the busy message; a journal obstacle gives an error that names the journal file
    // in quotes.
    if (obstacle == "lock")
        QCOMPARE(m_boxes->lastText(), kArchiveBusyMessage);
    else
        QVERIFY2(m_boxes->lastText().contains(QStringLiteral("\"Anagrafica_Cani.pro.jnl\"")),
            qPrintable(m_boxes->lastText()));
    // Nothing written; the window keeps what was typed and its position.
    QCOMPARE(readFile(path), before);
    QCOMPARE(w.lblPosizione->text(), position);
    QCOMPARE(w.txtNome->text(), QStringLiteral("Briciola"));
    QCOMPARE(w.txtRazza->text(), QStringLiteral("Volpino"));

    // With the way free, the same Save stores what was typed.
    if (holder)
        holder.reset();
    else
        QVERIFY(QFile::remove(journal) || QDir().rmdir(journal));
    m_boxes->clear();
    QTest::mouseClick(w.cmdSalva, Qt::LeftButton);
    // The same click now succeeds, as an overwrite for a stored record or as an append for a new
    // one. Both end at position 1 with a single 10857-byte record holding the typed breed.
    QCOMPARE(m_boxes->lastText(), stored ? ArchiveEditor::kOverwritten : ArchiveEditor::kAppended);
    QCOMPARE(w.lblPosizione->text(), QStringLiteral("1"));
    const QByteArray file = readFile(path);
    QCOMPARE(file.size(), kSize);
    QCOMPARE(file.mid(DogRecord::layout().offset(DogRecord::Razza), 8), QByteArray("\x07Volpino"));
}

void TestCani::showingAgainStartsEmpty()
{
    RecordBuffer r(DogRecord::layout());
    r.clear();
    r.setText(DogRecord::Nome, QStringLiteral("Fido"));
    writeFile(DogRecord::path(), r.bytes());
    TfrmCani &w = *m_window;
    // Loads the stored record and moves to the family-tree panel, so there is state for the reshow
    // to clear.
    w.cmdPrimo->click();
    w.showTab(Tab::Albero);
    // Hiding and showing again must empty the fields and the position and put the first panel back
    // in front.
    w.hide();
    w.show();
    QVERIFY(w.txtNome->text().isEmpty());
    QVERIFY(w.lblPosizione->text().isEmpty());
    QCOMPARE(w.visibleTab(), Tab::Psicosomatica);
}

void TestCani::closeReturnsToStartMenu()
{
    QWidget menu;
    // A stack widget acts as the start menu; closing the editor must hide it and show the menu.
    WindowKit::setStartMenu(&menu);
    m_window->cmdEsci->click();
    QVERIFY(menu.isVisible());
    QVERIFY(!m_window->isVisible());
    // Cleared again because the menu is destroyed at the end of this function.
    WindowKit::setStartMenu(nullptr);
}

void TestCani::everyCommandIsOn()
{
    TfrmCani &w = *m_window;
    // All these commands are enabled on an empty, unsaved editor; QVERIFY2 names any button that
    // is not.
    for (QPushButton *b : { w.cmdAnteprima, w.cmdStampa, w.cmdEsporta, w.btnCosti, w.cmdNuovo, w.cmdDuplica, w.cmdSalva,
             w.cmdTrova, w.cmdFile, w.cmdGuida, w.cmdEsci })
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

void TestCani::commandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fiscalCode");
    QTest::addColumn<QString>("window");
    // The fiscal code column selects the checker: the 16-character code opens TfrmCodFisc, while
    // the 11 digits open TfrmPartitaIva, and each shows the code it was given.
    QTest::addColumn<QString>("shown"); // the caller mode, the title or the checker's text
    QTest::newRow("attachments") << "cmdFile"
                                 << ""
                                 << "TfrmAllegaCartella"
                                 << "cani|Libretto.pdf";
    QTest::newRow("help") << "cmdGuida"
                          << ""
                          << "TfrmGuida"
                          << "App Anagrafica Cani";
    QTest::newRow("dog search") << "cmdTrova"
                                << ""
                                << "TfrmTrovaCani"
                                << "cani";
    QTest::newRow("owner picker") << "btnCarta"
                                  << ""
                                  << "TfrmTrovaClienti"
                                  << "cani";
    QTest::newRow("fiscal-code checker") << "btnCodFisc"
                                         << "RSSMRA80A01H501U"
                                         << "TfrmCodFisc"
                                         << "RSSMRA80A01H501U";
    QTest::newRow("digits: VAT-number checker") << "btnCodFisc"
                                                << "01234567890"
                                                << "TfrmPartitaIva"
                                                << "01234567890";
    QTest::newRow("rich-text sheet") << "cmdAnteprima"
                                     << ""
                                     << "TfrmCreaRTF"
                                     << "cani";
    QTest::newRow("sheet print") << "cmdStampa"
                                 << ""
                                 << "TfrmStampaCane"
                                 << "";
    QTest::newRow("export") << "cmdEsporta"
                            << ""
                            << "TfrmExpCani"
                            << "";
    QTest::newRow("zoom") << "btnZoomFoto"
                          << ""
                          << "TfrmZoom"
                          << "";
}

void TestCani::commandsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(QString, fiscalCode);
    QFETCH(QString, window);
    QFETCH(QString, shown);
    TfrmCani &w = *m_window;
    // The zoom row shows the first panel; every other row shows the family-tree panel, where the
    // fiscal code field lives.
    w.showTab(button == QLatin1String("btnZoomFoto") ? Tab::Psicosomatica : Tab::Albero);
    w.txtCodFisc->setText(fiscalCode);
    // An attachment name in the first slot, which the attachments dialog must show after the
    // "cani" caller mode.
    w.lblFile01->setText(QStringLiteral("Libretto.pdf"));
    QString opened, seen;
    QWidget *owner = nullptr;
    // Runs when the next modal dialog opens. It records the class name, the parent and the first
    // text it finds: the attachments dialog's mode and file joined by '|', the help title, a
    // lblMemory label, or else the first line edit. It then rejects the dialog so the click
    // returns.
    onNextModal([&](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        owner = modal->parentWidget();
        if (auto *d = qobject_cast<TfrmAllegaCartella *>(modal))
            seen = d->lblMemory->text() + QLatin1Char('|') + d->txtFile01->text();
        else if (auto *g = qobject_cast<TfrmGuida *>(modal))
            seen = g->lblTitolo->text();
        else if (auto *memory = modal->findChild<QLabel *>(QStringLiteral("lblMemory")))
            seen = memory->text();
        else if (auto *edit = modal->findChild<QLineEdit *>())
            seen = edit->text();
        qobject_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(opened, window);
    QCOMPARE(seen, shown);
    // The dialog's parent must belong to the editor window; a dialog with no parent gives nullptr
    // and fails this check.
    QCOMPARE(owner ? owner->window() : nullptr, static_cast<QWidget *>(&w));
    QCOMPARE(m_boxes->count(), 0);
}

void TestCani::zoomShowsPhotoAndClickCloses()
{
    // For a 1920×1080 screen the picture area is 1860×990, that is 60 pixels narrower and 90
    // pixels lower.
    QCOMPARE(TfrmZoom::pictureArea(QSize(1920, 1080)), QSize(1860, 990));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    m_window->imgFoto->setImage(photo);
    bool closedByClick = false;
    QSize area;
    onNextModal([&](QWidget *modal) {
        auto *zoom = qobject_cast<TfrmZoom *>(modal);
        QVERIFY(zoom);
        QCOMPARE(zoom->windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        QCOMPARE(zoom->imgFoto->image(), photo);
        area = zoom->imgFoto->size();
        // A click on the zoomed photo must close the dialog; if it does not, reject() ends the
        // modal loop so the test can return and fail on closedByClick.
        QTest::mouseClick(zoom->imgFoto, Qt::LeftButton);
        closedByClick = !zoom->isVisible();
        if (!closedByClick)
            zoom->reject();
    });
    m_window->btnZoomFoto->click();
    QVERIFY(closedByClick);
    // The photo area matches pictureArea for the size of the screen the editor is on.
    QCOMPARE(area, TfrmZoom::pictureArea(m_window->screen()->size()));
}

void TestCani::hintLine_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("sentence");
    // Each row pairs a control with the sentence the hint line shows while the mouse moves over
    // it.
    QTest::newRow("new") << "cmdNuovo"
                         << "Prepara la schermata per l'inserimento di una nuova scheda.";
    QTest::newRow("tab") << "btnDocumenti"
                         << "Visualizza la sezione relativa ai documenti e costi.";
    QTest::newRow("owner picker") << "btnCarta"
                                  << "Importa i dati dall'archivio anagrafico dei proprietari.";
    QTest::newRow("load photo") << "btnCaricaFoto"
                                << "Carica una foto esistente.";
    QTest::newRow("linked folder") << "btnCartella"
                                   << "Apri la cartella abbinata al cane per aggiungere o rimuovere documenti.";
}

void TestCani::hintLine()
{
    QFETCH(QString, control);
    QFETCH(QString, sentence);
    TfrmCani &w = *m_window;
    // Before any mouse movement, the hint line shows the ready text.
    QCOMPARE(w.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Sends a synthetic mouse move at (5, 5) in the target's own coordinates, with the matching
    // global position, without moving the real cursor.
    auto move = [](QWidget *target) {
        const QPointF at(5, 5);
        QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    QWidget *command = w.findChild<QWidget *>(control);
    // Controls on the family-tree or documents panel are hidden until their panel is in front, so
    // that panel is shown first.
    if (command->parentWidget() == w.panAlbero)
        w.showTab(Tab::Albero);
    else if (command->parentWidget() == w.panDocumenti)
        w.showTab(Tab::Documenti);
    move(command);
    QCOMPARE(w.panInfo->text(), sentence);
    // The panel in front and the window's panel clear it.
    QWidget *panel = w.panPsicosomatica->isVisible() ? w.panPsicosomatica
        : w.panAlbero->isVisible()                   ? w.panAlbero
                                                     : w.panDocumenti;
    // Moving from the control onto the panel in front, and separately onto the window's container,
    // must each empty the hint line.
    for (QWidget *background : { panel, static_cast<QWidget *>(w.panContainer) }) {
        move(command);
        move(background);
        QVERIFY(w.panInfo->text().isEmpty());
    }
}

// Generates main(), which creates the application object the windows need and runs the private
// slots in declaration order.
QTEST_MAIN(TestCani)
#include "tst_cani.moc"
