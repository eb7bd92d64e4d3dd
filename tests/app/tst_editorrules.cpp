// Rules that every editor keeps, checked on each of them: an edit is left,
// and its exit handler runs, also when its row page, tab or panel is hidden
// while it has the focus; an amount is never stored cut, a save refuses it
// with the focus on it; after a message box the focus is where the command
// left it, also once the window is activated again.
#include "catalog/Box_Cani.h"
#include "catalog/Listino_Prezzi.h"
#include "catalog/core/BoxRecord.h"
#include "catalog/core/ServiceRecord.h"
#include "common/Clock.h"
#include "common/RecordLayout.h"
#include "common/ui/Application.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/EditKit.h"
#include "common/ui/PickList.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "deadlines/Scadenzario.h"
#include "deadlines/core/DeadlineRecord.h"
#include "dogs/Cani.h"
#include "dogs/CostiCane.h"
#include "dogs/core/DogCostRecord.h"
#include "dogs/core/DogRecord.h"
#include "quotes/Preventivi.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace
{

// One editor, opened in its own program folder: how to fill what a save
// needs, how to save, how to show and to hide the page of an edit with the
// window's own commands, and where its records go.
struct Editor {
    // Declared before window, so when an Editor is destroyed the window goes first and this owner
    // after it; only costLedger fills it.
    std::unique_ptr<QWidget> owner; // the dog editor behind the cost ledger
    // Each factory also registers this window in WindowRegistry under its name; cleanup clears the
    // registry once the window is gone.
    std::unique_ptr<QWidget> window;
    // Sets the fields a save needs so that it is stored; focusAfterTheBox skips it on its rows
    // where filled is false.
    std::function<void()> fill;
    // The deadline editor presses Salva with click(), which does not move the focus, so its save
    // runs with the focus still in the last edit; the others press it with the mouse.
    std::function<void()> save;
    // Shows the page, tab or panel that holds the given edit; it stays a no-op for the catalog
    // editors, which set none.
    std::function<void(QLineEdit *)> reveal = [](QLineEdit *) {};
    // Hides the edit's page with the window's own commands and, for the quotes, turns back to it;
    // it stays a no-op where a factory sets none.
    std::function<void(QLineEdit *)> turn = [](QLineEdit *) {};
    QAbstractButton *saveCommand = nullptr; // pressed with the mouse by a user's save
    QString other; // an edit beside the amount, on the same page
    // Points at the record type's layout, which the Editor does not own.
    const RecordLayout *layout = nullptr;
    // The archive that stored() reads and that the tests compare byte for byte.
    QString file;

    // findChild searches every descendant and gives nullptr when no QLineEdit has that name, which
    // the tests check with QVERIFY.
    QLineEdit *edit(const QString &name) const { return window->findChild<QLineEdit *>(name); }
    // A field of the first stored record.
    QString stored(const QString &field) const
    {
        // Only the first layout->size() bytes of the file are taken, so a file holding several
        // records is read at its first one.
        RecordBuffer record(*layout);
        record.bytes() = readFile(file).left(layout->size());
        return record.text(layout->indexOf(field));
    }
};

// A press at (5, 5) lands inside the widget, and unlike QAbstractButton::click() a mouse press can
// give a focusable button the focus, so the edit is left before the command runs.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

// A failing QVERIFY returns only from this helper; the test is still marked failed.
void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

int pageOfRow(const QLineEdit *edit)
{
    // Takes the row from the last two characters of the name, five rows to a page: txtPrezzo05
    // gives (5 - 1) / 5 + 1 = 1, txtPrezzo12 gives 3, and txtQuant28 gives 6. A name without two
    // trailing digits gives toInt() 0, and (0 - 1) / 5 truncates to 0, so page 1.
    return (edit->objectName().right(2).toInt() - 1) / 5 + 1;
}

Editor quoteEditor()
{
    Editor e;
    auto *w = new TfrmPreventivi;
    e.window.reset(w);
    WindowRegistry::set(QLatin1String(WindowNames::frmPreventivi), w);
    e.layout = &QuoteRecord::layout();
    e.file = QuoteRecord::path(QStringLiteral("2025"));
    // The label is given the 2025 archive path, the same path that stored() and the file checks
    // read.
    w->lblFile->setText(e.file);
    showActive(w);
    e.fill = [w] {
        w->txtCliente->setText(QStringLiteral("Rossi Mario"));
        w->txtNumFatt->setText(QStringLiteral("1"));
        w->txtData->setText(QStringLiteral("14/03/2025"));
    };
    e.save = [w] { click(w->cmdSalva); };
    e.saveCommand = w->cmdSalva;
    e.other = QStringLiteral("txtCliente");
    // showPage takes the page that pageOfRow computes from the edit's row number.
    e.reveal = [w](QLineEdit *edit) { w->showPage(pageOfRow(edit)); };
    // The arrows: to the next page and back (from the last page, back and on).
    e.turn = [w](QLineEdit *edit) {
        // For txtPrezzo05, page 1: imgAvanti[0] leaves for page 2 and imgIndietro[1] comes back.
        // On the last page, imgIndietro[page - 1] goes back and imgAvanti[page - 2] returns.
        const int page = pageOfRow(edit);
        if (page < TfrmPreventivi::kPages) {
            click(w->imgAvanti[page - 1]);
            click(w->imgIndietro[page]);
        } else {
            click(w->imgIndietro[page - 1]);
            click(w->imgAvanti[page - 2]);
        }
        // The round trip has to end on the edit's own page, so that the edit is hidden only in
        // between.
        QCOMPARE(w->visiblePage(), page);
    };
    return e;
}

// Sets neither saveCommand nor other, so of the tests that need them this editor is used only by
// hiddenPageLeavesTheEdit.
Editor dogEditor()
{
    Editor e;
    auto *w = new TfrmCani;
    e.window.reset(w);
    WindowRegistry::set(QLatin1String(WindowNames::frmCani), w);
    e.layout = &DogRecord::layout();
    e.file = DogRecord::path();
    showActive(w);
    e.fill = [w] {
        w->txtNome->setText(QStringLiteral("Briciola"));
        w->txtSesso->setText(QStringLiteral("F"));
        w->txtDataNasc->setText(QStringLiteral("05/06/2018"));
        w->txtGruppo->setText(QStringLiteral("Gruppo 4"));
        w->txtRazza->setText(QStringLiteral("Bassotto"));
    };
    e.save = [w] { click(w->cmdSalva); };
    // The tab buttons with their panels.
    const QList<QPair<QPushButton *, QFrame *>> tabs = { { w->btnPsicosomatica, w->panPsicosomatica },
        { w->btnAlbero, w->panAlbero }, { w->btnSanitaria, w->panSanitaria }, { w->btnDocumenti, w->panDocumenti } };
    // Finds the tab whose panel contains the edit; an edit outside every panel counts as being on
    // the first tab.
    auto tabOf = [tabs](QLineEdit *edit) {
        for (qsizetype i = 0; i < tabs.size(); ++i)
            if (tabs.at(i).second->isAncestorOf(edit))
                return i;
        return qsizetype(0);
    };
    // click() presses the tab button without a mouse press.
    e.reveal = [tabs, tabOf](QLineEdit *edit) { tabs.at(tabOf(edit)).first->click(); };
    // Another tab's button, pressed as a key would press it: the focus does
    // not go to the button first.
    e.turn = [tabs, tabOf](QLineEdit *edit) {
        // From the first tab it goes to the third tab (index 2), and from any other tab to the
        // first: txtPeso, on the first tab, is hidden by pressing the third tab's button.
        tabs.at(tabOf(edit) == 0 ? 2 : 0).first->click();
        // Checks that the switch really hid the edit before the exit count is read.
        QVERIFY(!edit->isVisible());
    };
    return e;
}

Editor deadlineEditor()
{
    Editor e;
    auto *w = new TfrmScadenzario;
    e.window.reset(w);
    WindowRegistry::set(QLatin1String(WindowNames::frmScadenzario), w);
    e.layout = &DeadlineRecord::layout();
    e.file = DeadlineRecord::path(QStringLiteral("2025"));
    showActive(w);
    // The year's panel opens with "Apri", pressed as a key would press it.
    e.turn = [w](QLineEdit *) {
        w->btnApri->click();
        QVERIFY(w->panContainer->isVisible());
    };
    e.reveal = [w](QLineEdit *edit) {
        // txtAnno lies outside panContainer, so reveal leaves it on the start panel and turn then
        // opens the year's panel over it.
        if (!w->panContainer->isAncestorOf(edit))
            return;
        // The year matches the 2025 path kept in e.file.
        w->txtAnno->setText(QStringLiteral("2025"));
        w->btnApri->click();
    };
    e.fill = [w] {
        // Day, month, hour and minute are combo boxes, filled through their edit text.
        w->txtGiorno->setEditText(QStringLiteral("05"));
        w->txtMese->setEditText(QStringLiteral("Marzo"));
        w->txtOreApp->setEditText(QStringLiteral("09"));
        w->txtMinutiApp->setEditText(QStringLiteral("30"));
        w->txtAvviso->setText(QStringLiteral("3"));
        w->txtProprietario->setText(QStringLiteral("Bianchi Maria"));
        w->txtNome->setText(QStringLiteral("Briciola"));
        w->txtDettagli->setText(QStringLiteral("Richiamo vaccinazione"));
    };
    e.save = [w] { w->cmdSalva->click(); };
    e.saveCommand = w->cmdSalva;
    e.other = QStringLiteral("txtProprietario");
    return e;
}

Editor catalogEditor(bool services)
{
    Editor e;
    TCatalogEditor *w = nullptr;
    if (services) {
        auto *list = new TfrmListino_Prezzi;
        // The global pointer is set for the window's own code to find and is set back to nullptr
        // in cleanup, after e.window has deleted the window.
        frmListino_Prezzi = list;
        w = list;
        WindowRegistry::set(QLatin1String(WindowNames::frmListino_Prezzi), w);
        e.layout = &ServiceRecord::layout();
        e.file = ServiceRecord::path();
    } else {
        auto *boxes = new TfrmBox_Cani;
        frmBox_Cani = boxes;
        w = boxes;
        WindowRegistry::set(QLatin1String(WindowNames::frmBox_Cani), w);
        e.layout = &BoxRecord::layout();
        e.file = BoxRecord::path();
    }
    e.window.reset(w);
    showActive(w);
    // The same text, "A1", goes into the three fields a save needs, each found by its field index
    // through w->edit().
    e.fill = [w, services] {
        const QList<int> fields = services
            ? QList<int> { ServiceRecord::Codice, ServiceRecord::Descrizione, ServiceRecord::Tipologia }
            : QList<int> { BoxRecord::Box, BoxRecord::Dimensioni, BoxRecord::Capacita };
        for (int field : fields)
            w->edit(field)->setText(QStringLiteral("A1"));
    };
    e.save = [w] { click(w->cmdSalva); };
    e.saveCommand = w->cmdSalva;
    // The first of the filled fields serves as the edit beside the amount.
    e.other = w->edit(services ? int(ServiceRecord::Codice) : int(BoxRecord::Box))->objectName();
    return e;
}

Editor costLedger()
{
    Editor e;
    // The ledger is built on a shown dog editor that has a name and the position 3, and its
    // archive is the cost file for that same position 3.
    auto *dog = new TfrmCani;
    e.owner.reset(dog);
    WindowRegistry::set(QLatin1String(WindowNames::frmCani), dog);
    dog->show();
    dog->txtNome->setText(QStringLiteral("Briciola"));
    dog->lblPosizione->setText(QStringLiteral("3"));
    auto *w = new TfrmCostiCane(dog);
    // Owned by the Editor but built on dog; cleanup destroys it before the owner.
    e.window.reset(w);
    e.layout = &DogCostRecord::layout();
    e.file = DogCostRecord::path(QStringLiteral("3"));
    showActive(w);
    e.reveal = [w](QLineEdit *) {
        // Aggiungi is pressed only while the panel is hidden, so a later reveal does not press it
        // again.
        if (!w->panCosti->isVisible())
            click(w->btnAggiungi);
    };
    e.fill = [w] {
        w->txtData->setText(QStringLiteral("04/03/2025"));
        w->txtCausale->setText(QStringLiteral("Toelettatura"));
        w->txtPagatore->setText(QStringLiteral("Rossi"));
        w->txtBeneficiario->setText(QStringLiteral("Pelo & Co."));
    };
    e.save = [w] { click(w->btnSalva); };
    e.saveCommand = w->btnSalva;
    e.other = QStringLiteral("txtData");
    return e;
}

Editor openEditor(const QString &name)
{
    // Any name not matched, such as "costs", opens the cost ledger.
    if (name == QLatin1String("quotes"))
        return quoteEditor();
    if (name == QLatin1String("dogs"))
        return dogEditor();
    if (name == QLatin1String("deadlines"))
        return deadlineEditor();
    if (name == QLatin1String("services") || name == QLatin1String("boxes"))
        return catalogEditor(name == QLatin1String("services"));
    return costLedger();
}

// Types `text` into the edit, as the user does, in place of what it held.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The focus may arrive later, so QTRY_VERIFY polls for it instead of checking once.
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    // Key by key, so whatever filters the edit's keys sees each one, unlike setText().
    QTest::keyClicks(edit, text);
}

