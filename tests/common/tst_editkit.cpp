/*
 * Qt Test suite that drives the EditKit field rules on a sample form: focus frames and highlight
 * fills, Enter moving to successors, per-filter key and paste filtering, the typing width, upper
 * casing, money normalisation on leaving, and the cases where leaving is skipped or kept. Qt Test
 * runs init before and cleanup after each test slot, so each test gets a fresh, shown and active
 * TestWindow, and no text, focus or extra widget carries over to the next test. The window builds
 * its edits from the kRows table through makeEdits and adds a combo set up by applyCombo plus a
 * button. Tests send real key, mouse and context-menu events and then read text, focus, cursor and
 * the frame and fill accessors that EditKit exposes. Data-driven slots pair each test with a _data
 * function whose columns are read back with QFETCH.
 */
#include "common/TextRoutines.h"
#include "common/ui/Application.h"
#include "common/ui/EditKit.h"
#include "common/ui/WindowKit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace EditKit;

namespace
{

// The test window's fields, declared as a window declares its own.
const QList<EditRow> kRows = {
    { .name = "txtNome", .maxLength = 30, .successor = "txtAnno" },
    { .name = "txtAnno", .maxLength = 4, .successor = "btnApri", .filter = Filter::Numeric },
    { .name = "txtPrezzo",
        .maxLength = 12,
        .successor = "txtBox",
        .filter = Filter::Amount,
        .look = Look::HighlightWhite,
        .amountDecimals = 2 },
    { .name = "txtBox", .maxLength = 10, .successor = "txtDesc01", .filter = Filter::BoxNumber },
    { .name = "txtDesc01", .maxLength = 40, .successor = "txtPrezzo01", .filter = Filter::QuoteDescription },
    { .name = "txtPrezzo01",
        .maxLength = 12,
        .successor = "txtCodFisc",
        .amountDecimals = 4,
        .amountEmptyStays = true },
    { .name = "txtCodFisc", .maxLength = 16, .successor = "txtSesso", .casing = Casing::UpperTyping },
    { .name = "txtSesso", .maxLength = 3, .successor = "txtCapRes", .casing = Casing::UpperTypingNoTrim },
    { .name = "txtCapRes", .maxLength = 5, .successor = "txtRazza", .casing = Casing::UpperKeyUpNoTrim },
    { .name = "txtRazza", .maxLength = 20, .successor = "txtCampo01", .look = Look::Highlight },
    { .name = "txtCampo01", .maxLength = 20, .look = Look::FocusFrame, .frame = "effCampo01" },
};

// Sample form whose widgets are looked up by object name. The successor entries in kRows and the
// combo row name btnApri, so the object names set here must match them.
class TestWindow : public QWidget
{
public:
    TestWindow()
    {
        setObjectName(QStringLiteral("frmProva"));
        setWindowTitle(QStringLiteral("Prova campi"));
        auto *form = new QFormLayout(this);
        form->setContentsMargins(20, 16, 20, 16);
        form->setVerticalSpacing(10);
        form->setHorizontalSpacing(14);
        // Every edit from makeEdits is a child of this window, which is what lets edit() and
        // findChild find them later.
        for (QLineEdit *edit : makeEdits(this, kRows)) {
            edit->setMinimumWidth(260);
            // mid(3) drops the three-character prefix, so "txtNome" is labelled "Nome".
            form->addRow(edit->objectName().mid(3), edit);
        }
        cboProv = new QComboBox(this);
        cboProv->addItems({ QStringLiteral("MI"), QStringLiteral("RM"), QStringLiteral("TO") });
        // The combo's line edit gets the same row rules as a plain edit. Its width of 2 is the one
        // upperCasing relies on to refuse a third letter.
        applyCombo(
            cboProv, { .name = "txtProvRes", .maxLength = 2, .successor = "btnApri", .casing = Casing::UpperTyping });
        form->addRow(QStringLiteral("ProvRes"), cboProv);
        btnApri = new QPushButton(QStringLiteral("Apri"), this);
        btnApri->setObjectName(QStringLiteral("btnApri"));
        form->addRow(QString(), btnApri);
        WindowKit::prepareButtons(this);
    }

    // Looks an edit up by object name and returns null when no edit has that name. Tests use the
    // result at once, so only names present in kRows may be passed.
    QLineEdit *edit(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }

    // Kept as members because tests reach the combo and the button directly, while line edits are
    // found by name.
    QComboBox *cboProv;
    QPushButton *btnApri;
};

} // namespace

