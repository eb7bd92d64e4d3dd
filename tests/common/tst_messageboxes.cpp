/*
 * Tests the message-box helpers: how their text is normalised, what confirmation and question
 * return, the buttons, titles and window hints of the real boxes, how guards turn thrown failures
 * into boxes, and where focus lands once a box closes. Tests that need a real box register a
 * callback with onNextModal, which receives the box as a widget, inspects it and then closes it by
 * a button, a key or close() so the call under test can return. The other tests use a
 * MessageRecorder, which counts each message with its kind and text and supplies queued answers in
 * order.
 */
#include "common/ArchiveFile.h"
#include "common/ui/CommandGuard.h"
#include "common/ui/EditKit.h"
#include "common/ui/MessageBoxes.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <stdexcept>

using namespace TestSupport;
using MessageBoxes::Kind;

// Each slot with a _data partner runs once per row that partner adds, and fetches that row's
// columns by name.
class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void displayText_data();
    void displayText();
    void confirmationOnlyNoStops();
    void questionAnswersNoUnlessYes_data();
    void questionAnswersNoUnlessYes();
    void realBoxesHaveTheirButtons_data();
    void realBoxesHaveTheirButtons();
    void guardTurnsFailuresIntoErrorBoxes();
    void archiveGuardNamesTheCause();
    void boxesShowNoMinimiseOrMaximise_data();
    void boxesShowNoMinimiseOrMaximise();
    void plainBoxCaptionIsNotTheProgramName();
    void focusAfterTheBoxIsWhereItWas_data();
    void focusAfterTheBoxIsWhereItWas();
};

void TestMessageBoxes::displayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // CR LF pairs and LF CR pairs each become one LF: "a\r\n\r\nb" holds two pairs and so shows as
    // "a\n\nb", while a lone LF is kept as it is.
    QTest::newRow("CR LF CR LF") << "a\r\n\r\nb"
                                 << "a\n\nb";
    QTest::newRow("LF CR LF CR") << "a\n\r\n\rb"
                                 << "a\n\nb";
    QTest::newRow("lone LF") << "a\nb"
                             << "a\nb";
    QTest::newRow("plain") << "abc"
                           << "abc";
}

void TestMessageBoxes::displayText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MessageBoxes::displayText(text), shown);
}

void TestMessageBoxes::confirmationOnlyNoStops()
{
    MessageRecorder messages;
    // The two queued answers are used in order by the two confirmations; the warning uses none but
    // is still counted, giving three messages with the warning at index 2.
    messages.answerNext(true);
    messages.answerNext(false);
    QVERIFY(MessageBoxes::confirmation("Procedere?"));
    QVERIFY(!MessageBoxes::confirmation("Procedere?"));
    MessageBoxes::warning("Attenzione: prova.");
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.kind(2), Kind::Warning);
    QCOMPARE(messages.lastText(), QString("Attenzione: prova."));
}

void TestMessageBoxes::questionAnswersNoUnlessYes_data()
{
    // How the user leaves the real box, and what the question returns.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Enter: the default button") << "enter" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("the box closed") << "close" << false;
    QTest::newRow("No clicked") << "no" << false;
    QTest::newRow("Yes clicked") << "yes" << true;
}

void TestMessageBoxes::questionAnswersNoUnlessYes()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    // noIsDefault is set inside the callback and checked only after question returns, so every row
    // also proves that No is the default button, which is why Enter answers false.
    bool noIsDefault = false;
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        if (how == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            box->close();
        else
            box->button(how == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        if (box->isVisible()) // not answered: the test fails below, without hanging
            box->done(QMessageBox::Yes);
    });
    // Only the Yes click yields true; Enter, Escape, closing the box and No all give false.
    QCOMPARE(MessageBoxes::question("Uscire?"), yes);
    QVERIFY(noIsDefault);
}