// The texts "Field=text" of a table row, as pairs.
QList<QPair<QString, QString>> pairs(const QStringList &texts)
{
    QList<QPair<QString, QString>> out;
    for (const QString &t : texts)
        out.append({ t.section(u'=', 0, 0), t.section(u'=', 1) });
    return out;
}

} // namespace

class TestEditorRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { KennoraApplication::installFontSubstitutions(); }
    void init();
    void cleanup();

    void hiddenPageLeavesTheEdit_data();
    void hiddenPageLeavesTheEdit();
    void amountNeverStoredCut_data();
    void amountNeverStoredCut();
    void amountNotANumberRefused_data();
    void amountNotANumberRefused();
    void deadlineCostStoredNormalised_data();
    void deadlineCostStoredNormalised();
    void focusAfterTheBox_data();
    void focusAfterTheBox();

private:
    // init and cleanup run around each data row, so every row gets a fresh folder, a fresh clock
    // and fresh windows.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Clock::Fixed> m_clock;
    // Kept in the fixture rather than in a local so that cleanup tears it down in a fixed order
    // even when a failing check returns early.
    Editor m_editor;
};

void TestEditorRules::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_clock = std::make_unique<Clock::Fixed>(QDateTime(QDate(2030, 6, 15), QTime(10, 0)));
}

