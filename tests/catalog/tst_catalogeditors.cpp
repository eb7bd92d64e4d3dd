// The services editor and the boxes editor, one behaviour at a time, each
// checked on both windows: saving (append, overwrite, every field at its
// offset, the flag), the price normalised by a save, the mandatory fields in
// their order, a flag that is neither yes nor no, the box number's filter,
// damaged archives, the attachments and help commands, and closing.

#include "app/core/HelpText.h"
#include "app/dialogs/AllegaCartella.h"
#include "app/dialogs/Guida.h"
#include "catalog/Box_Cani.h"
#include "catalog/Listino_Prezzi.h"
#include "catalog/core/BoxRecord.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "common/ui/Application.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "tests/support/FixtureData.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace TestSupport;
using Kind = MessageBoxes::Kind;

namespace
{

// What differs between the two editors, as the tests need it.
struct Twin {
    // Layout of one archive record: its byte size, the offset, name and capacity of each field,
    // and a field's index by name.
    QString format; // fixture folder
    const RecordLayout *layout;
    // Returns the archive file path that saves write to and that the tests read, plant or damage.
    QString (*path)();
    // Index of the field shown by the check box chkFlag.
    int flagField;
    int priceField;
    // The key field: the first edit in the window, typed into and changed by the save tests.
    int firstField;
    // Kept parallel to mandatoryFields: warning i is the one the editor must show when field i is
    // the first blank one.
    QStringList mandatoryWarnings;
    QList<int> mandatoryFields;
    // Topic whose title and text the help viewer must show.
    HelpTopic help;
    // Text the attachments dialog must show in its lblMemory label for this editor.
    QString attachmentMode;
    // Name under which open() registers the window in WindowRegistry.
    QString globalName;
};

// Built once on the first call, so the returned reference stays valid across rows; any name other
// than "services" yields the boxes table.
const Twin &twin(const QString &which)
{
    static const Twin services {
        "services",
        &ServiceRecord::layout(),
        &ServiceRecord::path,
        ServiceRecord::NonErogabile,
        ServiceRecord::Prezzo,
        ServiceRecord::Codice,
        {
            QString::fromUtf8(
                "Attenzione: per salvare la scheda è necessario indicare il codice del servizio erogato."),
            QString::fromUtf8(
                "Attenzione: per salvare la scheda è necessario indicare la descrizione del servizio erogato."),
            QString::fromUtf8(
                "Attenzione: per salvare la scheda è necessario indicare il prezzo del servizio erogato."),
            QString::fromUtf8(
                "Attenzione: per salvare la scheda è necessario indicare la tipologia del servizio erogato."),
        },
        { ServiceRecord::Codice, ServiceRecord::Descrizione, ServiceRecord::Prezzo, ServiceRecord::Tipologia },
        HelpTopic::PriceList,
        "listino_prezzi",
        WindowNames::frmListino_Prezzi,
    };
    static const Twin boxes {
        "boxes",
        &BoxRecord::layout(),
        &BoxRecord::path,
        BoxRecord::NonPrenotabile,
        BoxRecord::Prezzo,
        BoxRecord::Box,
        {
            QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il numero del box."),
            QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare le dimensioni del box."),
            QString::fromUtf8(
                "Attenzione: per salvare la scheda è necessario indicare la capacità ospitativa del box."),
            QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il prezzo del box."),
        },
        { BoxRecord::Box, BoxRecord::Dimensioni, BoxRecord::Capacita, BoxRecord::Prezzo },
        HelpTopic::Boxes,
        "box_cani",
        WindowNames::frmBox_Cani,
    };
    return which == QLatin1String("services") ? services : boxes;
}

// The form a text field takes in the archive: one length byte, then the Cp1252 bytes. For example
// "K10" gives four bytes, a length byte of 3 and then K, 1, 0. The tests' texts are short enough
// for the length to fit in the single byte.
QByteArray stored(const QString &text)
{
    const QByteArray bytes = Cp1252::encode(text);
    return char(bytes.size()) + bytes;
}

// The reference archive of whole records kept in this editor's fixture folder.
QByteArray golden(const Twin &t)
{
    return FixtureData::bytes(FixtureData::file(t.format, QStringLiteral("golden")));
}

} // namespace

