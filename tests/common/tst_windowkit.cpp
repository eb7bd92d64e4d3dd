#include "common/TextRoutines.h"
#include "common/ui/Application.h"
#include "common/ui/EditKit.h"
#include "common/ui/ListWindow.h"
#include "common/ui/Style.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowRegistry.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

using namespace WindowKit;

namespace
{

// Records shows and hides of watched windows, in order.
class ShowHideLog : public QObject
{
public:
    // Installs this object as an event filter, so every later Show and Hide of the widget is
    // appended to events.
    void watch(QWidget *w) { w->installEventFilter(this); }
    // Entries read "show <objectName>" or "hide <objectName>", in the order the events arrived, so
    // tests can check ordering across several windows.
    QStringList events;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            events << QStringLiteral("show ") + o->objectName();
        else if (e->type() == QEvent::Hide)
            events << QStringLiteral("hide ") + o->objectName();
        // Returning false lets the event go on to the widget, so watching does not change
        // behaviour.
        return false;
    }
};

// A small fixed dialog: a mode label, an edit, a command.
class TestDialog : public FixedDialog
{
public:
    // Builds a 300 by 160 fixed dialog with a hidden mode label, a search edit limited to 20
    // characters and two commands.
    explicit TestDialog(QWidget *owner)
        : FixedDialog(owner, QStringLiteral("Prova"))
    {
        // The hidden label holds the caller's mode word, which deliver() and the callerMode tests
        // read.
        lblMemory = hiddenLabel(this, "lblMemory");
        auto *layout = new QVBoxLayout(this);
        txtCerca = EditKit::makeEdit(this, { .name = "txtCerca", .maxLength = 20 });
        layout->addWidget(txtCerca);
        btnTrova = new QPushButton(QStringLiteral("Trova"), this);
        btnTrova->setObjectName(QStringLiteral("btnTrova"));
        layout->addWidget(btnTrova);
        btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
        btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
        layout->addWidget(btnChiudi);
        // Clicking btnChiudi goes through closeCommand(), so closeCommands counts menu closes and
        // window-manager closes alike.
        closeOnClick(btnChiudi, this);
        // Qt calls slots in connection order, so finds is already counted when deliver() runs for
        // the same click.
        connect(btnTrova, &QPushButton::clicked, this, [this] { ++finds; });
        // A second handler on the same click sends the edit's text to the window chosen by the
        // mode.
        connect(btnTrova, &QPushButton::clicked, this, &TestDialog::deliver);
        // The size given here is what fixedDialogKind expects as both the minimum and the maximum
        // size.
        finishLayout(QSize(300, 160));
    }

    // Delivers the edit's text to the caller's start-up instance, by mode.
    void deliver()
    {
        // Going by the callerMode data, the mode word is trimmed and compared case-sensitively: "
        // clienti\t" routes to frmClienti, while "Clienti" and "CANI" route nowhere.
        const char *target = modeIs(lblMemory, u"clienti") ? "frmClienti"
            : modeIs(lblMemory, u"cani")                   ? "frmCani"
                                                           : nullptr;
        // An unknown or empty mode delivers nothing.
        if (!target)
            return;
        // If no window is registered under the target name, get returns null and nothing is set;
        // windows from namedWindow always have a txtNome child.
        if (QWidget *window = WindowRegistry::get(QLatin1String(target)))
            window->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(txtCerca->text());
    }

    // Counts calls to closeCommand(), whatever path led there.
    int closeCommands = 0;
    // Counts clicks on btnTrova, including clicks made by pressing Enter on the focused button.
    int finds = 0;
    QLabel *lblMemory;
    QLineEdit *txtCerca;
    QPushButton *btnTrova;
    QPushButton *btnChiudi;

protected:
    // Counts first and then hands over to the base class, so the base close behaviour is kept.
    void closeCommand() override
    {
        ++closeCommands;
        FixedDialog::closeCommand();
    }
};

// Makes an unparented 200 by 100 top-level window with the given object name and one QLineEdit
// named txtNome, to receive delivered text; the caller owns it.
QWidget *namedWindow(const QString &name, QWidget *keep = nullptr)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    w->resize(200, 100);
    auto *edit = new QLineEdit(w);
    edit->setObjectName(QStringLiteral("txtNome"));
    Q_UNUSED(keep);
    return w;
}