// Each private slot is one test. Slots ending in _data supply the rows that the slot of the same
// name runs once per row.
class TestEditKit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameFollowsFocus();
    void highlightColours();
    void enterMovesToSuccessor();
    void filledFieldReachedByEnterIsRetyped();
    void numericAndMoneyKeys_data();
    void numericAndMoneyKeys();
    void tabRefusedInNumericFields_data();
    void tabRefusedInNumericFields();
    void forbiddenCharacters_data();
    void forbiddenCharacters();
    void pasteIsFiltered_data();
    void pasteIsFiltered();
    void saveRuleIsTheTypingRule_data();
    void saveRuleIsTheTypingRule();
    void typingLimitNeverCutsCodeText();
    void moneyNormalisedOnLeaving_data();
    void moneyNormalisedOnLeaving();
    void leftForSaveKeepsWhatIsNoNumber_data();
    void leftForSaveKeepsWhatIsNoNumber();
    void contextMenuIsNotLeaving();
    void hiddenPageLeavesClosedWindowDoesNot_data();
    void hiddenPageLeavesClosedWindowDoesNot();
    void upperCasing();
    void comboDeselectKeepsText();
    void screenshot();

private:
    // Gives focus as a mouse click would and waits until it is really held, because focus changes
    // can land through the event loop rather than at once.
    void focus(QWidget *w);
    // Created in init and deleted in cleanup, so it is only valid inside a test slot.
    TestWindow *m_window = nullptr;
};

void TestEditKit::initTestCase()
{
    // initTestCase runs once before the first init, so the substitutions are in place before any
    // test window is built.
    KennoraApplication::installFontSubstitutions();
}