// Each test calls open() for a fresh folder and a shown editor, and cleanup() tears both down
// after every row.
class TestCatalogEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // Data functions that call both() run their test once per editor, with the row's name in the
    // "which" column.
    void saveAppendsThenOverwrites_data() { both(); }
    void saveAppendsThenOverwrites();
    void saveNormalisesThePrice_data();
    void saveNormalisesThePrice();
    void saveRefusesWhatTypingRefuses_data();
    void saveRefusesWhatTypingRefuses();
    void mandatoryFieldsInOrder_data() { both(); }
    void mandatoryFieldsInOrder();
    void flagNeitherYesNorNoLeavesCheckBox_data() { both(); }
    void flagNeitherYesNorNoLeavesCheckBox();
    void boxNumberRefusesFileNameCharacters_data();
    void boxNumberRefusesFileNameCharacters();
    void boxNumberRefusesPaste_data();
    void boxNumberRefusesPaste();
    void enterWalksTheTenEditsInACircle_data() { both(); }
    void enterWalksTheTenEditsInACircle();
    void unusableArchiveKeepsEveryByte_data();
    void unusableArchiveKeepsEveryByte();
    void tornArchiveKeepsItsWholeRecords_data() { both(); }
    void tornArchiveKeepsItsWholeRecords();
    void attachmentsAndHelp_data() { both(); }
    void attachmentsAndHelp();
    void showStartsANewRecordAndCloseReturnsToStartMenu_data() { both(); }
    void showStartsANewRecordAndCloseReturnsToStartMenu();
    void duplicateKeepsValuesWithoutAttachments_data() { both(); }
    void duplicateKeepsValuesWithoutAttachments();
    void hintLineFollowsTheMouse_data();
    void hintLineFollowsTheMouse();

private:
    static void both()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("services") << QStringLiteral("services");
        QTest::newRow("boxes") << QStringLiteral("boxes");
    }
    // A fresh program folder and the editor named by the row, shown.
    TCatalogEditor *open(const QString &which);
    // Null for a layout field that has no edit; the save test skips such fields.
    QLineEdit *edit(int field) const { return m_window->edit(field); }
    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Declared before m_window, so on destruction the window goes first and its folder after it,
    // the same order cleanup() uses.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TCatalogEditor> m_window;
};

void TestCatalogEditors::initTestCase()
{
    // Runs once, before the first row of any test.
    KennoraApplication::installFontSubstitutions();
}

TCatalogEditor *TestCatalogEditors::open(const QString &which)
{
    // Every open replaces the previous folder, so no row sees archives written by an earlier one.
    m_folder = std::make_unique<TempProgramFolder>();
    if (which == QLatin1String("services")) {
        auto *w = new TfrmListino_Prezzi;
        // The global form pointer is set as well as the owning pointer; cleanup() sets it back to
        // null after the window is destroyed.
        frmListino_Prezzi = w;
        m_window.reset(w);
    } else {
        auto *w = new TfrmBox_Cani;
        frmBox_Cani = w;
        m_window.reset(w);
    }
    WindowRegistry::set(twin(which).globalName, m_window.get());
    m_window->show();
    m_window->activateWindow();
    // Only warns: a window that never became active shows up later as a failed focus comparison.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the editor did not become active");
    return m_window.get();
}

void TestCatalogEditors::cleanup()
{
    // The registry is cleared before the window is destroyed, and the folder is removed only after
    // the window is gone.
    WindowRegistry::clear();
    m_window.reset();
    frmListino_Prezzi = nullptr;
    frmBox_Cani = nullptr;
    m_folder.reset();
}