// A main window with object name frmClienti, so the show/hide log names it when it closes.
class TestMain : public MainWindowBase
{
public:
    TestMain()
        : MainWindowBase(QStringLiteral("Anagrafica"))
    {
        setObjectName(QStringLiteral("frmClienti"));
    }
    int closes = 0;

protected:
    // Counts closes before the base class runs its own close handling, which
    // mainWindowReturnsToStartMenu expects to show the start menu.
    void onClosed() override
    {
        ++closes;
        MainWindowBase::onClosed();
    }
};

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestWindowKit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so font sizes come out the same in every case.
    void initTestCase() { KennoraApplication::installFontSubstitutions(); }
    // Qt Test calls this after each test function, whether it passed or failed.
    void cleanup();

    void fixedDialogKind();
    void minimisedModalDialogComesBack_data();
    void minimisedModalDialogComesBack();
    void fontSizesInPointsHaveOneScale_data();
    void fontSizesInPointsHaveOneScale();
    void escapeLeavesFixedDialogOpen();
    void windowManagerCloseRunsCloseCommand();
    void enterInDialogPressesNothing();
    void modalDialogIsFreshAndDestroyed();
    void callerMode_data();
    void callerMode();
    void switchShowsBeforeHiding();
    void mainWindowReturnsToStartMenu();
    void menuCloseRouting_data();
    void menuCloseRouting();
    void hintLine();
    void linkColours();
    void enableWhenFilled_data();
    void enableWhenFilled();
    void focusFirstFieldOnShow();
    void unreadBoxComesOnceForTheShowingThatFailed();
    void longListLinesShowWhatTheWholeLineShows_data();
    void longListLinesShowWhatTheWholeLineShows();

private:
    // Top-level windows created by the current test; cleanup deletes them all.
    QList<QWidget *> m_windows;
};

void TestWindowKit::cleanup()
{
    // The registry and start menu are reset before the windows they may point to are deleted, so a
    // later test never finds an earlier test's windows.
    WindowRegistry::clear();
    setStartMenu(nullptr);
    qDeleteAll(m_windows);
    m_windows.clear();
}

// The box of a reading that failed comes once the window stands, once, with
// the cause of the last call; a window hidden before it stood says nothing of
// that showing, and its next showing says its own cause; after the box the
// window closes or stays as asked; a reading that succeeded drops it.
void TestWindowKit::unreadBoxComesOnceForTheShowingThatFailed()
{
    // A stack window is used here, so it is destroyed at the end of the test and never goes into
    // m_windows.
    QWidget window;
    window.resize(200, 100);
    QStringList said;
    // say(cause) returns a callback that appends cause to said; cause is captured by value, so
    // each callback keeps its own text.
    const auto say = [&said](const QString &cause) { return [&said, cause] { said << cause; }; };

    window.show();
    // The window is hidden before the event loop runs, so it never stands for this showing and the
    // 50 ms wait must record nothing.
    sayUnreadOnceShown(&window, say(QStringLiteral("first showing")), AfterUnread::Stay);
    window.hide();
    QTest::qWait(50);
    QCOMPARE(said, QStringList());

    window.show();
    // Two calls for one showing: only the later cause is expected, and only once.
    sayUnreadOnceShown(&window, say(QStringLiteral("second showing")), AfterUnread::Stay);
    sayUnreadOnceShown(&window, say(QStringLiteral("second showing, read again")), AfterUnread::Stay);
    QTRY_COMPARE(said, QStringList { QStringLiteral("second showing, read again") });
    QTest::qWait(50);
    QCOMPARE(said.size(), 1);
    QVERIFY(window.isVisible());

    // With no AfterUnread argument, the test expects the window to be closed after the box.
    sayUnreadOnceShown(&window, say(QStringLiteral("then closed")));
    QTRY_COMPARE(said.size(), 2);
    QCOMPARE(said.last(), QStringLiteral("then closed"));
    QVERIFY(!window.isVisible());

    // Hidden and shown again before the event loop runs: the new showing
    // says its own cause, once.
    said.clear();
    // The A request belongs to a showing that ends before it stood, so only B is expected.
    window.show();
    sayUnreadOnceShown(&window, say(QStringLiteral("A")), AfterUnread::Stay);
    window.hide();
    window.show();
    sayUnreadOnceShown(&window, say(QStringLiteral("B")), AfterUnread::Stay);
    QTRY_COMPARE(said, QStringList { QStringLiteral("B") });
    QTest::qWait(50);
    QCOMPARE(said, QStringList { QStringLiteral("B") });

    // A reading that succeeded after one that failed: nothing is said of the
    // failed one, and the window stays.
    said.clear();
    // dropUnread cancels the pending box, so nothing is said and the default close never happens.
    sayUnreadOnceShown(&window, say(QStringLiteral("failed, then read")));
    dropUnread(&window);
    QTest::qWait(50);
    QCOMPARE(said, QStringList());
    QVERIFY(window.isVisible());
}