void TestEditKit::init()
{
    m_window = new TestWindow;
    m_window->show();
    m_window->activateWindow();
    // Focus and key events only reach a widget in the active window, so every test depends on this
    // wait succeeding.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestEditKit::cleanup()
{
    // Deleting the window also deletes the widgets a test parents to it, such as the extra save
    // button or the txtProva edit.
    delete m_window;
    m_window = nullptr;
}

void TestEditKit::focus(QWidget *w)
{
    w->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

void TestEditKit::frameFollowsFocus()
{
    QLineEdit *nome = m_window->edit("txtNome");
    QLineEdit *anno = m_window->edit("txtAnno");
    // focusFrame returns the frame drawn around an edit, or null when its look has none.
    QWidget *frame = focusFrame(nome);
    QVERIFY(frame);
    QCOMPARE(frame->objectName(), QStringLiteral("effNome"));
    // The frame is a sibling of the edit inside the same parent, not a child of it, so it can
    // extend beyond the edit's own rectangle.
    QCOMPARE(frame->parentWidget(), nome->parentWidget());
    QCOMPARE(m_window->findChild<QWidget *>(QStringLiteral("effCampo01")), focusFrame(m_window->edit("txtCampo01")));
    QVERIFY(!focusFrame(m_window->edit("txtRazza"))); // highlighted fields have no frame

    // Three rounds show that the frame keeps showing and hiding on every focus change, not only on
    // the first one.
    for (int round = 0; round < 3; ++round) {
        focus(nome);
        QVERIFY(frame->isVisible());
        // The frame is 4 px larger on each side: an edit at (20, 16, 260, 24) gives a frame at
        // (16, 12, 268, 32).
        QCOMPARE(frame->geometry(), nome->geometry().adjusted(-4, -4, 4, 4));
        // Behind its edit.
        const auto siblings = nome->parentWidget()->children();
        // A parent's children() list follows stacking order, so an earlier index means the frame
        // is painted beneath the edit.
        QVERIFY(siblings.indexOf(frame) < siblings.indexOf(nome));
        focus(anno);
        // Only the focused edit shows its frame: moving to anno hides nome's frame and shows
        // anno's own.
        QVERIFY(!frame->isVisible());
        QVERIFY(focusFrame(anno)->isVisible());
    }
    // The frame follows the edit when the layout moves it.
    focus(nome);
    // The resize makes the layout move and widen the edit, and the geometry only settles after
    // layout events, hence QTRY_COMPARE.
    m_window->resize(m_window->width() + 80, m_window->height() + 40);
    QTRY_COMPARE(frame->geometry(), nome->geometry().adjusted(-4, -4, 4, 4));
}

void TestEditKit::highlightColours()
{
    QLineEdit *razza = m_window->edit("txtRazza"); // rest 0xFFF0F8FF
    QLineEdit *prezzo = m_window->edit("txtPrezzo"); // rest white
    // Before any focus, each highlighted field shows its resting fill: Look::Highlight uses
    // RestFill and Look::HighlightWhite uses RestFillWhite.
    QCOMPARE(highlightFill(razza), RestFill);
    QCOMPARE(highlightFill(prezzo), RestFillWhite);
    for (int round = 0; round < 3; ++round) {
        focus(razza);
        // Focus gives the same FocusFill whatever the field's resting fill, and leaving restores
        // that field's own resting fill.
        QCOMPARE(highlightFill(razza), FocusFill);
        focus(prezzo);
        QCOMPARE(highlightFill(razza), RestFill);
        QCOMPARE(highlightFill(prezzo), FocusFill);
        focus(razza);
        QCOMPARE(highlightFill(prezzo), RestFillWhite);
    }
    // The colour is really painted.
    focus(razza);
    // The widget is rendered and one pixel is read halfway across and 3 px above the bottom,
    // inside the edit, to prove the fill is painted and not just stored.
    const QImage image = razza->grab().toImage();
    QCOMPARE(image.pixel(razza->width() / 2, razza->height() - 3), FocusFill);
}

void TestEditKit::enterMovesToSuccessor()
{
    // Counts clicked emissions so that the focus merely arriving at the button can be told apart
    // from the button being pressed.
    QSignalSpy pressed(m_window->btnApri, &QPushButton::clicked);
    QLineEdit *nome = m_window->edit("txtNome");
    focus(nome);
    QTest::keyClick(nome, Qt::Key_Return);
    QVERIFY(m_window->edit("txtAnno")->hasFocus());
    // Enter in the last numeric field focuses the button without pressing it.
    QTest::keyClick(m_window->edit("txtAnno"), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(m_window->btnApri->hasFocus());
    QCOMPARE(pressed.count(), 0);
    // Enter or Space on the focused button presses it.
    QTest::keyClick(m_window->btnApri, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QTest::keyClick(m_window->btnApri, Qt::Key_Space);
    QCOMPARE(pressed.count(), 2);
    // The combo's Enter goes to its successor too.
    focus(m_window->cboProv);
    // The combo row also names btnApri as its successor. The count staying at 2 shows that
    // arriving there does not press it.
    QTest::keyClick(m_window->cboProv, Qt::Key_Return);
    QVERIFY(m_window->btnApri->hasFocus());
    QCOMPARE(pressed.count(), 2);
}

void TestEditKit::filledFieldReachedByEnterIsRetyped()
{
    // A field reached by Enter shows its text selected, as with Tab, so typing
    // replaces a preset such as "0,00" instead of running on after it.
    QLineEdit *nome = m_window->edit("txtNome");
    QLineEdit *anno = m_window->edit("txtAnno");
    // A preset set by code, which no typing filter checks.
    anno->setText(QStringLiteral("1999"));
    focus(nome);
    QTest::keyClick(nome, Qt::Key_Return);
    QVERIFY(anno->hasFocus());
    // The whole preset is selected on arrival.
    QCOMPARE(anno->selectedText(), QStringLiteral("1999"));
    // The selection is what lets the digits in: in a four-wide field with nothing selected, every
    // digit would be refused and the text would stay "1999".
    QTest::keyClicks(anno, QStringLiteral("2024"));
    QCOMPARE(anno->text(), QStringLiteral("2024"));
}

void TestEditKit::numericAndMoneyKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("numeric digits") << "txtAnno"
                                    << "2024"
                                    << "2024";
    // The numeric filter drops anything that is not a digit: from "2a 0,2.4" only 2, 0, 2 and 4
    // remain.
    QTest::newRow("numeric letters, blanks, comma") << "txtAnno"
                                                    << "2a 0,2.4"
                                                    << "2024";
    QTest::newRow("numeric sign") << "txtAnno"
                                  << "-12"
                                  << "12";
    // The money filter keeps commas, even several, while typing. Whether the number is well formed
    // is judged only on leaving, where "1,,2" becomes "0,00".
    QTest::newRow("money comma") << "txtPrezzo"
                                 << "12,5"
                                 << "12,5";
    QTest::newRow("money several commas") << "txtPrezzo"
                                          << "1,,2"
                                          << "1,,2";
    // Points and letters are dropped from money fields: "1.5e3" keeps 1, 5 and 3 and shows "153".
    QTest::newRow("money point and letters") << "txtPrezzo"
                                             << "1.5e3"
                                             << "153";
}

void TestEditKit::numericAndMoneyKeys()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit *edit = m_window->findChild<QLineEdit *>(field);
    focus(edit);
    // keyClicks sends one event per character, so every character goes through the field's filter.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // The editing keys work; Home, End, Up, Down and Escape do nothing.
    QTest::keyClick(edit, Qt::Key_Left);
    // After typing, the cursor sits at the end, so for "2024" Left moves it from 4 to 3. Home is
    // ignored, so it stays at 3.
    QCOMPARE(edit->cursorPosition(), shown.size() - 1);
    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), shown.size() - 1);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Right brings the cursor back to the end, so Backspace removes the last character: "2024"
    // becomes "202".
    QCOMPARE(edit->text(), shown.chopped(1));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), shown.chopped(1));
}