void TestEditorRules::cleanup()
{
    m_editor.window.reset(); // the ledger before the dog editor that owns it
    // Assigning a fresh Editor then destroys the owner, if any, together with the rest.
    m_editor = Editor();
    WindowRegistry::clear();
    frmListino_Prezzi = nullptr;
    frmBox_Cani = nullptr;
    // The clock and the folder go last, after every window that might still use them.
    m_clock.reset();
    m_folder.reset();
}

void TestEditorRules::hiddenPageLeavesTheEdit_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("before"); // texts set first: "control=text"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // the edit's text once its page was hidden
    QTest::addColumn<QStringList>("stored"); // "Field=text" of the saved record

    // With quantity 1000 and VAT 22, the price 1,23456 is left as 1,2346; Importo05 is 1000 ×
    // 1,2346 = 1234,60, and TotFattura is 1234,60 × 1,22 = 1506,212, stored as 1506,21.
    QTest::newRow("quote price, row page turned")
        << "quotes" << QStringList { "txtPercIva=22", "txtQuant05=1000" } << "txtPrezzo05"
        << "1,23456"
        << "1,2346" << QStringList { "Prezzo05=1,2346", "Importo05=1234,60", "TotFattura=1506,21" };
    QTest::newRow("quote price without decimals") << "quotes" << QStringList() << "txtPrezzo03"
                                                  << "12"
                                                  << "12,00" << QStringList { "Prezzo03=12,00" };
    // The loaded rate 22,50 must come out of the save unchanged, though the price beside it is
    // reformatted.
    QTest::newRow("quote price, a loaded VAT rate kept")
        << "quotes" << QStringList { "txtPercIva=22,50" } << "txtPrezzo02"
        << "5"
        << "5,00" << QStringList { "Prezzo02=5,00", "PercIva=22,50" };
    // Row 28 is page 6 by pageOfRow; the quantity keeps the decimals it needs, so 2,50 is left as
    // 2,5.
    QTest::newRow("quote quantity on the last page") << "quotes" << QStringList() << "txtQuant28"
                                                     << "2,50"
                                                     << "2,5" << QStringList { "Quant28=2,5" };
    // With the price 10 set first, the typed 0010 is left as 10, and the discount gives Importo12
    // 9,00.
    QTest::newRow("quote discount, page 3") << "quotes" << QStringList { "txtPrezzo12=10" } << "txtPercSconto12"
                                            << "0010"
                                            << "10" << QStringList { "PercSconto12=10", "Importo12=9,00" };
    QTest::newRow("dog editor, tab turned") << "dogs" << QStringList() << "txtCodFisc"
                                            << "rss"
                                            << "RSS" << QStringList { "CodFisc=RSS" };
    QTest::newRow("dog editor, first tab turned") << "dogs" << QStringList() << "txtPeso"
                                                  << "12 kg"
                                                  << "12 kg" << QStringList { "Peso=12 kg" };
    QTest::newRow("deadlines, start panel left for the year's") << "deadlines" << QStringList() << "txtAnno"
                                                                << "2025"
                                                                << "2025" << QStringList { "Anno=2025" };
}