void TestWindowKit::fixedDialogKind()
{
    auto *owner = namedWindow(QStringLiteral("frmOwner"));
    m_windows << owner;
    // The owner's frame centre is what the dialog must share.
    owner->setGeometry(100, 100, 700, 500);
    owner->show();
    TestDialog dialog(owner);
    const Qt::WindowFlags flags = dialog.windowFlags();
    // A fixed dialog has no close, minimise/maximise or context-help buttons in its title bar.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    // finishLayout(QSize(300, 160)) fixes both the minimum and the maximum size, so the dialog
    // cannot be resized.
    QCOMPARE(dialog.minimumSize(), QSize(300, 160));
    QCOMPARE(dialog.maximumSize(), QSize(300, 160));
    // This is checked on construction, before any show.
    QCOMPARE(dialog.frameGeometry().center(), owner->frameGeometry().center());
    // Neither button is an auto default, which is why Enter in the edit presses nothing in
    // enterInDialogPressesNothing.
    QVERIFY(!dialog.btnTrova->autoDefault());
    QVERIFY(!dialog.btnChiudi->autoDefault());
    QCOMPARE(dialog.lblMemory->objectName(), QStringLiteral("lblMemory"));
    // Centred again when shown, on where the owner is now.
    owner->move(160, 120);
    // The owner was moved to (160, 120) just before this, so an equal centre shows that the dialog
    // centres again when it is shown.
    dialog.show();
    QCOMPARE(dialog.frameGeometry().center(), owner->frameGeometry().center());
    QVERIFY(!dialog.lblMemory->isVisible());

    // Without an owner: centred on the screen.
    TestDialog alone(nullptr);
    // With a null owner, the reference is the available geometry of the dialog's own screen, not
    // the owner's frame.
    QCOMPARE(alone.frameGeometry().center(), alone.screen()->availableGeometry().center());
}

// A modal window minimised (its own minimise, or its owner's taking it along)
// would leave the program blocked behind a window the user cannot see.
void TestWindowKit::minimisedModalDialogComesBack_data()
{
    // A false row minimises the dialog itself; a true row minimises the owner.
    QTest::addColumn<bool>("ownerMinimised");
    QTest::newRow("dialog minimised") << false;
    QTest::newRow("owner minimised") << true;
}

void TestWindowKit::minimisedModalDialogComesBack()
{
    QFETCH(bool, ownerMinimised);
    auto *owner = namedWindow(QStringLiteral("frmOwner"));
    m_windows << owner;
    owner->show();
    QVERIFY(!(fixedWindowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)));
    bool restored = false;
    // The callback runs once the modal dialog is showing, inside exec, so the test sees the dialog
    // while it blocks.
    TestSupport::onNextModal([&](QWidget *modal) {
        // Picks which window to minimise for this row.
        QWidget *minimised = ownerMinimised ? owner : modal;
        minimised->showMinimized();
        // Closed whatever happens, so a failure never leaves the test blocked.
        const bool back = QTest::qWaitFor([&] { return !minimised->isMinimized(); }, 2000);
        // Success needs the minimised window to come back, both windows to be unminimised and the
        // modal to be visible.
        restored = back && !owner->isMinimized() && !modal->isMinimized() && modal->isVisible();
        // Rejecting ends exec on every path, including a failed check.
        qobject_cast<QDialog *>(modal)->reject();
    });
    TestDialog dialog(owner);
    dialog.exec();
    QVERIFY(restored);
    // A dialog that is not modal may be minimised like any window.
    dialog.show();
    // After exec returns, the same dialog is shown without modality, and here minimising is
    // expected to stick.
    dialog.showMinimized();
    QTest::qWait(20);
    QVERIFY(dialog.isMinimized());
}

void TestWindowKit::fontSizesInPointsHaveOneScale_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("pixels");
    // At 96 dots per inch, pixels equal points times 96/72: 8 points gives 10.67, expected as 11,
    // and 16 gives 21.33, expected as 21.
    QTest::newRow("8") << 8.0 << 11;
    QTest::newRow("10") << 10.0 << 13;
    QTest::newRow("12") << 12.0 << 16;
    QTest::newRow("16") << 16.0 << 21;
}