void TestEditKit::tabRefusedInNumericFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("focusStays");
    // Only numeric and money fields keep the focus on Tab and Shift+Tab. Plain text and box-number
    // fields let it move on.
    QTest::newRow("numeric") << "txtAnno" << true;
    QTest::newRow("money") << "txtPrezzo" << true;
    QTest::newRow("plain text") << "txtNome" << false;
    QTest::newRow("box number") << "txtBox" << false;
}

void TestEditKit::tabRefusedInNumericFields()
{
    QFETCH(QString, field);
    QFETCH(bool, focusStays);
    QLineEdit *edit = m_window->findChild<QLineEdit *>(field);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->hasFocus(), focusStays);
    // The focus is given back first, because in the rows where it does not stay, the Tab moved it
    // away.
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(edit->hasFocus(), focusStays);
}

void TestEditKit::forbiddenCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // While typing, the box-number filter silently drops each forbidden character and keeps the
    // rest: "A/1?:" shows "A1".
    QTest::newRow("box: slash, question mark, colon") << "txtBox"
                                                      << "A/1?:"
                                                      << "A1";
    QTest::newRow("box: quote, star, backslash, < >") << "txtBox"
                                                      << "B\"*\\<>2"
                                                      << "B2";
    // The vertical bar gets through typing in a BoxNumber field, even though the BoxFileName save
    // rule below refuses it.
    QTest::newRow("box: vertical bar passes") << "txtBox"
                                              << "C|3"
                                              << "C|3";
    // Degree sign, Ç, ç, ñ and Ñ are dropped, so "4°Çç5ñÑ" shows "45", while the euro sign in the
    // next row passes.
    QTest::newRow("box: degree and cedilla refused") << "txtBox" << u"4°Çç5ñÑ"_qs << "45";
    QTest::newRow("box: euro passes") << "txtBox" << u"€7"_qs << u"€7"_qs;
    QTest::newRow("desc: & / < >") << "txtDesc01"
                                   << "a&b/c<d>e"
                                   << "abcde";
    // Description fields drop accented letters such as à and è but keep the blanks around them.
    // The "other letters pass" row shows that the refused set is a specific list, not every
    // non-ASCII letter.
    QTest::newRow("desc: accented refused") << "txtDesc01" << u"caffè città ÀÉÑü"_qs << "caff citt ";
    QTest::newRow("desc: pound refused, euro passes") << "txtDesc01" << u"£5 €5"_qs << u"5 €5"_qs;
    QTest::newRow("desc: other letters pass") << "txtDesc01" << u"Åøß ÿ ã"_qs << u"Åøß ÿ ã"_qs;
}

void TestEditKit::forbiddenCharacters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit *edit = m_window->findChild<QLineEdit *>(field);
    focus(edit);
    // One key event per character (keyClicks cannot type non-ASCII text).
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(edit->text(), shown);
}

void TestEditKit::pasteIsFiltered_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    // A paste is taken or refused whole: "a/b" leaves the field empty instead of giving "ab" as
    // typing would.
    QTest::newRow("box number refuses a/b") << "txtBox"
                                            << "a/b"
                                            << "";
    QTest::newRow("box number takes a-b") << "txtBox"
                                          << "a-b"
                                          << "a-b";
    QTest::newRow("numeric refuses 12a") << "txtAnno"
                                         << "12a"
                                         << "";
    QTest::newRow("numeric takes 12") << "txtAnno"
                                      << "12"
                                      << "12";
    QTest::newRow("money refuses 1.5") << "txtPrezzo"
                                       << "1.5"
                                       << "";
    QTest::newRow("quote description refuses è") << "txtDesc01" << u"caffè"_qs << "";
    // Five digits into the four-wide field are refused whole, not cut to "2024".
    QTest::newRow("beyond the limit refused") << "txtAnno"
                                              << "20245"
                                              << "";
}