// The archive starts as the golden records, so count is the number already there. If the golden
// file held three records, the new record would be appended as number 4 and would fill the bytes
// from three record sizes onward.
void TestCatalogEditors::saveAppendsThenOverwrites()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    const RecordLayout &layout = *t.layout;
    const int size = layout.size();
    // Pins each editor's record size, so a changed layout fails here before any offset check runs.
    QCOMPARE(size, which == QLatin1String("services") ? 2754 : 2924);
    const QByteArray before = golden(t);
    const qint64 count = before.size() / size;
    writeFile(t.path(), before);
    MessageRecorder boxes;

    // Every edit gets its own text; the first one is typed.
    QHash<int, QString> values;
    // The price gets "35,50", already in the form a save keeps, so its stored bytes equal the
    // text. Every other edit gets its field name, an accented letter and its index, so each
    // field's text is unique and checks both the Cp1252 encoding and the offset.
    for (int field = 0; field < layout.fieldCount(); ++field) {
        if (!edit(field))
            continue;
        values[field] = field == t.priceField ? QStringLiteral("35,50")
                                              : QString::fromUtf8("%1 è %2").arg(layout.name(field)).arg(field);
    }
    // The first edit is typed key by key to go through its typing rules; the rest are set
    // directly.
    w->edits().first()->setFocus();
    QTest::keyClicks(w->edits().first(), QStringLiteral("K9"));
    values[t.firstField] = QStringLiteral("K9");
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key() != t.firstField)
            edit(it.key())->setText(it.value());
    // A new record shows the flag unticked, so one click ticks it.
    QTest::mouseClick(w->chkFlag, Qt::LeftButton);
    QVERIFY(w->chkFlag->isChecked());

    // The first save of an unsaved record appends, reports insertion and shows the new position.
    press(w->cmdSalva);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), Kind::Information);
    QCOMPARE(boxes.lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(w->lblPosizione->text(), QString::number(count + 1));
    QByteArray file = readFile(t.path());
    QCOMPARE(file.size(), before.size() + size);
    // The records already in the archive must be left byte for byte.
    QCOMPARE(file.left(before.size()), before);
    QByteArray record = file.mid(before.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QByteArray want = stored(it.value());
        // A failure names the field whose bytes are wrong.
        QVERIFY2(record.mid(layout.offset(it.key()), want.size()) == want, qPrintable(layout.name(it.key())));
    }
    // The stored bytes of a ticked flag.
    QCOMPARE(record.mid(layout.offset(t.flagField), 3), QByteArray("\x02\x53\xEC"));
    // No attachment was set, so each attachment and description slot starts with a zero length
    // byte.
    for (const char *slot : { "File01", "File02", "File03", "Desc01", "Desc02", "Desc03" })
        QCOMPARE(record.at(layout.offset(layout.indexOf(QString::fromLatin1(slot)))), '\0');

    // The second save overwrites the same record, and the file keeps its size.
    edit(t.firstField)->setText(QStringLiteral("K10"));
    // The second click unticks the flag, and the save must store that too.
    QTest::mouseClick(w->chkFlag, Qt::LeftButton);
    press(w->cmdSalva);
    // A record that has a position is saved in place, with the overwrite message and no new
    // record.
    QCOMPARE(boxes.lastText(), QString("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(w->lblPosizione->text(), QString::number(count + 1));
    file = readFile(t.path());
    QCOMPARE(file.size(), before.size() + size);
    QCOMPARE(file.left(before.size()), before);
    record = file.mid(before.size());
    QCOMPARE(record.mid(layout.offset(t.firstField), 4), stored("K10"));
    QCOMPARE(record.mid(layout.offset(t.flagField), 3), QByteArray("\x02No"));
}

// Each editor gets two rows: a price with one decimal and a whole price, each paired with the
// two-decimal text the save must keep.
void TestCatalogEditors::saveNormalisesThePrice_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    for (const char *which : { "services", "boxes" }) {
        QTest::addRow("%s: 12,5", which) << which << "12,5"
                                         << "12,50";
        QTest::addRow("%s: 12", which) << which << "12"
                                       << "12,00";
    }
}

// The other mandatory fields get "x", so only the price decides the outcome. No archive exists
// beforehand, so the file after the save holds exactly one record.
void TestCatalogEditors::saveNormalisesThePrice()
{
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    MessageRecorder boxes;
    for (int field : t.mandatoryFields)
        if (field != t.priceField)
            edit(field)->setText(QStringLiteral("x"));
    // Typed while the price edit keeps the focus: the save normalises it.
    w->txtPrezzo->setFocus();
    w->txtPrezzo->clear();
    QTest::keyClicks(w->txtPrezzo, typed);
    QCOMPARE(w->txtPrezzo->text(), typed);
    // Calls the editor's save directly, with no button click.
    w->archiveEditor()->save();
    QCOMPARE(boxes.lastKind(), Kind::Information);
    QCOMPARE(w->txtPrezzo->text(), kept);
    const QByteArray record = readFile(t.path());
    QCOMPARE(record.size(), t.layout->size());
    // Compares the length byte and the text: "12,50" gives six bytes at the price offset.
    QCOMPARE(record.mid(t.layout->offset(t.priceField), kept.size() + 1), stored(kept));
}

// Empty warning means the row must save, and kept is the text the record must then hold.
void TestCatalogEditors::saveRefusesWhatTypingRefuses_data()
{
    // A text that the program (a load of an older archive, a picker) put into
    // an edit is saved only when its edit's typing rule would take it.
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning"); // empty: saved
    QTest::addColumn<QString>("kept"); // what the record holds when saved
    // The two warnings the refused rows expect: one for the price, one for the box number.
    const QString amount = ArchiveEditor::kAmountNotANumber;
    const QString box = BoxRecord::numberWarning();
    for (const char *which : { "services", "boxes" }) {
        const int price = twin(QLatin1String(which)).priceField;
        // Each price row below is refused except the last, which is trimmed and normalised to
        // "12,50".
        QTest::addRow("%s: price in exponent form with cents", which) << which << price << "1E20,00" << amount << "";
        QTest::addRow("%s: price in exponent form", which) << which << price << "1e5" << amount << "";
        QTest::addRow("%s: price with a point", which) << which << price << "12.50" << amount << "";
        QTest::addRow("%s: negative price", which) << which << price << "-3" << amount << "";
        QTest::addRow("%s: price with a currency sign", which) << which << price << u"€ 12"_qs << amount << "";
        QTest::addRow("%s: price with two commas", which) << which << price << "1,2,3" << amount << "";
        QTest::addRow("%s: a price typing takes", which) << which << price << " 12,5 "
                                                         << ""
                                                         << "12,50";
    }
    // Rows for the box number exist only for the boxes editor.
    QTest::newRow("boxes: up a folder") << "boxes" << int(BoxRecord::Box) << "../x" << box << "";
    QTest::newRow("boxes: dot dot") << "boxes" << int(BoxRecord::Box) << ".." << box << "";
    QTest::newRow("boxes: slash") << "boxes" << int(BoxRecord::Box) << "A/B" << box << "";
    QTest::newRow("boxes: backslash") << "boxes" << int(BoxRecord::Box) << "A\\B" << box << "";
    QTest::newRow("boxes: vertical bar") << "boxes" << int(BoxRecord::Box) << "A|B" << box << "";
    QTest::newRow("boxes: tab") << "boxes" << int(BoxRecord::Box) << "A\tB" << box << "";
    // Surrounding blanks are trimmed, while points, hyphens, inner blanks and accented letters are
    // kept.
    QTest::newRow("boxes: a number typing takes")
        << "boxes" << int(BoxRecord::Box) << u" B.1 - è "_qs << "" << u"B.1 - è"_qs;
}

// The first stored record is loaded, one edit gets the row's text, and the row decides whether the
// save is expected to write or to refuse.
void TestCatalogEditors::saveRefusesWhatTypingRefuses()
{
    QFETCH(QString, which);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(QString, kept);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    const QByteArray before = golden(t);
    writeFile(t.path(), before);
    MessageRecorder boxes;
    // A stored record on screen, one of its edits set by the program.
    press(w->cmdPrimo);
    const QString position = w->lblPosizione->text();
    QVERIFY(!position.isEmpty());
    edit(field)->setText(text);
    press(w->cmdSalva);
    QCOMPARE(boxes.count(), 1);
    if (warning.isEmpty()) {
        QCOMPARE(boxes.lastKind(), Kind::Information);
        const QByteArray after = readFile(t.path());
        QCOMPARE(after.size(), before.size());
        // The field's place in the file: the record's index times the record size, plus the field
        // offset. Position 1 with the price field gives just the price offset.
        const int at = (position.toInt() - 1) * t.layout->size() + t.layout->offset(field);
        QCOMPARE(after.mid(at, stored(kept).size()), stored(kept));
        return;
    }
    QCOMPARE(boxes.lastKind(), Kind::Warning);
    QCOMPARE(boxes.lastText(), warning);
    // A refusal puts the focus back in the refused edit, leaves its text as set, keeps the
    // position and writes nothing.
    QCOMPARE(QApplication::focusWidget(), edit(field));
    QCOMPARE(edit(field)->text(), text); // shown as it was, not normalised
    QCOMPARE(w->lblPosizione->text(), position);
    QCOMPARE(readFile(t.path()), before);
}

// For each i, the earlier fields hold "5", field i holds only blanks and the later ones are empty,
// so only the warning for field i may show. For boxes with i = 2, Box and Dimensioni are filled,
// Capacita is blank and Prezzo empty, and the capacity warning must appear.
void TestCatalogEditors::mandatoryFieldsInOrder()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    MessageRecorder boxes;
    for (int i = 0; i < t.mandatoryFields.size(); ++i) {
        // The fields before i filled, field i blank, the later ones empty.
        for (int j = 0; j < t.mandatoryFields.size(); ++j)
            edit(t.mandatoryFields.at(j))->setText(j < i ? QStringLiteral("5") : QString());
        // Blanks alone count as no value.
        edit(t.mandatoryFields.at(i))->setText(QStringLiteral("   "));
        boxes.clear();
        press(w->cmdSalva);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastKind(), Kind::Warning);
        QCOMPARE(boxes.lastText(), t.mandatoryWarnings.at(i));
        QCOMPARE(QApplication::focusWidget(), edit(t.mandatoryFields.at(i)));
        // No refused save may create the archive.
        QVERIFY(!QFileInfo::exists(t.path()));
    }
}