// The same size in points is drawn at one size in every window (96 dots per inch).
void TestWindowKit::fontSizesInPointsHaveOneScale()
{
    QFETCH(qreal, points);
    QFETCH(int, pixels);
    // All three font paths must give the same pixel size for one point size.
    QCOMPARE(Style::pixelsForPoints(points), pixels);
    QCOMPARE(Style::font(QStringLiteral("Tahoma"), points).pixelSize(), pixels);
    QCOMPARE(Style::shellFont(points, true).pixelSize(), pixels);
    QVERIFY(Style::shellFont(points, true).bold());
}

void TestWindowKit::escapeLeavesFixedDialogOpen()
{
    // Set inside the modal callback and checked after openModalDialog returns.
    bool stillOpen = false;
    TestSupport::onNextModal([&](QWidget *modal) {
        // Escape is sent both to the dialog and to its focused edit, because either one could
        // close a dialog.
        QTest::keyClick(modal, Qt::Key_Escape);
        QTest::keyClick(modal->findChild<QLineEdit *>(QStringLiteral("txtCerca")), Qt::Key_Escape);
        stillOpen = modal->isVisible() && QApplication::activeModalWidget() == modal;
        modal->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
    });
    // The dialog is created, run modally and closed by the callback before this returns.
    openModalDialog<TestDialog>(nullptr);
    QVERIFY(stillOpen);
}

void TestWindowKit::windowManagerCloseRunsCloseCommand()
{
    // -1 marks that finished was never emitted.
    int commands = -1;
    // A QPointer becomes null when the dialog is deleted, which the last check relies on.
    QPointer<TestDialog> seen;
    TestSupport::onNextModal([&](QWidget *modal) {
        seen = static_cast<TestDialog *>(modal);
        // close() goes through the close event, so it must still reach closeCommand().
        modal->close(); // as the window manager does
    });
    // The setup lambda runs before the dialog shows, so the finished connection is in place before
    // the callback closes it.
    const int result = openModalDialog<TestDialog>(nullptr,
        [&](TestDialog &d) { QObject::connect(&d, &QDialog::finished, &d, [&] { commands = d.closeCommands; }); });
    // A close from the window manager ends the dialog as Rejected.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(commands, 1);
    QVERIFY(!seen); // destroyed after
}

void TestWindowKit::enterInDialogPressesNothing()
{
    // Values in finds encode two readings: the units digit counts finds from Enter in the edit,
    // and the tens digit counts finds from Enter on the button.
    int finds = -1;
    bool open = false;
    TestSupport::onNextModal([&](QWidget *modal) {
        auto *d = static_cast<TestDialog *>(modal);
        d->txtCerca->setFocus();
        // Return and keypad Enter in the edit must leave finds at 0, because no button is an auto
        // default.
        QTest::keyClick(d->txtCerca, Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_Enter, Qt::KeypadModifier);
        finds = d->finds;
        open = d->isVisible();
        // Enter on the focused button presses it.
        d->btnTrova->setFocus();
        // Return on the focused btnTrova clicks it, so d->finds becomes 1.
        QTest::keyClick(d->btnTrova, Qt::Key_Return);
        // With 0 before and 1 now, finds becomes 0 + 10 * 1 = 10, which the final check expects.
        finds += 10 * d->finds;
        d->btnChiudi->click();
    });
    openModalDialog<TestDialog>(nullptr);
    QCOMPARE(finds, 10);
    QVERIFY(open);
}

void TestWindowKit::modalDialogIsFreshAndDestroyed()
{
    // The owner is never shown; it only serves as the parent the dialogs must get.
    auto *owner = namedWindow(QStringLiteral("frmOwner"));
    m_windows << owner;
    QList<QPointer<TestDialog>> instances;
    QStringList modesSeen;
    // Two rounds: each must see its own new instance, with no text left over from the first round.
    for (int i = 0; i < 2; ++i) {
        TestSupport::onNextModal([&](QWidget *modal) {
            auto *d = static_cast<TestDialog *>(modal);
            // callerMode trims the label, so "  clienti " reads as "clienti".
            modesSeen << WindowKit::callerMode(d->lblMemory) + QLatin1Char('|') + d->txtCerca->text();
            QCOMPARE(d->parentWidget(), owner);
            d->btnChiudi->click();
        });
        openModalDialog<TestDialog>(owner, [&](TestDialog &d) {
            instances << &d;
            // Blanks around the word test the trimming in callerMode.
            d.lblMemory->setText(QStringLiteral("  clienti "));
            d.txtCerca->setText(QString::number(i));
        });
    }
    // Each round sees only the text set for it, so no instance was reused.
    QCOMPARE(modesSeen, QStringList({ QStringLiteral("clienti|0"), QStringLiteral("clienti|1") }));
    QCOMPARE(instances.size(), 2);
    // Both instances are gone once openModalDialog returns.
    QVERIFY(!instances[0] && !instances[1]);
    // No dialog is left as a child of the owner.
    QVERIFY(owner->findChildren<TestDialog *>().isEmpty());
}