void TestEditorRules::hiddenPageLeavesTheEdit()
{
    QFETCH(QString, editor);
    QFETCH(QStringList, before);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(QStringList, stored);
    MessageRecorder boxes;
    m_editor = openEditor(editor);
    Editor &e = m_editor;
    // These are set with setText(), so they are not typed and no exit handler runs for them.
    for (const auto &[name, text] : pairs(before))
        e.edit(name)->setText(text);
    QLineEdit *edit = e.edit(field);
    QVERIFY(edit);
    e.reveal(edit);
    int exits = 0;
    // Registered after reveal and the setup texts, so the counter sees only the exit that turn
    // causes.
    EditKit::onExit(edit, [&exits] { ++exits; });
    typeInto(edit, typed);

    e.turn(edit);
    // Exactly one exit: hiding the page must leave the edit once, neither skipping its handler nor
    // running it twice.
    QCOMPARE(exits, 1);
    // The focus went from the edit to the page's first control: no other
    // edit was entered and left on the way.
    for (const auto &[name, text] : pairs(before))
        QCOMPARE(e.edit(name)->text(), text);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), left);
    // The edit must not keep the look of a focused edit once the focus is gone.
    QVERIFY(EditKit::highlightFill(edit) != EditKit::FocusFill);
    if (QWidget *frame = EditKit::focusFrame(edit))
        QVERIFY(frame->isHidden());

    e.fill();
    e.save();
    // An Information box is the sign that the save went through.
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Information);
    for (const auto &[name, text] : pairs(stored))
        QCOMPARE(e.stored(name), text);
}