void TestCatalogEditors::flagNeitherYesNorNoLeavesCheckBox()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    // Record 0 holds "Si", record 1 an empty flag, record 2 "sì".
    writeFile(t.path(), FixtureData::bytes(FixtureData::file(t.format, QStringLiteral("badflag"))));
    // Before each load the check box is preset, and a flag that is neither yes nor no must leave
    // it unchanged and show no message.
    MessageRecorder boxes;
    w->chkFlag->setChecked(true);
    press(w->cmdPrimo);
    QCOMPARE(w->lblPosizione->text(), QString("1"));
    QVERIFY(w->chkFlag->isChecked());
    w->chkFlag->setChecked(false);
    press(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QString("2"));
    QVERIFY(!w->chkFlag->isChecked());
    w->chkFlag->setChecked(true);
    press(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QString("3"));
    QVERIFY(w->chkFlag->isChecked());
    QCOMPARE(boxes.count(), 0);

    // The golden records tick and untick it, whatever it showed before.
    writeFile(t.path(), golden(t));
    const QString flagName = t.layout->name(t.flagField);
    // For every golden record the box is preset to the opposite of its stored flag, so the load
    // must change it. Reading 0 navigates with "first" and each later one with "next", so the
    // readings must list the flag of records 0, 1, 2 and so on, in that order.
    for (const FixtureData::Reading &r : FixtureData::readings(t.format + QStringLiteral("/golden.tsv"))) {
        if (r.field != flagName)
            continue;
        const bool yes = r.text == QString::fromUtf8("S\u00EC");
        QVERIFY(yes || r.text == QLatin1String("No"));
        w->chkFlag->setChecked(!yes);
        press(r.record == 0 ? w->cmdPrimo : w->cmdAvanti);
        QCOMPARE(w->lblPosizione->text(), QString::number(r.record + 1));
        QCOMPARE(w->chkFlag->isChecked(), yes);
    }
}