void TestWindowKit::callerMode_data()
{
    // The expected text in each window's txtNome after Trova is clicked with "Rossi" in the edit;
    // an empty string means nothing was delivered.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("clienti");
    QTest::addColumn<QString>("cani");
    QTest::newRow("clienti") << "clienti"
                             << "Rossi"
                             << "";
    QTest::newRow("blanks around") << " clienti\t"
                                   << "Rossi"
                                   << "";
    QTest::newRow("cani") << "cani"
                          << ""
                          << "Rossi";
    // Matching is case-sensitive: a capital letter matches neither mode.
    QTest::newRow("Clienti, capital C") << "Clienti"
                                        << ""
                                        << "";
    QTest::newRow("CANI") << "CANI"
                          << ""
                          << "";
    // An empty mode delivers to no window.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("unknown") << "preventivi"
                             << ""
                             << "";
}

void TestWindowKit::callerMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, clienti);
    QFETCH(QString, cani);
    QWidget *frmClienti = namedWindow(QStringLiteral("frmClienti"));
    QWidget *frmCani = namedWindow(QStringLiteral("frmCani"));
    m_windows << frmClienti << frmCani;
    // Both windows are registered so that deliver() can find them by name.
    WindowRegistry::set(QStringLiteral("frmClienti"), frmClienti);
    WindowRegistry::set(QStringLiteral("frmCani"), frmCani);
    // Trova delivers according to the mode; Chiudi then ends the modal call.
    TestSupport::onNextModal([](QWidget *modal) {
        auto *d = static_cast<TestDialog *>(modal);
        d->btnTrova->click();
        d->btnChiudi->click();
    });
    // The mode is set from the row before the dialog shows.
    openModalDialog<TestDialog>(frmClienti, [&](TestDialog &d) {
        d.lblMemory->setText(mode);
        d.txtCerca->setText(QStringLiteral("Rossi"));
    });
    // Each window's only QLineEdit is txtNome, so findChild with no name finds it.
    QCOMPARE(frmClienti->findChild<QLineEdit *>()->text(), clienti);
    QCOMPARE(frmCani->findChild<QLineEdit *>()->text(), cani);
}

void TestWindowKit::switchShowsBeforeHiding()
{
    QWidget *from = namedWindow(QStringLiteral("frmAvvio"));
    QWidget *to = namedWindow(QStringLiteral("frmCani"));
    m_windows << from << to;
    // Only the source is shown before the log starts watching.
    from->show();
    ShowHideLog log;
    log.watch(from);
    log.watch(to);
    // switchWindow shows the target and hides the source.
    switchWindow(from, to);
    // The target's Show comes before the source's Hide, so at no point are both windows hidden.
    QCOMPARE(log.events, QStringList({ QStringLiteral("show frmCani"), QStringLiteral("hide frmAvvio") }));
    QVERIFY(to->isVisible());
    QVERIFY(!from->isVisible());
}

void TestWindowKit::mainWindowReturnsToStartMenu()
{
    // frmAvvio starts hidden; closing the main window is expected to show it.
    QWidget *frmAvvio = namedWindow(QStringLiteral("frmAvvio"));
    auto *main = new TestMain;
    m_windows << frmAvvio << main;
    // With no explicit start menu, the registry entry frmAvvio is the window returned to.
    WindowRegistry::set(QStringLiteral("frmAvvio"), frmAvvio);
    // Uses showMaximised as named in MainWindowBase.
    main->showMaximised();
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    // The main window keeps a close button: either the hint is set, or no custom hint set is used,
    // so the default decorations apply.
    QVERIFY(main->windowFlags() & Qt::WindowCloseButtonHint || !(main->windowFlags() & Qt::CustomizeWindowHint));
    ShowHideLog log;
    log.watch(frmAvvio);
    log.watch(main);
    // close() returns true, so the close is accepted.
    QVERIFY(main->close());
    QCOMPARE(main->closes, 1);
    // The start menu is shown before the main window hides.
    QCOMPARE(log.events, QStringList({ QStringLiteral("show frmAvvio"), QStringLiteral("hide frmClienti") }));
    QVERIFY(!main->isVisible());
    // A start menu set explicitly wins over the registry.
    QWidget *other = namedWindow(QStringLiteral("frmMenu"));
    m_windows << other;
    // This overrides the frmAvvio registry entry as the window to return to.
    setStartMenu(other);
    main->show();
    main->close();
    QVERIFY(other->isVisible());
}