void TestEditorRules::amountNeverStoredCut_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("left"); // Enter pressed before the save
    // Each editor's limit lies between its rows: services store 7 digits and refuse 9, boxes 12
    // and 13, the dog costs 12 and 15, and the deadlines 11 and 15.
    QTest::addColumn<QString>("stored"); // empty: refused

    QTest::newRow("service price, 9 digits") << "services"
                                             << "txtPrezzo"
                                             << "999999999" << true << "";
    QTest::newRow("service price, 9 digits, not left") << "services"
                                                       << "txtPrezzo"
                                                       << "999999999" << false << "";
    QTest::newRow("service price, 7 digits") << "services"
                                             << "txtPrezzo"
                                             << "9999999" << false << "9999999,00";
    QTest::newRow("box price, 13 digits") << "boxes"
                                          << "txtPrezzo"
                                          << "9999999999999" << true << "";
    QTest::newRow("box price, 12 digits") << "boxes"
                                          << "txtPrezzo"
                                          << "999999999999" << true << "999999999999,00";
    QTest::newRow("dog cost, 15 digits") << "costs"
                                         << "txtImporto"
                                         << "999999999999999" << false << "";
    QTest::newRow("dog cost, 12 digits") << "costs"
                                         << "txtImporto"
                                         << "999999999999" << true << "999999999999,00";
    QTest::newRow("quote price, 10 digits") << "quotes"
                                            << "txtPrezzo01"
                                            << "9999999999" << false << "";
    // Ten characters, like the row that fits, but with two decimals it becomes 12345678,90, one
    // character longer.
    QTest::newRow("quote price, one decimal cut") << "quotes"
                                                  << "txtPrezzo08"
                                                  << "12345678,9" << true << "";
    QTest::newRow("quote price that fits") << "quotes"
                                           << "txtPrezzo01"
                                           << "1234567,12" << false << "1234567,12";
    QTest::newRow("deadline cost, 15 digits") << "deadlines"
                                              << "txtCosto"
                                              << "999999999999999" << true << "";
    QTest::newRow("deadline cost, 15 digits, not left") << "deadlines"
                                                        << "txtCosto"
                                                        << "999999999999999" << false << "";
    QTest::newRow("deadline cost, 11 digits") << "deadlines"
                                              << "txtCosto"
                                              << "99999999999" << true << "99999999999,00";
}