void TestEditKit::pasteIsFiltered()
{
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QLineEdit *edit = m_window->findChild<QLineEdit *>(field);
    focus(edit);
    // The clipboard is set for each row so that both paste paths below see the same text.
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keySequence(edit, QKeySequence::Paste); // Ctrl+V
    QCOMPARE(edit->text(), shown);
    // The field is cleared so that the second paste path starts from the same empty field as the
    // first.
    edit->clear();
    edit->paste(); // the context menu's command
    QCOMPARE(edit->text(), shown);
}

void TestEditKit::saveRuleIsTheTypingRule_data()
{
    // What a save checks (the text as it would store it) against what typing
    // lets into an empty edit of the same family: one rule for both.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typable");
    const int amount = int(Filter::Amount);
    const int box = int(Filter::BoxFileName);
    QTest::newRow("amount 12,50") << amount << "12,50" << true;
    // Several commas still count as typable, because the typing rule checks characters only. The
    // number itself is only judged on leaving.
    QTest::newRow("amount 1,2,3") << amount << "1,2,3" << true;
    QTest::newRow("amount 1E20,00") << amount << "1E20,00" << false;
    QTest::newRow("amount 1e5") << amount << "1e5" << false;
    QTest::newRow("amount 12.50") << amount << "12.50" << false;
    QTest::newRow("amount -3") << amount << "-3" << false;
    QTest::newRow("amount with blanks around") << amount << " 12 " << true; // stored trimmed
    QTest::newRow("amount with a blank inside") << amount << "1 2" << false;
    QTest::newRow("numeric 2025") << int(Filter::Numeric) << "2025" << true;
    QTest::newRow("numeric 20,25") << int(Filter::Numeric) << "20,25" << false;
    QTest::newRow("box B.1-a") << box << "B.1-a" << true;
    // Blanks around a box file name are trimmed before the check, and the inner blank in "B 1" is
    // accepted, unlike the inner blank in an amount.
    QTest::newRow("box with blanks around") << box << "  B 1  " << true;
    // "B.1-a" passes but ".." and "../x" do not, so a dot inside a name is allowed while these
    // forms are refused.
    QTest::newRow("box ..") << box << ".." << false;
    QTest::newRow("box ../x") << box << "../x" << false;
    QTest::newRow("box A/B") << box << "A/B" << false;
    QTest::newRow("box A\\B") << box << "A\\B" << false;
    QTest::newRow("box A|B") << box << "A|B" << false;
    QTest::newRow("box with a tab inside") << box << "A\tB" << false;
    QTest::newRow("box number family takes |") << int(Filter::BoxNumber) << "|12" << true;
    QTest::newRow("quote description with an accent") << int(Filter::QuoteDescription) << u"caff\u00E8"_qs << false;
}

void TestEditKit::saveRuleIsTheTypingRule()
{
    QFETCH(int, filter);
    QFETCH(QString, text);
    QFETCH(bool, typable);
    auto *edit = new QLineEdit(m_window);
    // Only the name and filter are given, so the width and the other row fields keep their
    // defaults.
    apply(edit, { .name = "txtProva", .filter = Filter(filter) });
    edit->show();
    edit->setText(text); // set by the program: never refused
    QCOMPARE(edit->text(), text);
    // holdsTypableText judges the whole current text by the same rule that typing and pasting use.
    QCOMPARE(holdsTypableText(edit), typable);
    // Pasted into the empty edit, the text (as a save would store it) gets in
    // exactly when the save takes it.
    const QString stored = TrimText(text);
    edit->clear();
    focus(edit);
    QGuiApplication::clipboard()->setText(stored);
    QTest::keySequence(edit, QKeySequence::Paste);
    // Pasted into the empty edit, the text appears exactly when the rule accepts it. Otherwise the
    // field stays empty, since pastes are all or nothing.
    QCOMPARE(edit->text() == stored, typable);
}