void TestWindowKit::menuCloseRouting_data()
{
    // The word in the chooser's hidden label and the object name of the window expected to be
    // shown; empty means null is returned and nothing is shown.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");
    // Going by these rows, the word is trimmed and compared case-sensitively.
    QTest::newRow("avvio") << "avvio"
                           << "frmAvvio";
    QTest::newRow("avvio with blanks") << " avvio "
                                       << "frmAvvio";
    QTest::newRow("planning") << "planning"
                              << "frmPlanning";
    // A capital letter matches no route, so nothing is shown.
    QTest::newRow("Planning") << "Planning"
                              << "";
    QTest::newRow("Avvio") << "Avvio"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
    // An unknown word is not in the map passed below, so nothing is shown.
    QTest::newRow("unknown") << "registra"
                             << "";
}

void TestWindowKit::menuCloseRouting()
{
    QFETCH(QString, word);
    QFETCH(QString, shown);
    QWidget *frmAvvio = namedWindow(QStringLiteral("frmAvvio"));
    QWidget *frmPlanning = namedWindow(QStringLiteral("frmPlanning"));
    QWidget *chooser = namedWindow(QStringLiteral("frmMenuDisponibili"));
    m_windows << frmAvvio << frmPlanning << chooser;
    WindowRegistry::set(QStringLiteral("frmAvvio"), frmAvvio);
    WindowRegistry::set(QStringLiteral("frmPlanning"), frmPlanning);
    // The label belongs to the chooser window, as in a real menu.
    QLabel *lblMemory = hiddenLabel(chooser, "lblMemory");
    lblMemory->setText(word);
    // The map routes "planning" to frmPlanning; by the data rows, "avvio" goes to frmAvvio without
    // being in the map.
    QWidget *result
        = WindowKit::menuCloseRouting(lblMemory, { { QStringLiteral("planning"), QStringLiteral("frmPlanning") } });
    // A null result compares as an empty name.
    QCOMPARE(result ? result->objectName() : QString(), shown);
    QCOMPARE(frmAvvio->isVisible(), shown == QLatin1String("frmAvvio"));
    QCOMPARE(frmPlanning->isVisible(), shown == QLatin1String("frmPlanning"));
}

void TestWindowKit::hintLine()
{
    // Layout: a panel filling the top 160 pixels with two buttons, then the hint label from y 170
    // to 200, which leaves a 10-pixel strip of bare window between them.
    auto *window = new QWidget;
    m_windows << window;
    window->setObjectName(QStringLiteral("frmClienti"));
    window->resize(400, 200);
    auto *panel = new QWidget(window);
    panel->setGeometry(0, 0, 400, 160);
    auto *cmdSalva = new QPushButton(QStringLiteral("Salva"), panel);
    cmdSalva->setGeometry(10, 10, 100, 30);
    auto *cmdTrova = new QPushButton(QStringLiteral("Trova"), panel);
    cmdTrova->setGeometry(10, 60, 100, 30);
    auto *panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), window);
    panInfo->setGeometry(0, 170, 400, 30);
    // The hint line writes into panInfo; commands give their hint text, and backgrounds clear it.
    auto *hints = new HintLine(panInfo);
    hints->addCommand(cmdSalva, QStringLiteral("Salva la scheda."));
    hints->addCommand(cmdTrova, QStringLiteral("Cerca una scheda."));
    // Both the window and the panel are backgrounds, so moving the mouse onto either one clears
    // the hint.
    hints->addBackground(window);
    hints->addBackground(panel);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The label's own text stays until the mouse first reaches a registered widget.
    QCOMPARE(panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // The panel sits at (0, 0), so a button's geometry in panel coordinates is also its position
    // in the window.
    QTest::mouseMove(window->windowHandle(), cmdSalva->geometry().center());
    QTRY_COMPARE(panInfo->text(), QStringLiteral("Salva la scheda."));
    QTest::mouseMove(window->windowHandle(), cmdTrova->geometry().center());
    QTRY_COMPARE(panInfo->text(), QStringLiteral("Cerca una scheda."));
    // (300, 120) is inside the panel, which ends at x 400 and y 160, and right of both buttons,
    // which end at x 110.
    QTest::mouseMove(window->windowHandle(), QPoint(300, 120)); // the panel
    QTRY_COMPARE(panInfo->text(), QString());
    QTest::mouseMove(window->windowHandle(), cmdSalva->geometry().center());
    QTRY_COMPARE(panInfo->text(), QStringLiteral("Salva la scheda."));
    // y 165 is below the panel, which ends at 160, and above panInfo, which starts at 170, so the
    // window itself is under the mouse.
    QTest::mouseMove(window->windowHandle(), QPoint(300, 165)); // the window itself, between panel and hint line
    QTRY_COMPARE(panInfo->text(), QString());
}