// Typed characters against what the box number edit keeps. A dot right after a dot is refused, so
// "...." leaves "." and ".5.6..7" leaves ".5.6.7".
void TestCatalogEditors::boxNumberRefusesFileNameCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the ASCII eight") << "A\"*/:<>?\\1"
                                     << "A1";
    QTest::newRow("degree and the four letters") << u"2°ÇÑçñ"_qs << "2";
    QTest::newRow("vertical bar") << "3|4"
                                  << "34";
    QTest::newRow("accents, digits, blank, hyphen") << u"à è ù-09"_qs << u"à è ù-09"_qs;
    QTest::newRow("four dots") << "...."
                               << ".";
    QTest::newRow("dots apart pass, a pair does not") << ".5.6..7"
                                                      << ".5.6.7";
}

// Each character goes in as its own key event carrying that text, so the filter judges one
// character at a time.
void TestCatalogEditors::boxNumberRefusesFileNameCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    open(QStringLiteral("boxes"));
    QLineEdit *box = edit(BoxRecord::Box);
    box->setFocus();
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box->text(), shown);
    // Return moves the focus from the box number to the dimensions edit.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(BoxRecord::Dimensioni));
    // Backspace still edits.
    box->setFocus();
    // Puts the cursor at the end without selecting, so Backspace must remove exactly the last
    // character.
    box->end(false);
    const QString text = box->text();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), text.left(text.size() - 1));
}