void TestEditorRules::amountNeverStoredCut()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, left);
    QFETCH(QString, stored);
    MessageRecorder boxes;
    m_editor = openEditor(editor);
    Editor &e = m_editor;
    QLineEdit *edit = e.edit(field);
    QVERIFY(edit);
    e.reveal(edit);
    e.fill();
    // Typed after fill, so the amount is the last edit entered before the save.
    typeInto(edit, typed);
    // Enter must leave the edit, which the check after it confirms, so both the left and the
    // still-focused cases reach the save.
    if (left) {
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->hasFocus());
    }
    e.save();
    if (!stored.isEmpty()) {
        QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Information);
        // The record field is the edit's name without its three-letter prefix: txtPrezzo gives
        // Prezzo.
        QCOMPARE(e.stored(field.mid(3)), stored);
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Warning);
    // A refused save shows one warning only, puts the focus back on the amount, keeps it visible,
    // and writes nothing, so the file stays empty.
    QCOMPARE(boxes.lastText(), ArchiveEditor::kAmountTooLarge);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(edit->isVisible());
    QCOMPARE(readFile(e.file), QByteArray());
}

void TestEditorRules::amountNotANumberRefused_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed"); // typed by the user, else set by the program (an older record)
    QTest::addColumn<bool>("focused"); // the focus in the edit as "Salva" is pressed
    QTest::addColumn<QString>("left"); // shown once the edit is left by Enter or by a click elsewhere

    // Texts typing refuses (exponent form, a point, letters) and texts of
    // digits and commas that are no number: each refused with the focus
    // elsewhere and with the focus in the edit, where leaving it for "Salva"
    // must not turn it into zero first.
    const struct {
        const char *editor, *field, *tag;
    } editors[] = {
        { "deadlines", "txtCosto", "deadline cost" },
        { "costs", "txtImporto", "dog cost" },
        { "services", "txtPrezzo", "service price" },
        { "boxes", "txtPrezzo", "box price" },
        { "quotes", "txtPrezzo01", "quote price" },
    };
    // The normaliser reads the exponent form as the number it is.
    const struct {
        const char *text;
        bool typed;
        const char *left;
    } texts[] = { { "1e5", false, "100000,00" }, { "1E3", false, "1000,00" }, { "12.50", false, "0,00" },
        { "1.234,56", false, "0,00" }, { "1E20,00", false, "0,00" }, { "abc", false, "0,00" },
        { "15,50,00", true, "0,00" }, { "10,503,4", true, "0,00" }, { ",", false, "0,00" } };
    // 5 editors × 9 texts × 2 focus states give 90 rows; skipping the two typed texts without
    // focus for every editor leaves 80, and the four quote rows below bring the total to 84.
    for (const auto &e : editors) {
        for (const auto &t : texts) {
            for (bool focused : { false, true }) {
                if (t.typed && !focused)
                    continue; // a typed text is normalised once its edit is left
                QTest::addRow("%s %s, %s", e.tag, t.text, focused ? "focus in it" : "focus elsewhere")
                    << e.editor << e.field << t.text << t.typed << focused << t.left;
            }
        }
    }
    // The quote quantity and discount have normalisers of their own: abc and 1,5,0 become empty,
    // 2e3 becomes 2000 with no decimals, and a typed "," becomes 0.
    QTest::newRow("quote quantity abc, focus in it") << "quotes"
                                                     << "txtQuant01"
                                                     << "abc" << false << true << "";
    QTest::newRow("quote quantity 2e3, focus elsewhere") << "quotes"
                                                         << "txtQuant01"
                                                         << "2e3" << false << false << "2000";
    QTest::newRow("quote discount 1,5,0, focus in it") << "quotes"
                                                       << "txtPercSconto01"
                                                       << "1,5,0" << true << true << "";
    QTest::newRow("quote quantity , typed, focus in it") << "quotes"
                                                         << "txtQuant01"
                                                         << "," << true << true << "0";
}