void TestWindowKit::linkColours()
{
    // The label text is only a caption; no link is opened, and onClick just counts.
    auto *window = new QWidget;
    m_windows << window;
    auto *lnkWeb = new QLabel(QStringLiteral("kennora.example"), window);
    auto *imgWeb = new QLabel(window);
    imgWeb->setGeometry(0, 30, 20, 20);
    // Pressing imgWeb also colours lnkWeb, but only a click on lnkWeb counts.
    linkPressColour(lnkWeb, { imgWeb });
    int opened = 0;
    // onClick counts a click only when the press and the release are both on the label.
    onClick(lnkWeb, [&] { ++opened; });
    QCOMPARE(linkColour(lnkWeb), LinkRestColour);
    QVERIFY(lnkWeb->font().underline());
    // The colour changes on press and goes back on release.
    QTest::mousePress(lnkWeb, Qt::LeftButton);
    QCOMPARE(linkColour(lnkWeb), LinkPressedColour);
    QTest::mouseRelease(lnkWeb, Qt::LeftButton);
    QCOMPARE(linkColour(lnkWeb), LinkRestColour);
    QCOMPARE(opened, 1);
    // The image shares the pressed colour, but its click leaves opened at 1.
    QTest::mousePress(imgWeb, Qt::LeftButton);
    QCOMPARE(linkColour(lnkWeb), LinkPressedColour);
    QTest::mouseRelease(imgWeb, Qt::LeftButton);
    QCOMPARE(linkColour(lnkWeb), LinkRestColour);
    // A click on imgWeb does not run the lnkWeb handler.
    QCOMPARE(opened, 1);
    // A press that ends outside is no click.
    QTest::mousePress(lnkWeb, Qt::LeftButton);
    // The release lands at (-5, -5), outside the label, so no click is counted.
    QTest::mouseRelease(lnkWeb, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(opened, 1);
}

void TestWindowKit::enableWhenFilled_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("enabled");
    // Each edit must hold non-blank text after trimming for the button to be enabled.
    QTest::newRow("all filled") << QStringList { "a", "b", "c" } << true;
    QTest::newRow("one empty") << QStringList { "a", "", "c" } << false;
    // Text made only of blanks counts as empty.
    QTest::newRow("one blank only") << QStringList { "a", "  ", "c" } << false;
    QTest::newRow("blanks around") << QStringList { " a ", "b ", " c" } << true;
    QTest::newRow("all empty") << QStringList { "", "", "" } << false;
}

// The button tracks every edit in the list, whether the text is set by code or typed.
void TestWindowKit::enableWhenFilled()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);
    auto *window = new QWidget;
    m_windows << window;
    QList<QLineEdit *> edits;
    for (int i = 0; i < 3; ++i)
        edits << new QLineEdit(window);
    auto *cmdOK = new QPushButton(window);
    // The button is evaluated at once, which is why it starts disabled while all three edits are
    // empty.
    WindowKit::enableWhenFilled(cmdOK, edits);
    // Empty edits mean a disabled button before any text is set.
    QVERIFY(!cmdOK->isEnabled()); // starts disabled
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(texts[i]); // by code
    QCOMPARE(cmdOK->isEnabled(), enabled);
    // Typing re-evaluates too.
    window->show();
    edits[1]->setFocus();
    // clear() on edit 1 must disable the button even when all three rows were filled.
    edits[1]->clear();
    QVERIFY(!cmdOK->isEnabled());
    // After typing "x", edit 1 is filled, so the button depends only on edits 0 and 2; for "one
    // empty", "a" and "c" give enabled.
    QTest::keyClicks(edits[1], "x");
    // TrimText is the same trimming the helper uses for its blank test.
    QCOMPARE(cmdOK->isEnabled(), !TrimText(texts[0]).isEmpty() && !TrimText(texts[2]).isEmpty());
}