void TestEditKit::typingLimitNeverCutsCodeText()
{
    QLineEdit *nome = m_window->edit("txtNome"); // 30 wide
    // typingLimit reports the row's width of 30, while QLineEdit's own maxLength keeps Qt's
    // default of 32767, so text set by code is never cut.
    QCOMPARE(typingLimit(nome), 30);
    QCOMPARE(nome->maxLength(), 32767);
    const QString forty = QString(40, QLatin1Char('n'));
    nome->setText(forty);
    QCOMPARE(nome->text(), forty);
    focus(nome);
    // Moves the cursor to the end without selecting, so the typed letters would be appended.
    nome->end(false);
    QTest::keyClicks(nome, "xy");
    QCOMPARE(nome->text(), forty); // no growth beyond the width
    QTest::keyClick(nome, Qt::Key_Backspace);
    QCOMPARE(nome->text().size(), 39); // shortening is allowed
    // Replacing a selection inside the long text does not make it longer: allowed.
    nome->setSelection(0, 2);
    QTest::keyClicks(nome, "A");
    // Replacing the first two of 39 characters with one letter gives 1 + 37 = 38, which is shorter
    // than before and so allowed.
    QCOMPARE(nome->text(), QStringLiteral("A") + QString(37, QLatin1Char('n')));

    // Typing into an empty edit stops at 30.
    nome->clear();
    QTest::keyClicks(nome, QString(35, QLatin1Char('k')));
    // Of 35 typed characters only the first 30 are kept.
    QCOMPARE(nome->text(), QString(30, QLatin1Char('k')));
    // Code may still set any length, also after the user has typed.
    nome->setText(forty);
    QCOMPARE(nome->text(), forty);
    // After code sets 40 characters, one more typed character is refused and the text stays at 40.
    QTest::keyClicks(nome, "z");
    QCOMPARE(nome->text(), forty);
}

void TestEditKit::moneyNormalisedOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // txtPrezzo has amountDecimals 2, so "12,5" is shown as "12,50" once the field is left.
    QTest::newRow("12,5") << "txtPrezzo"
                          << "12,5"
                          << "12,50";
    QTest::newRow("5") << "txtPrezzo"
                       << "5"
                       << "5,00";
    // Rounding to two decimals turns "1,999" into "2,00".
    QTest::newRow("1,999") << "txtPrezzo"
                           << "1,999"
                           << "2,00";
    // In txtPrezzo an empty field, or a malformed one such as "1,,2" or ",", becomes "0,00".
    QTest::newRow("empty") << "txtPrezzo"
                           << ""
                           << "0,00";
    QTest::newRow("two commas") << "txtPrezzo"
                                << "1,,2"
                                << "0,00";
    QTest::newRow("comma alone") << "txtPrezzo"
                                 << ","
                                 << "0,00";
    // txtPrezzo01 sets amountEmptyStays, so an empty field stays empty instead of becoming "0,00".
    QTest::newRow("quote: empty stays empty") << "txtPrezzo01"
                                              << ""
                                              << "";
    // With four decimals, "0,12345" rounds to "0,1235", yet "3" shows "3,00", so places beyond two
    // appear only when they carry digits.
    QTest::newRow("quote: 0,12345") << "txtPrezzo01"
                                    << "0,12345"
                                    << "0,1235";
    QTest::newRow("quote: 3") << "txtPrezzo01"
                              << "3"
                              << "3,00";
    // txtPrezzo01 sets no filter, so keyClicks gets "abc" in and only the leaving step turns it
    // into "0,00".
    QTest::newRow("quote: pasted text") << "txtPrezzo01"
                                        << "abc"
                                        << "0,00";
}

void TestEditKit::moneyNormalisedOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLineEdit *edit = m_window->findChild<QLineEdit *>(field);
    focus(edit);
    QTest::keyClicks(edit, text);
    // This check proves the filter left the text unchanged, so the change checked after leaving
    // comes from leaving alone.
    QCOMPARE(edit->text(), text);
    QTest::keyClick(edit, Qt::Key_Return); // leaves for the successor
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    // Leaving by a mouse click elsewhere does the same.
    edit->setText(text);
    focus(edit);
    focus(m_window->edit("txtNome"));
    QCOMPARE(edit->text(), shown);
}

void TestEditKit::leftForSaveKeepsWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("leave"); // save: its press; running: a save moves the focus; other: another button
    QTest::addColumn<QString>("shown");
    // Texts that are not numbers stay exactly as typed, both when the save command takes the focus
    // and when the focus moves during a save run.
    for (const char *text : { "abc", "15,50,00", "1e5", "12.50", "," }) {
        QTest::addRow("%s, the save pressed", text) << text << "save" << text;
        QTest::addRow("%s, a save running", text) << text << "running" << text;
    }
    // When another button takes the focus, the same texts are normalised: "abc" becomes "0,00" and
    // "1e5" is read as 100000. Here the text is set by code, since typing would refuse the "e".
    QTest::newRow("abc, another button pressed") << "abc"
                                                 << "other"
                                                 << "0,00";
    QTest::newRow("1e5, another button pressed") << "1e5"
                                                 << "other"
                                                 << "100000,00";
    // A number is normalised whatever takes the focus.
    QTest::newRow("12,5, the save pressed") << "12,5"
                                            << "save"
                                            << "12,50";
    QTest::newRow("12,5, a save running") << "12,5"
                                          << "running"
                                          << "12,50";
    // Empty is not kept: it becomes "0,00" even when the save command takes the focus.
    QTest::newRow("empty, the save pressed") << ""
                                             << "save"
                                             << "0,00";
}