void TestEditorRules::amountNotANumberRefused()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(bool, focused);
    QFETCH(QString, left);
    MessageRecorder boxes;
    m_editor = openEditor(editor);
    Editor &e = m_editor;
    QLineEdit *edit = e.edit(field);
    QLineEdit *other = e.edit(e.other);
    QVERIFY(edit && other && e.saveCommand);
    e.reveal(edit);
    // A valid record is saved first, so the file has known contents against which the refused save
    // is compared.
    e.fill();
    e.save();
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Information);
    const QByteArray before = readFile(e.file);
    QVERIFY(!before.isEmpty());

    if (typed) {
        typeInto(edit, text);
    } else {
        (focused ? edit : other)->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY((focused ? edit : other)->hasFocus());
        edit->setText(text);
    }
    QCOMPARE(edit->text(), text);
    boxes.clear();
    // Pressed with the mouse, so the edit may be left on the way to Salva; the warning must still
    // be about the raw text, which is kept as it was.
    QTest::mouseClick(e.saveCommand, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Warning);
    const QString warning = editor == QLatin1String("quotes")
        ? QStringLiteral("Attenzione: il campo evidenziato non contiene un numero valido, per cui non \u00E8 "
                         "possibile calcolare i totali del preventivo.\n\r\n\rPer poter salvare la scheda \u00E8 "
                         "necessario correggere il valore indicato.")
        : QStringLiteral("Attenzione: il campo evidenziato non contiene un numero valido.\n\r\n\rPer poter salvare "
                         "la scheda \u00E8 necessario correggere il valore indicato.");
    QCOMPARE(boxes.lastText(), warning);
    QCOMPARE(readFile(e.file), before);
    QCOMPARE(edit->text(), text);
    // After the warning the focus is back in the offending edit.
    QCOMPARE(QApplication::focusWidget(), edit);

    // Left by Enter or by a click into another field, the edit shows what
    // its normaliser makes of the text.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), left);
    edit->setText(text);
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    click(other);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(edit->text(), left);
}

void TestEditorRules::deadlineCostStoredNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("whole euros") << "1234"
                                 << "1234,00";
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    // Three decimals are kept; only shorter fractions are padded to two.
    QTest::newRow("three decimals") << "0,005"
                                    << "0,005";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    QTest::newRow("comma last") << "12,"
                                << "12,00";
    QTest::newRow("comma first") << ",5"
                                 << "0,50";
    QTest::newRow("already normal") << "99,90"
                                    << "99,90";
}