// A clipboard text with any refused character or sequence is refused whole and leaves the edit
// empty; a plain name is pasted as it is.
void TestCatalogEditors::boxNumberRefusesPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("A/B") << "A/B"
                         << "";
    QTest::newRow("A\\B") << "A\\B"
                          << "";
    QTest::newRow("A|B") << "A|B"
                         << "";
    QTest::newRow("tab") << "A\tB"
                         << "";
    QTest::newRow("line feed") << "A\nB"
                               << "";
    QTest::newRow("four dots") << "...."
                               << "";
    QTest::newRow("dot dot inside") << "A..B"
                                    << "";
    QTest::newRow("a plain name") << u"Box 12-à"_qs << u"Box 12-à"_qs;
}

void TestCatalogEditors::boxNumberRefusesPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    open(QStringLiteral("boxes"));
    QLineEdit *box = edit(BoxRecord::Box);
    box->setFocus();
    QGuiApplication::clipboard()->setText(clipboard);
    // The keyboard paste and the paste() slot are both checked, the edit cleared in between.
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), shown);
    box->clear();
    box->paste();
    QCOMPARE(box->text(), shown);
}

// Return moves the focus to the next of the ten edits, and from the last, txtNote, back to the
// first.
void TestCatalogEditors::enterWalksTheTenEditsInACircle()
{
    QFETCH(QString, which);
    TCatalogEditor *w = open(which);
    const QList<QLineEdit *> edits = w->edits();
    QCOMPARE(edits.size(), 10);
    for (int i = 0; i < edits.size(); ++i) {
        edits.at(i)->setFocus();
        QTest::keyClick(edits.at(i), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edits.at((i + 1) % edits.size()));
    }
    QCOMPARE(edits.last(), w->txtNote);
    // The price takes digits and commas only; leaving it shows two decimals.
    w->txtPrezzo->setFocus();
    w->txtPrezzo->clear();
    // The letter and the point are dropped, leaving "12,5"; Return then leaves the edit and shows
    // "12,50".
    QTest::keyClicks(w->txtPrezzo, "1a2.,5");
    QCOMPARE(w->txtPrezzo->text(), QString("12,5"));
    QTest::keyClick(w->txtPrezzo, Qt::Key_Return);
    QCOMPARE(w->txtPrezzo->text(), QString("12,50"));
    QCOMPARE(w->txtPrezzo->alignment() & Qt::AlignRight, Qt::AlignRight);
}

// Three ways to make the archive unusable: a folder where the file should be, a program folder
// that cannot be written, and a link to a file in a folder that does not exist.
void TestCatalogEditors::unusableArchiveKeepsEveryByte_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("damage");
    for (const char *which : { "services", "boxes" }) {
        QTest::addRow("%s: folder in place of the file", which) << which << "folder";
        QTest::addRow("%s: read-only program folder", which) << which << "read-only";
        QTest::addRow("%s: link into a missing folder", which) << which << "link";
    }
}