void TestMessageBoxes::realBoxesHaveTheirButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("title");
    // Both lists are sorted before they are compared, so the order in which the box lays out its
    // buttons does not matter; the plain box must have an empty title.
    QTest::newRow("warning") << int(Kind::Warning) << QStringList { "OK", "Annulla" } << "Avviso";
    QTest::newRow("error") << int(Kind::Error) << QStringList { "OK", "Annulla" } << "Errore";
    QTest::newRow("confirmation") << int(Kind::Confirmation) << QStringList { QString::fromUtf8("S\u00EC"), "No" }
                                  << "Conferma";
    QTest::newRow("plain") << int(Kind::Plain) << QStringList { "OK" } << "";
    QTest::newRow("question") << int(Kind::Question) << QStringList { QString::fromUtf8("S\u00EC"), "No" }
                              << "Conferma";
}

void TestMessageBoxes::realBoxesHaveTheirButtons()
{
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(QString, title);
    QStringList seen;
    QString seenTitle;
    onNextModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        seenTitle = box->windowTitle();
        // Mnemonic ampersands are removed so that a label such as "&OK" compares equal to "OK".
        for (QAbstractButton *b : box->buttons())
            seen << b->text().remove('&');
        // Pressing the last button (Cancel, No or OK) closes the box.
        box->buttons().constLast()->click();
        if (box->isVisible())
            box->reject();
    });
    // goOn starts true, so a confirmation or question that answered yes to its last button would
    // fail the check below.
    bool goOn = true;
    switch (Kind(kind)) {
    case Kind::Warning:
        MessageBoxes::warning("x");
        break;
    case Kind::Error:
        MessageBoxes::error("x");
        break;
    case Kind::Confirmation:
        goOn = MessageBoxes::confirmation("x");
        break;
    case Kind::Question:
        goOn = MessageBoxes::question("x");
        break;
    // Plain is reached through the default branch; Information has no row in this table.
    default:
        MessageBoxes::plain("x");
    }
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(seenTitle, title);
    // For these two kinds the last button is No, so both calls must have returned false.
    if (Kind(kind) == Kind::Confirmation || Kind(kind) == Kind::Question)
        QVERIFY(!goOn);
}

void TestMessageBoxes::guardTurnsFailuresIntoErrorBoxes()
{
    MessageRecorder messages;
    // RunGuarded returns false when the callable throws and true when it returns; an
    // ArchiveAccessError is shown as an error with kArchiveAccessMessage, and a std::runtime_error
    // with its own what() text.
    QVERIFY(!RunGuarded([] { throw ArchiveAccessError(); }));
    QCOMPARE(messages.lastKind(), Kind::Error);
    QCOMPARE(messages.lastText(), kArchiveAccessMessage);
    QVERIFY(!RunGuarded([] { throw std::runtime_error("guasto"); }));
    QCOMPARE(messages.lastText(), QString("guasto"));
    QVERIFY(RunGuarded([] {}));
    // The call that did not throw adds no message, so the count stays at the two failures.
    QCOMPARE(messages.count(), 2);
}

// The guard of a command on an archive names the cause of whatever failed, in
// its own kind of box: in use elsewhere, or the access message for anything
// else (a settings file that cannot be read, a failure of no known cause).
void TestMessageBoxes::archiveGuardNamesTheCause()
{
    MessageRecorder messages;
    // The guard is built with Kind::Warning, so every box it shows is a warning rather than an
    // error.
    const CommandGuard guard = CommandGuard::archiveAccess(Kind::Warning);
    QVERIFY(!guard.hasFixedMessage());
    QVERIFY(!guard.run([] { throw ArchiveBusyError(); }));
    QVERIFY(!guard.run([] { throw std::runtime_error("guasto"); }));
    // Even a thrown int, which does not derive from std::exception, is caught and reported with
    // the access message.
    QVERIFY(!guard.run([] { throw 7; }));
    QVERIFY(guard.run([] {}));
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.text(0), kArchiveBusyMessage);
    QCOMPARE(messages.text(1), kArchiveAccessMessage);
    QCOMPARE(messages.text(2), kArchiveAccessMessage);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(messages.kind(i), Kind::Warning);
}