void TestEditorRules::deadlineCostStoredNormalised()
{
    // The cost typed with the focus still in it as "Salva" is pressed is
    // stored as leaving the edit makes it, as every other editor stores it.
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    MessageRecorder boxes;
    m_editor = openEditor(QStringLiteral("deadlines"));
    Editor &e = m_editor;
    QLineEdit *edit = e.edit(QStringLiteral("txtCosto"));
    QVERIFY(edit && e.saveCommand);
    e.reveal(edit);
    e.fill();
    typeInto(edit, typed);
    // The mouse press on Salva comes while the focus is still in txtCosto, so the save has to take
    // the value that leaving the edit produces.
    QTest::mouseClick(e.saveCommand, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Information);
    QCOMPARE(edit->text(), stored);

    const QByteArray file = readFile(e.file);
    // The year's file holds exactly one record.
    QCOMPARE(file.size(), qsizetype(e.layout->size()));
    const int field = DeadlineRecord::Costo;
    const int capacity = e.layout->capacity(field);
    // The field is a length byte followed by its text, padded with zero bytes to its capacity:
    // "7,50" gives 0x04 '7' ',' '5' '0' followed by zeros.
    QByteArray expected = char(stored.size()) + stored.toLatin1();
    expected.append(capacity + 1 - expected.size(), '\0');
    QCOMPARE(file.mid(e.layout->offset(field), capacity + 1), expected);
}

// Real boxes, closed with their OK button; then the window is activated
// again, as a window manager does a while after a box has closed.
void TestEditorRules::focusAfterTheBox_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("field"); // typed into before the save
    QTest::addColumn<QString>("focus"); // after the box: the control that has it

    // Where filled is false, fill is skipped and the row expects the focus on the named control
    // after the box; where it is true, on the control named after the save.
    QTest::newRow("quote saved: no field") << "quotes" << true << "txtPrezzo01"
                                           << "btnFocus";
    QTest::newRow("quote refused: the customer") << "quotes" << false << "txtPrezzo01"
                                                 << "txtCliente";
    QTest::newRow("service saved: the field typed in") << "services" << true << "txtNote"
                                                       << "txtNote";
    QTest::newRow("service refused: the field") << "services" << false << "txtNote"
                                                << "txtCodice";
    QTest::newRow("deadline saved: the field typed in") << "deadlines" << true << "txtCosto"
                                                        << "txtCosto";
    QTest::newRow("deadline refused: the day") << "deadlines" << false << "txtCosto"
                                               << "txtGiorno";
    QTest::newRow("dog cost saved: the command") << "costs" << true << "txtImporto"
                                                 << "btnSalva";
    QTest::newRow("dog cost refused: the date") << "costs" << false << "txtImporto"
                                                << "txtData";
}

void TestEditorRules::focusAfterTheBox()
{
    QFETCH(QString, editor);
    QFETCH(bool, filled);
    QFETCH(QString, field);
    QFETCH(QString, focus);
    m_editor = openEditor(editor);
    Editor &e = m_editor;
    QLineEdit *edit = e.edit(field);
    QVERIFY(edit);
    e.reveal(edit);
    if (filled)
        e.fill();
    // The field typed into is the one the saved rows expect to keep the focus.
    typeInto(edit, QStringLiteral("12"));

    int shown = 0;
    // Closes the next modal with its first button, and with accept() should it still be shown, so
    // the save never blocks; shown counts how many boxes appeared.
    onNextModal([&shown](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        ++shown;
        box->buttons().constFirst()->click();
        if (box->isVisible())
            box->accept();
    });
    e.save();
    QCOMPARE(shown, 1);

    // Activating another window and then the editor again checks that the focus also survives the
    // re-activation, not only the closing of the box.
    QWidget elsewhere;
    showActive(&elsewhere);
    showActive(e.window.get());
    // The window system may hand the focus over a little later.
    QTRY_VERIFY(QApplication::focusWidget());
    QWidget *now = QApplication::focusWidget();
    QCOMPARE(now->objectName(), focus);
    // No other field shows its focus.
    for (QLineEdit *line : e.window->findChildren<QLineEdit *>()) {
        if (line == now)
            continue;
        if (QWidget *frame = EditKit::focusFrame(line))
            QVERIFY2(!frame->isVisible(), qPrintable(line->objectName()));
        QVERIFY2(EditKit::highlightFill(line) != EditKit::FocusFill, qPrintable(line->objectName()));
    }
}

// QTEST_MAIN creates the QApplication that the windows need and runs each private slot, with each
// _data slot feeding its test row by row.
QTEST_MAIN(TestEditorRules)
#include "tst_editorrules.moc"