void TestCatalogEditors::unusableArchiveKeepsEveryByte()
{
    QFETCH(QString, which);
    QFETCH(QString, damage);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    const QString folder = m_folder->path();
    if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(t.path()));
        writeFile(t.path() + QStringLiteral("/dentro.txt"), "kept");
    } else if (damage == QLatin1String("link")) {
        QVERIFY(QFile::link(folder + QStringLiteral("manca/archivio.pro"), t.path()));
    } else {
        // Leaves only read and search permission on the program folder. If a probe file can still
        // be written, the permissions do not bind this user, so they are restored and the row is
        // skipped.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + QStringLiteral("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not bind this user");
        }
    }
    MessageRecorder boxes;
    // Every mandatory field gets a value, so the save gets past its checks and reaches the
    // archive.
    for (int field : t.mandatoryFields)
        edit(field)->setText(QStringLiteral("7"));
    press(w->cmdSalva);
    press(w->cmdUltimo);
    press(w->cmdNuovo);
    // Permissions are restored before any comparison, so a failing row still leaves a folder that
    // can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(boxes.count(), 2); // save and last; new does not open the archive
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(boxes.kind(i), Kind::Error);
        QCOMPARE(boxes.text(i), kArchiveAccessMessage);
    }
    // Neither the save nor "last" may give the screen a position.
    QVERIFY(w->lblPosizione->text().isEmpty());
    if (damage == QLatin1String("folder")) {
        QVERIFY(QFileInfo(t.path()).isDir());
        QCOMPARE(readFile(t.path() + QStringLiteral("/dentro.txt")), QByteArray("kept"));
    } else {
        // For the link and the read-only folder, nothing may be created at the archive path, and
        // the missing folder the link points into must still be missing.
        QVERIFY(!QFileInfo::exists(t.path()));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("manca")));
    }
}

// The torn fixture is the golden file followed by part of a record.
void TestCatalogEditors::tornArchiveKeepsItsWholeRecords()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    const QByteArray torn = FixtureData::bytes(FixtureData::file(t.format, QStringLiteral("torn")));
    const QByteArray whole = golden(t);
    QVERIFY(torn.size() > whole.size() && torn.startsWith(whole));
    writeFile(t.path(), torn);
    MessageRecorder boxes;
    // The half record at the end is no record: "last" shows the last whole one.
    press(w->cmdUltimo);
    // The last whole record is the golden size divided by the record size.
    QCOMPARE(w->lblPosizione->text(), QString::number(whole.size() / t.layout->size()));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(readFile(t.path()), torn);
    // Browsing wrote nothing; saving the first record puts back its bytes
    // and leaves the rest of the file, the half record included, as it was.
    press(w->cmdPrimo);
    press(w->cmdSalva);
    QCOMPARE(boxes.lastKind(), Kind::Information);
    const QByteArray after = readFile(t.path());
    const int size = t.layout->size();
    QCOMPARE(after.size(), torn.size());
    // Everything after the first record, the partial record included, must come back byte for
    // byte.
    QCOMPARE(after.mid(size), torn.mid(size));
    const RecordLayout &layout = *t.layout;
    // Only the used part of each field is compared: its length byte plus that many bytes, capped
    // at the field's capacity. A length byte of 5 in a field of capacity 40 compares 6 bytes.
    for (int field = 0; field < layout.fieldCount(); ++field) {
        const int at = layout.offset(field);
        const int used = qMin(int(uchar(whole.at(at))), layout.capacity(field)) + 1;
        QVERIFY2(after.mid(at, used) == whole.mid(at, used), qPrintable(layout.name(field)));
    }
}

// The second attachment slot is preset; the dialog must show it, take a new description and hand
// it back to the editor on Apply.
void TestCatalogEditors::attachmentsAndHelp()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    MessageRecorder boxes;
    w->lblFile02->setText(QStringLiteral("Planimetria.pdf"));
    w->lblDesc02->setText(QStringLiteral("pianta"));
    bool seen = false;
    // Runs when the next modal window opens; seen proves that it ran.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmAllegaCartella *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->lblMemory->text(), t.attachmentMode);
        QCOMPARE(dialog->txtDesc02->text(), QString("pianta"));
        dialog->txtDesc02->setText(QStringLiteral("pianta nuova"));
        QTest::mouseClick(dialog->btnApplica, Qt::LeftButton);
        seen = true;
    });
    press(w->cmdFile);
    QVERIFY(seen);
    QCOMPARE(w->lblDesc02->text(), QString("pianta nuova"));

    seen = false;
    // The help viewer must show this editor's topic, and closing it must leave the editor shown.
    onNextModal([&](QWidget *modal) {
        auto *viewer = qobject_cast<TfrmGuida *>(modal);
        QVERIFY(viewer);
        QCOMPARE(viewer->lblTitolo->text(), HelpText::title(t.help));
        QCOMPARE(viewer->text(), HelpText::text(t.help));
        viewer->close();
        seen = true;
    });
    press(w->cmdGuida);
    QVERIFY(seen);
    QVERIFY(w->isVisible());
}