void TestMessageBoxes::boxesShowNoMinimiseOrMaximise_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("warning") << int(Kind::Warning);
    QTest::newRow("information") << int(Kind::Information);
    QTest::newRow("error") << int(Kind::Error);
    QTest::newRow("confirmation") << int(Kind::Confirmation);
    QTest::newRow("question") << int(Kind::Question);
    QTest::newRow("plain") << int(Kind::Plain);
}

void TestMessageBoxes::boxesShowNoMinimiseOrMaximise()
{
    QFETCH(int, kind);
    // flags starts empty, so if no box appeared the CustomizeWindowHint check below fails.
    Qt::WindowFlags flags;
    onNextModal([&](QWidget *w) {
        flags = w->windowFlags();
        qobject_cast<QMessageBox *>(w)->buttons().constLast()->click();
    });
    // Unlike the switch in realBoxesHaveTheirButtons, this one lists all six kinds and has no
    // default branch.
    switch (Kind(kind)) {
    case Kind::Warning:
        MessageBoxes::warning("x");
        break;
    case Kind::Information:
        MessageBoxes::information("x");
        break;
    case Kind::Error:
        MessageBoxes::error("x");
        break;
    case Kind::Confirmation:
        MessageBoxes::confirmation("x");
        break;
    case Kind::Question:
        MessageBoxes::question("x");
        break;
    case Kind::Plain:
        MessageBoxes::plain("x");
        break;
    }
    QVERIFY(flags & Qt::CustomizeWindowHint); // only the hints given
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
}

// An empty native title makes the window system show the program's name
// ("Kennora") in the caption; the plain box's caption must stay empty.
void TestMessageBoxes::plainBoxCaptionIsNotTheProgramName()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kennora"));
    QString nativeTitle;
    // title starts as "unset" so that the empty-title check fails if the callback never ran.
    QString title = QStringLiteral("unset");
    onNextModal([&](QWidget *w) {
        title = w->windowTitle();
        // With no native window handle, nativeTitle stays empty and the non-empty check below
        // fails.
        nativeTitle = w->windowHandle() ? w->windowHandle()->title() : QString();
        qobject_cast<QMessageBox *>(w)->buttons().constLast()->click();
    });
    MessageBoxes::plain("x");
    QCOMPARE(title, QString());
    // The native title must be non-empty yet blank once trimmed, for instance made only of
    // whitespace, so the window system has no empty title to replace.
    QVERIFY(!nativeTitle.isEmpty());
    QCOMPARE(nativeTitle.trimmed(), QString());
}

void TestMessageBoxes::focusAfterTheBoxIsWhereItWas_data()
{
    QTest::addColumn<bool>("fieldHadIt");
    QTest::newRow("a field had the focus") << true;
    QTest::newRow("no field had it") << false;
}

// The window is activated again after the box has closed, as a window
// manager does, at once or a while later: the focus goes back where it was,
// never to the window's first field.
void TestMessageBoxes::focusAfterTheBoxIsWhereItWas()
{
    QFETCH(bool, fieldHadIt);
    QWidget window;
    // Both edits are children of window; second is moved 40 pixels down so the two fields do not
    // overlap.
    QLineEdit *first = EditKit::makeEdit(&window, { "txtPrimo" });
    QLineEdit *second = EditKit::makeEdit(&window, { "txtSecondo" });
    second->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    // Clearing the focus leaves the window with no focused field, so this row checks that
    // reactivation does not hand the focus to first.
    if (!fieldHadIt)
        second->clearFocus();

    // The information box is closed by clicking its first button.
    onNextModal([](QWidget *w) { qobject_cast<QMessageBox *>(w)->buttons().constFirst()->click(); });
    MessageBoxes::information("x", &window);
    // Activating another window and then window again reproduces the reactivation described above.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The EditKit focus frames must follow the focus: the frame on second is visible only when it
    // kept the focus, and the frame on first never is.
    QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), fieldHadIt ? second : nullptr);
    QCOMPARE(EditKit::focusFrame(second)->isVisible(), fieldHadIt);
    QVERIFY(!EditKit::focusFrame(first)->isVisible());
}

// QTEST_MAIN supplies the main function, with the application object these widget tests need, and
// runs every private slot.
QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