void TestEditKit::leftForSaveKeepsWhatIsNoNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, leave);
    QFETCH(QString, shown);
    auto *save = new QPushButton(QStringLiteral("Salva"), m_window);
    save->setObjectName(QStringLiteral("cmdSalva"));
    save->move(m_window->btnApri->geometry().bottomLeft() + QPoint(0, 10));
    save->show();
    // Registers this button as the save command. Because it is parented to the test window,
    // cleanup deletes it.
    setSaveCommand(save);
    QLineEdit *prezzo = m_window->edit("txtPrezzo");
    focus(prezzo);
    // Set after focusing and by code, so no typing filter touches it and leaving is the only step
    // that can change it.
    prezzo->setText(text);
    if (leave == QLatin1String("save")) {
        QTest::mouseClick(save, Qt::LeftButton);
        // Confirms that the click really moved the focus to the save button before the text is
        // checked.
        QCOMPARE(QApplication::focusWidget(), save);
    } else if (leave == QLatin1String("running")) {
        // The SaveRun exists only inside this branch, so the focus change on the next line happens
        // while it is alive.
        const SaveRun running;
        focus(m_window->edit("txtNome"));
    } else {
        QTest::mouseClick(m_window->btnApri, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_window->btnApri);
    }
    QCOMPARE(prezzo->text(), shown);
}

void TestEditKit::contextMenuIsNotLeaving()
{
    QLineEdit *prezzo = m_window->edit("txtPrezzo");
    focus(prezzo);
    QTest::keyClicks(prezzo, "12,5");
    // A mouse context-menu event at (5, 5) inside the edit, sent directly so the edit handles it
    // at once.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), prezzo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(prezzo, &menuEvent);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Opening the menu does not count as leaving: the text is not normalised and the field keeps
    // its focus fill.
    QCOMPARE(prezzo->text(), QStringLiteral("12,5"));
    QCOMPARE(highlightFill(prezzo), FocusFill);
    QApplication::activePopupWidget()->close();
    // Closing the popup gives the focus back to the edit, still without normalising.
    QTRY_VERIFY(prezzo->hasFocus());
    QCOMPARE(prezzo->text(), QStringLiteral("12,5"));
    focus(m_window->edit("txtNome"));
    // Only a real move to another field normalises "12,5" to "12,50".
    QCOMPARE(prezzo->text(), QStringLiteral("12,50"));
}

void TestEditKit::hiddenPageLeavesClosedWindowDoesNot_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::addColumn<QString>("shown");
    QTest::newRow("its page hidden") << false << "12,50";
    QTest::newRow("its window closed") << true << "12,5";
}