void TestWindowKit::focusFirstFieldOnShow()
{
    auto *window = new QWidget;
    m_windows << window;
    auto *first = new QLineEdit(window);
    auto *second = new QLineEdit(window);
    second->setGeometry(0, 40, 100, 25);
    // The second edit is named as the first field, even though the other edit comes first in the
    // window.
    focusFirstField(window, second);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(second->hasFocus());
    // The user moves focus elsewhere; showing the window again must bring the chosen field back.
    first->setFocus();
    window->hide();
    // No wait follows: focusWidget is checked right after show, whether or not the window is
    // active yet.
    window->show();
    // The window's own focus is the field again (it gets the keys once active).
    QCOMPARE(window->focusWidget(), second);
}

// Expands to main(), which runs every private slot of TestWindowKit in order.
QTEST_MAIN(TestWindowKit)
void TestWindowKit::longListLinesShowWhatTheWholeLineShows_data()
{
    // A result list of long lines, scrolled sideways to `scroll` (a share of its range): it must look
    // exactly as a list drawing every line whole would look.
    QTest::addColumn<QString>("line");
    // Each row is drawn at horizontal scroll shares 0, 37 and 100 percent.
    QTest::addColumn<int>("scroll");
    // One record of fixed-width columns; it is repeated 4, 6 or 12 times to make lines much wider
    // than the view.
    const QString owner = QStringLiteral("ROSSI MARIO          Via Garibaldi 12     Forlì FC  0543 123456  € 12,50 ");
    // The scroll value also goes into the row name, so each row name is unique.
    for (int scroll : { 0, 37, 100 }) {
        const QByteArray at = QByteArray::number(scroll);
        QTest::newRow("short, " + at) << QStringLiteral("BIANCHI ANNA") << scroll;
        QTest::newRow("owner columns, " + at) << owner.repeated(4) << scroll;
        QTest::newRow("far past the view, " + at) << owner.repeated(12) << scroll;
        // Right-to-left characters at the very end, past the view, as the row name says.
        QTest::newRow("right-to-left far on, " + at)
            << owner.repeated(6) + QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << scroll;
    }
}

// The list's own delegate must draw exactly the same pixels as a plain QStyledItemDelegate drawing
// each line whole.
void TestWindowKit::longListLinesShowWhatTheWholeLineShows()
{
    QFETCH(QString, line);
    QFETCH(int, scroll);
    // A RecordList fed by a RecordListing of 30 lines.
    RecordList list;
    RecordListing lines;
    for (int row = 0; row < 30; ++row)
        lines.append(line.mid(row % 7), row);
    list.lines()->setListing(std::move(lines));
    // The item width is the pixel advance of the full line plus 8, which sets the horizontal
    // scroll range.
    list.lines()->setItemWidth(QFontMetrics(list.font()).horizontalAdvance(line) + 8);
    // The fixed size keeps the view narrower than the long lines, so they scroll.
    list.resize(801, 297);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A current row makes the highlighted line part of the comparison.
    list.setCurrentRow(2);
    QScrollBar *across = list.horizontalScrollBar();
    // Integer arithmetic: with a maximum of 1000 and 37 percent, the value is 370; 100 percent
    // reaches the maximum exactly.
    across->setValue(across->maximum() * scroll / 100);
    const QImage drawn = list.viewport()->grab().toImage();
    // Kept so the list's delegate can be put back after the comparison drawing.
    QAbstractItemDelegate *own = list.itemDelegate();
    QStyledItemDelegate whole;
    // A viewport grab with the plain delegate gives the reference image at the same scroll and
    // selection.
    list.setItemDelegate(&whole);
    const QImage wholeDrawn = list.viewport()->grab().toImage();
    // whole is declared after list, so it is destroyed first; restoring the delegate here leaves
    // the list never pointing at it.
    list.setItemDelegate(own);
    QVERIFY(!drawn.isNull());
    // The two images must match pixel for pixel.
    QVERIFY(drawn == wholeDrawn);
}

#include "tst_windowkit.moc"