// Loads a stored record and sets an attachment, then checks that leaving returns to the start menu
// and that showing the editor again starts a blank new record.
void TestCatalogEditors::showStartsANewRecordAndCloseReturnsToStartMenu()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    writeFile(t.path(), golden(t));
    MessageRecorder boxes;
    press(w->cmdUltimo);
    QVERIFY(!w->lblPosizione->text().isEmpty());
    w->lblFile01->setText(QStringLiteral("x.pdf"));

    QWidget menu;
    WindowKit::setStartMenu(&menu);
    press(w->cmdEsci);
    QVERIFY(!w->isVisible());
    QVERIFY(menu.isVisible());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->lblPosizione->text().isEmpty());
    QVERIFY(w->lblFile01->text().isEmpty());
    // A new record shows a zero price in two-decimal form; every other edit is empty.
    QCOMPARE(w->txtPrezzo->text(), QString("0,00"));
    for (QLineEdit *e : w->edits())
        if (e != w->txtPrezzo)
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QVERIFY(!w->chkFlag->isChecked());
    // A close from the window manager goes the same way.
    menu.hide();
    w->close();
    // Cleared before the local menu goes out of scope.
    WindowKit::setStartMenu(nullptr);
    QVERIFY(!w->isVisible());
    QVERIFY(menu.isVisible());
}

// Duplicating turns the loaded record into an unsaved copy: the position and attachments are
// cleared, the field values and the flag kept, and saving it appends a new record.
void TestCatalogEditors::duplicateKeepsValuesWithoutAttachments()
{
    QFETCH(QString, which);
    const Twin &t = twin(which);
    TCatalogEditor *w = open(which);
    writeFile(t.path(), golden(t));
    MessageRecorder boxes;
    press(w->cmdPrimo);
    w->lblFile01->setText(QStringLiteral("a.pdf"));
    w->chkFlag->setChecked(true);
    const QString first = edit(t.firstField)->text();
    press(w->cmdDuplica);
    QVERIFY(w->lblPosizione->text().isEmpty());
    QVERIFY(w->lblFile01->text().isEmpty());
    QCOMPARE(edit(t.firstField)->text(), first);
    QVERIFY(w->chkFlag->isChecked());
    press(w->cmdSalva);
    const QByteArray file = readFile(t.path());
    QCOMPARE(file.size(), golden(t).size() + t.layout->size());
    // The appended copy's position is the new record count.
    QCOMPARE(w->lblPosizione->text(), QString::number(file.size() / t.layout->size()));
}

// The hint each editor shows while the mouse is over its flag check box.
void TestCatalogEditors::hintLineFollowsTheMouse_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("flagHint");
    QTest::newRow("services") << "services"
                              << QString::fromUtf8(
                                     "Spunta questa casella per indicare che attualmente il servizio non è erogabile.");
    QTest::newRow("boxes") << "boxes"
                           << QString::fromUtf8("Spunta questa casella per indicare che il box non è prenotabile.");
}

void TestCatalogEditors::hintLineFollowsTheMouse()
{
    QFETCH(QString, which);
    QFETCH(QString, flagHint);
    TCatalogEditor *w = open(which);
    QCOMPARE(w->panInfo->text(), QString("Pronto per archiviare una nuova scheda..."));
    // Sends a plain mouse move at a fixed point inside the widget; the hint line follows the
    // widget under the mouse.
    const auto move = [](QWidget *over) {
        const QPointF at(3, 3);
        QMouseEvent event(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &event);
    };
    move(w->chkFlag);
    QCOMPARE(w->panInfo->text(), flagHint);
    move(w->cmdSalva);
    QCOMPARE(w->panInfo->text(), QString("Salva la scheda corrente in archivio."));
    move(w->cmdFile);
    QCOMPARE(w->panInfo->text(), QString("Allega file alla scheda corrente."));
    // The title icon and the container panel clear the hint line.
    move(w->icoTitoli);
    QVERIFY(w->panInfo->text().isEmpty());
    move(w->cmdEsci);
    QCOMPARE(w->panInfo->text(), QString("Esci da questa schermata."));
    move(w->panContainer);
    QVERIFY(w->panInfo->text().isEmpty());
}

QTEST_MAIN(TestCatalogEditors)
#include "tst_catalogeditors.moc"