// The focus leaves an edit whose page is hidden under it (the next control
// takes it): the exit steps run. A window that closes is not left.
void TestEditKit::hiddenPageLeavesClosedWindowDoesNot()
{
    QFETCH(bool, closeWindow);
    QFETCH(QString, shown);
    // A window of the test's own, so the page can be hidden or the window closed without touching
    // m_window.
    QWidget window;
    auto *page = new QFrame(&window);
    // Positional fields in the row's declaration order: name, width, successor, filter, casing,
    // look and decimals.
    QLineEdit *prezzo = makeEdit(page, { "txtPrezzo", 0, nullptr, Filter::Amount, Casing::None, Look::Highlight, 2 });
    // Placed outside the page and below it, so it stays visible and can take the focus when the
    // page is hidden.
    QLineEdit *after = makeEdit(&window, { "txtNote" });
    after->move(0, 60);
    int exits = 0;
    // Counts how many times the exit steps run for prezzo.
    onExit(prezzo, [&exits] { ++exits; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus(prezzo);
    QTest::keyClicks(prezzo, "12,5");
    if (closeWindow)
        window.close();
    else
        page->hide();
    // Hiding the page runs the exit steps once, normalises "12,5" to "12,50" and restores the
    // resting fill. Closing runs none of this and leaves the focus fill.
    QCOMPARE(exits, closeWindow ? 0 : 1);
    QCOMPARE(prezzo->text(), shown);
    QCOMPARE(highlightFill(prezzo), closeWindow ? FocusFill : RestFill);
}

void TestEditKit::upperCasing()
{
    // On typing, trimmed: a blank typed at the end disappears at once; à stays.
    QLineEdit *codFisc = m_window->edit("txtCodFisc");
    focus(codFisc);
    QTest::keyClicks(codFisc, "rss ");
    QCOMPARE(codFisc->text(), QStringLiteral("RSS"));
    // A lone à sent as event text, to show that it is not changed.
    QTest::sendKeyEvent(QTest::KeyAction::Click, codFisc, Qt::Key_unknown, u"à"_qs, Qt::NoModifier);
    QTest::keyClicks(codFisc, "b");
    QCOMPARE(codFisc->text(), u"RSSàB"_qs);
    // Typing in the middle keeps the cursor where it was.
    codFisc->setCursorPosition(1);
    QTest::keyClicks(codFisc, "x");
    QCOMPARE(codFisc->text(), u"RXSSàB"_qs);
    QCOMPARE(codFisc->cursorPosition(), 2);
    // Text set by code is not touched until the user types.
    codFisc->setText(QStringLiteral(" abc "));
    QCOMPARE(codFisc->text(), QStringLiteral(" abc "));

    // On typing, not trimmed.
    QLineEdit *sesso = m_window->edit("txtSesso");
    focus(sesso);
    QTest::keyClicks(sesso, "m ");
    // The NoTrim casing keeps the trailing blank that UpperTyping removes.
    QCOMPARE(sesso->text(), QStringLiteral("M "));

    // On key release, not trimmed.
    QLineEdit *cap = m_window->edit("txtCapRes");
    focus(cap);
    QTest::sendKeyEvent(QTest::KeyAction::Press, cap, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    // With key-up casing the press inserts the lowercase letter, and the change to uppercase
    // happens only on release.
    QCOMPARE(cap->text(), QStringLiteral("a"));
    QTest::sendKeyEvent(QTest::KeyAction::Release, cap, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    QCOMPARE(cap->text(), QStringLiteral("A"));
    // keyClicks sends both press and release, so each letter comes out uppercase and the blank is
    // kept.
    QTest::keyClicks(cap, "b ");
    QCOMPARE(cap->text(), QStringLiteral("AB "));

    // The combo's edit too.
    focus(m_window->cboProv);
    // Selecting everything first makes the typed letters replace the current item's text instead
    // of adding to it.
    m_window->cboProv->lineEdit()->selectAll();
    QTest::keyClicks(m_window->cboProv, "bg");
    QCOMPARE(m_window->cboProv->currentText(), QStringLiteral("BG"));
    QTest::keyClicks(m_window->cboProv, "x"); // 2 wide
    QCOMPARE(m_window->cboProv->currentText(), QStringLiteral("BG"));
}

void TestEditKit::comboDeselectKeepsText()
{
    QComboBox *combo = m_window->cboProv;
    // Start with an item selected, so it can be seen that focus clears the index but keeps its
    // text.
    combo->setCurrentIndex(1);
    QCOMPARE(combo->currentText(), QStringLiteral("RM"));
    focus(combo);
    // Gaining focus deselects the item, leaving the index at -1, while the shown text stays "RM".
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QStringLiteral("RM"));
    // No insert policy, no completer and still three items: typing neither adds entries nor
    // completes text from them.
    QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    QVERIFY(!combo->completer());
    QCOMPARE(combo->count(), 3);
    // The focus frame belongs to the combo's line edit, and it shows while the combo has the
    // focus.
    QVERIFY(focusFrame(combo->lineEdit()));
    QVERIFY(focusFrame(combo->lineEdit())->isVisible());
}

void TestEditKit::screenshot()
{
    // Without a folder in this environment variable the test is skipped. The folder must already
    // exist for the saves to succeed.
    const QString folder = qEnvironmentVariable("KENNORA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("KENNORA_SCREENSHOTS not set");
    m_window->edit("txtNome")->setText(QStringLiteral("Rossi Maria"));
    m_window->edit("txtPrezzo")->setText(QStringLiteral("12,50"));
    focus(m_window->edit("txtNome"));
    // One image with the frame around the focused edit, and the next with the highlight fill on
    // the focused txtRazza.
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/editkit-frame.png")));
    focus(m_window->edit("txtRazza"));
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/editkit-highlight.png")));
}

// Supplies main with an application object suited to widgets. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditKit)
#include "tst_editkit.moc"
