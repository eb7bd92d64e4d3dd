/*
 * Drives the program's shell windows through Qt Test: the login window, the password-change
 * window, the start menu and its tiles, the info, splash and help dialogs, and each way the
 * program can end. Before each test, init makes a fresh temporary program folder and a message-box
 * recorder, points the URL opener at a list, builds the window set and shows the login window;
 * cleanup undoes these in reverse order. The settings file is written and read as raw bytes, so a
 * test can check it byte for byte after a login or a change. The data-driven tests take their rows
 * from the matching _data slots through QFETCH.
 */
#include "app/core/Crypt.h"
#include "app/core/HelpText.h"
#include "app/dialogs/Guida.h"
#include "app/dialogs/OpenURL.h"
#include "app/shell/Avvio.h"
#include "app/shell/CambiaPassword.h"
#include "app/shell/Info.h"
#include "app/shell/Password.h"
#include "app/shell/Splash.h"
#include "app/shell/StartUp.h"
#include "common/ui/EndSignals.h"
#include "common/ui/WindowRegistry.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{

// Settings holding only the access section; the login rows accept "girasolemattin" against it in
// any case and with blanks around it.
const QByteArray kShipped = "[Accesso]\r\nValore=5B44E17518F04E5B993B47A1533D\r\n";

// Puts another section before the access section, so a password change can be checked to keep it.
// The hex text goes in as Latin-1 bytes with CRLF line ends.
QByteArray settingsWith(const QString &hex)
{
    return "[Ditta]\r\nNome=Pensione Fido\r\n\r\n[Accesso]\r\nValore=" + hex.toLatin1() + "\r\n";
}

void click(QWidget *widget)
{
    // Presses at the centre of the widget's own rectangle, so labels used as links or tiles get
    // the click just as buttons do.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Tests compare this with a one-element list to prove that exactly one top-level window is
// visible.
QList<QWidget *> visibleWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.append(w);
    return shown;
}

// Makes every write to a file fail while alive: a read-only folder for a
// normal user; for root (who may write anyway) a file-size limit.
class FailingWrites
{
public:
    // Without root, the folder keeps only owner read and execute, so no file in it can be created
    // or replaced.
    explicit FailingWrites(const QString &folder)
        : m_folder(folder)
    {
        // Root ignores permission bits, so for root a zero file-size limit makes writes fail
        // instead.
        if (geteuid() != 0) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        // The current limit is saved so the destructor can put it back.
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignoring SIGXFSZ makes an over-limit write return an error instead of killing the test
        // process; the old handler is kept for the destructor.
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        // Only the soft limit drops to zero, and the hard limit stays, so setrlimit can raise it
        // again later.
        small.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Branches on the same effective-user test as the constructor, so both must run under the same
    // user for the right state to be undone.
    ~FailingWrites()
    {
        if (geteuid() != 0) {
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return;
        }
        // The size limit goes back before the SIGXFSZ handler, so no write can meet the zero limit
        // while the signal is handled by default.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_previous);
    }

private:
    QString m_folder;
    rlimit m_old {};
    void (*m_previous)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots in declaration order and calls init before each one and cleanup
// after it.
class TestShellWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsOnlyTheLoginWindowAndTouchesNoFile();
    void login_data();
    void login();
    void loginNeedsAFilledField();
    void startMakesTheLoginWindowFirstAndTheRestInOrder_data();
    void startMakesTheLoginWindowFirstAndTheRestInOrder();
    void passwordChangeStoresTheNewPassword();
    void passwordChangeRefusals_data();
    void passwordChangeRefusals();
    void passwordChangeWriteFailureKeepsTheOldPassword();
    void changeWindowAlwaysReturnsToTheLogin();
    void tilesSwitchToTheirWindows();
    void programEnds_data();
    void programEnds();
    void linksOpenTheMakersAddresses();
    void infoAndSplashOpenModally();

private:
    // Held by pointer so that each test gets a new folder and cleanup can remove it at a chosen
    // point.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    // URLs the program asked to open, in order; filled by the opener hook set in init.
    QList<QUrl> m_opened;

    // The settings file inside the temporary folder, under the name the program reads.
    QString settings() const { return m_folder->file(QStringLiteral("unins000.dll")); }
    // The field is cleared first because keyClicks appends to what is there. viaEnter tests the
    // Return key instead of the OK button.
    void typeAndLogin(const QString &typed, bool viaEnter = false)
    {
        frmPassword->txtPassword->clear();
        QTest::keyClicks(frmPassword->txtPassword, typed);
        if (viaEnter)
            QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        else
            click(frmPassword->cmdOK);
    }
    // Sets the three fields directly with setText, without key events.
    void fillChange(const QString &oldPassword, const QString &newPassword, const QString &confirmation)
    {
        frmCambiaPassword->txtPasswordOld->setText(oldPassword);
        frmCambiaPassword->txtPasswordNew->setText(newPassword);
        frmCambiaPassword->txtConferma->setText(confirmation);
    }
};

void TestShellWindows::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_messages = std::make_unique<MessageRecorder>();
    m_opened.clear();
    // The hook captures this, so cleanup clears it before the test object's members go.
    TMisc::setOpener([this](const QUrl &url) { m_opened.append(url); });
    // The window set is built after the folder exists, so every window finds the folder when it
    // starts.
    StartUp::createWindowSet();
    frmPassword->show();
}

void TestShellWindows::cleanup()
{
    // Windows are destroyed first, while the opener, the recorder and the folder still exist.
    StartUp::destroyWindowSet();
    TMisc::setOpener(nullptr);
    m_messages.reset();
    m_folder.reset();
}

void TestShellWindows::startUpShowsOnlyTheLoginWindowAndTouchesNoFile()
{
    // The login window must be the first entry of the window table.
    QCOMPARE(StartUp::windowTable().first().globalName, "frmPassword");
    for (const StartUp::WindowEntry &entry : StartUp::windowTable())
        QVERIFY2(WindowRegistry::get(QLatin1String(entry.globalName)), entry.globalName);
    QCOMPARE(WindowRegistry::get("frmAvvio"), frmAvvio);
    QCOMPARE(WindowKit::startMenu(), frmAvvio);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    QVERIFY(!frmPassword->cmdOK->isEnabled());
    // Start-up must create no file in the program folder, so the folder stays empty.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestShellWindows::login_data()
{
    // An empty file column writes no settings file; folderInstead puts a directory where the file
    // goes.
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("viaEnter");
    QTest::addColumn<QString>("message"); // empty: the start menu opens

    const QString wrong = TfrmPassword::kWrongPassword;
    const QString readError = TfrmPassword::kReadError;
    // Blanks around the typed password are trimmed before the compare.
    QTest::newRow("shipped, blanks around") << kShipped << false << " girasolemattin " << false << "";
    QTest::newRow("mixed case, Enter") << kShipped << false << "GiraSoleMattin" << true << "";
    QTest::newRow("wrong") << kShipped << false << "girasole" << false << wrong;
    QTest::newRow("wrong, Enter") << kShipped << false << "girasole" << true << wrong;
    // A missing settings file counts as a wrong password, not as a read error.
    QTest::newRow("missing file") << QByteArray() << false << "girasolemattin" << false << wrong;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << false << "girasolemattin" << false
                                 << wrong;
    // The stored value has 29 hex digits: 28 make 14 bytes and the odd last digit is dropped, so
    // it still matches the shipped value.
    QTest::newRow("trailing odd digit ignored")
        << settingsWith("5B44E17518F04E5B993B47A1533D7") << false << "girasolemattin" << false << "";
    // With 27 digits only 13 full bytes are read, one short of the shipped value, so the password
    // is wrong.
    QTest::newRow("odd length cut inside")
        << settingsWith("5B44E17518F04E5B993B47A1533") << false << "girasolemattin" << false << wrong;
    // Typed text is upper-cased before it is compared, so a value stored from lower-case text
    // never matches.
    QTest::newRow("stored lower case never matches")
        << settingsWith(EncryptToHex("girasolemattin")) << false << "girasolemattin" << false << wrong;
    // A non-hex digit in the stored value gives a read error, not a wrong password.
    QTest::newRow("not hexadecimal") << settingsWith("5B44G1") << false << "girasolemattin" << false << readError;
    // A directory where the settings file goes cannot be read as a file, so it gives a read error.
    QTest::newRow("unreadable file") << QByteArray() << true << "girasolemattin" << false << readError;
}

void TestShellWindows::login()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, folderInstead);
    QFETCH(QString, typed);
    QFETCH(bool, viaEnter);
    QFETCH(QString, message);
    // Rows with an empty file column leave the folder empty.
    if (!file.isEmpty())
        writeFile(settings(), file);
    if (folderInstead)
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("unins000.dll")));

    typeAndLogin(typed, viaEnter);

    // Success means no message box, and the start menu is the only visible window, maximized.
    if (message.isEmpty()) {
        QCOMPARE(m_messages->count(), 0);
        QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
        QVERIFY(frmAvvio->isMaximized() || frmAvvio->windowState().testFlag(Qt::WindowMaximized));
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(m_messages->lastText(), message);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    // A wrong password empties the field; a read error leaves the window as it was.
    QCOMPARE(frmPassword->txtPassword->text(), message == TfrmPassword::kWrongPassword ? QString() : typed);
    // A login attempt must never change the settings file.
    if (!file.isEmpty())
        QCOMPARE(readFile(settings()), file);
}

void TestShellWindows::startMakesTheLoginWindowFirstAndTheRestInOrder_data()
{
    QTest::addColumn<bool>("loginAtOnce");
    QTest::newRow("rest made while the login window waits") << false;
    QTest::newRow("password typed before the rest exists") << true;
}

// The program shows its login window before making the rest of the window
// set; a login or a password change never finds a window missing.
void TestShellWindows::startMakesTheLoginWindowFirstAndTheRestInOrder()
{
    QFETCH(bool, loginAtOnce);
    // Drops the set that init built, so startWindowSet can be seen from its start.
    StartUp::destroyWindowSet();
    QVERIFY(!frmPassword && !frmAvvio);
    // startWindowSet returns the login window alone; the rest is built while the event loop runs.
    QWidget *login = StartUp::startWindowSet();
    QCOMPARE(login, frmPassword);
    QVERIFY(!frmCambiaPassword && !frmAvvio && !WindowRegistry::get("frmClienti"));
    QVERIFY(!StartUp::windowSetComplete());
    login->show();
    // Logging in before the rest exists must still end with a complete set and the start menu
    // shown.
    if (loginAtOnce) {
        QFile file(m_folder->path() + QStringLiteral("/unins000.dll"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kShipped);
        file.close();
        typeAndLogin(QStringLiteral("girasolemattin"));
        QVERIFY(StartUp::windowSetComplete());
        QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
    } else {
        // The windows that exist are always the first ones of the table.
        bool prefix = true;
        // Counts polls; more than one shows that the set was not finished inside a single
        // event-loop pass.
        int seenCounts = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // gap turns true at the first missing entry. A later entry that exists then clears
                // prefix: with table A, B, C, where A and C exist, B sets gap and C fails the
                // test.
                bool gap = false;
                for (const StartUp::WindowEntry &entry : StartUp::windowTable()) {
                    const bool exists = WindowRegistry::get(QLatin1String(entry.globalName)) != nullptr;
                    prefix = prefix && !(exists && gap);
                    gap = gap || !exists;
                }
                ++seenCounts;
                // qWaitFor keeps spinning the event loop and polls again until this returns true
                // or 5000 ms pass.
                return StartUp::windowSetComplete();
            },
            5000));
        QVERIFY(prefix);
        QVERIFY(seenCounts > 1);
        for (const StartUp::WindowEntry &entry : StartUp::windowTable())
            QVERIFY2(WindowRegistry::get(QLatin1String(entry.globalName)), entry.globalName);
        // Building the rest of the set must not show any window besides the login window.
        QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    }
    QCOMPARE(WindowKit::startMenu(), frmAvvio);
}

void TestShellWindows::loginNeedsAFilledField()
{
    writeFile(settings(), kShipped);
    // Blanks alone do not count as a filled field, so OK stays disabled.
    QTest::keyClicks(frmPassword->txtPassword, "  ");
    QVERIFY(!frmPassword->cmdOK->isEnabled());
    // Return on a blank field must not try a login, so no message appears.
    QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
    QCOMPARE(m_messages->count(), 0);
    QTest::keyClicks(frmPassword->txtPassword, "x");
    QVERIFY(frmPassword->cmdOK->isEnabled());
}

void TestShellWindows::passwordChangeStoresTheNewPassword()
{
    // The stored password is the upper-case form, as a change would store it.
    writeFile(settings(), settingsWith(EncryptToHex("GIRASOLEMATTIN")));
    click(frmPassword->btnCambiaPassword);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmCambiaPassword });
    QVERIFY(!frmCambiaPassword->cmdOK->isEnabled());

    // The old and new passwords have blanks around them, and the confirmation differs from the new
    // one only in blanks, so both are trimmed before they are compared.
    fillChange(" girasolemattin", "Nuova Perché ", " Nuova Perché");
    QVERIFY(frmCambiaPassword->cmdOK->isEnabled());
    click(frmCambiaPassword->cmdOK);

    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(m_messages->lastText(), TfrmCambiaPassword::kChanged);
    // Upper-cased (a-z only), trimmed, scrambled; the other section kept.
    QCOMPARE(readFile(settings()), settingsWith(EncryptToHex(QStringLiteral("NUOVA PERCHé"))));
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    QVERIFY(frmPassword->txtPassword->text().isEmpty());

    // Cleared so the count below covers only this second part.
    m_messages->clear();
    typeAndLogin("girasolemattin");
    QCOMPARE(m_messages->lastText(), TfrmPassword::kWrongPassword);
    // Typed in lower case, the new password still matches, because the login upper-cases it.
    frmPassword->txtPassword->setText(QStringLiteral("nuova perché"));
    click(frmPassword->cmdOK);
    // The one message is the earlier wrong-password notice; the right password adds none.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
}

void TestShellWindows::passwordChangeRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    // The message kind is kept as an int and compared as an int.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("emptied");

    const int plain = int(MessageBoxes::Kind::Plain);
    QTest::newRow("wrong old password") << kShipped << "girasole"
                                        << "nuova"
                                        << "nuova" << plain << TfrmCambiaPassword::kWrongOldPassword << "txtPasswordOld"
                                        << QStringList { "txtPasswordOld" };
    // A missing settings file makes any old password wrong.
    QTest::newRow("missing file: old password wrong") << QByteArray() << "x"
                                                      << "nuova"
                                                      << "nuova" << plain << TfrmCambiaPassword::kWrongOldPassword
                                                      << "txtPasswordOld" << QStringList { "txtPasswordOld" };
    // "abc" and "ABC" would be equal after upper-casing, but the confirmation is checked first, so
    // the change is refused.
    QTest::newRow("confirmation compared before upper-casing")
        << kShipped << "girasolemattin"
        << "abc"
        << "ABC" << plain << TfrmCambiaPassword::kNotConfirmed << "txtPasswordNew"
        << QStringList { "txtPasswordNew", "txtConferma" };
    // A character the file cannot hold is refused with a Warning box, not a plain one.
    QTest::newRow("character the file cannot hold")
        << kShipped << "girasolemattin" << QStringLiteral("cane\u2713") << QStringLiteral("cane\u2713")
        << int(MessageBoxes::Kind::Warning) << TfrmCambiaPassword::kNotStorable << "txtPasswordNew"
        << QStringList { "txtPasswordNew", "txtConferma" };
    // A stored value that is not hex gives a change error. No field is emptied, and the empty
    // focus name skips the focus check.
    QTest::newRow("stored value not hexadecimal")
        << settingsWith("XY") << "girasolemattin"
        << "nuova"
        << "nuova" << plain << TfrmCambiaPassword::kChangeError << "" << QStringList {};
}

void TestShellWindows::passwordChangeRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QStringList, emptied);
    if (!file.isEmpty())
        writeFile(settings(), file);
    click(frmPassword->btnCambiaPassword);
    // Makes the change window active so hasFocus can be true for the field that should get focus.
    QApplication::setActiveWindow(frmCambiaPassword);
    fillChange(oldPassword, newPassword, confirmation);
    click(frmCambiaPassword->cmdOK);

    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(int(m_messages->lastKind()), kind);
    QCOMPARE(m_messages->lastText(), message);
    // A refused change leaves the settings file exactly as written, or still absent.
    QCOMPARE(readFile(settings()), file);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmCambiaPassword });
    // Every line edit must be empty exactly when its name is listed in emptied.
    for (QLineEdit *edit : frmCambiaPassword->findChildren<QLineEdit *>()) {
        QCOMPARE(edit->text().isEmpty(), emptied.contains(edit->objectName()));
        if (!focus.isEmpty() && edit->objectName() == focus)
            QVERIFY(edit->hasFocus());
    }
}

void TestShellWindows::passwordChangeWriteFailureKeepsTheOldPassword()
{
    writeFile(settings(), kShipped);
    click(frmPassword->btnCambiaPassword);
    fillChange("girasolemattin", "nuova", "nuova");
    {
        FailingWrites failing(m_folder->path());
        click(frmCambiaPassword->cmdOK);
    }
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->lastText(), TfrmCambiaPassword::kChangeError);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmCambiaPassword });
    QCOMPARE(readFile(settings()), kShipped);
    // A failed write leaves no temporary or extra file next to the settings file.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { "unins000.dll" });

    // Going back to the login, the old password must still let the user in.
    click(frmCambiaPassword->cmdEsci);
    m_messages->clear();
    typeAndLogin("girasolemattin");
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
}

void TestShellWindows::changeWindowAlwaysReturnsToTheLogin()
{
    // A draft typed in the login field must be gone when the change window returns.
    frmPassword->txtPassword->setText(QStringLiteral("bozza"));
    click(frmPassword->btnCambiaPassword);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmCambiaPassword });
    QTest::keyClicks(frmCambiaPassword->txtPasswordOld, "abc");
    // Escape does nothing; Chiudi, like a close from the window manager, returns.
    QTest::keyClick(frmCambiaPassword, Qt::Key_Escape);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmCambiaPassword });
    click(frmCambiaPassword->cmdEsci);
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    QVERIFY(frmPassword->txtPassword->text().isEmpty());
    // Shown again, the change window starts empty.
    click(frmPassword->btnCambiaPassword);
    QVERIFY(frmCambiaPassword->txtPasswordOld->text().isEmpty());
    // Closing the window directly returns to the login just like Chiudi.
    frmCambiaPassword->close();
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmPassword });
    QCOMPARE(m_messages->count(), 0);
}

void TestShellWindows::tilesSwitchToTheirWindows()
{
    // Registering a local widget as frmClienti gives the owners' tile a window to switch to.
    QWidget owners;
    WindowRegistry::set(QStringLiteral("frmClienti"), &owners);
    WindowKit::switchWindow(frmPassword, frmAvvio);
    // Tiles are enabled only when their target name is in this list.
    const QStringList built = { QStringLiteral("frmClienti"), QStringLiteral("frmCani"),
        QStringLiteral("frmMenuPrimanota"), QStringLiteral("frmMenuDisponibili"), QStringLiteral("frmScadenzario"),
        QStringLiteral("frmMenuPreventivi") };
    for (const TfrmAvvio::Tile &tile : frmAvvio->tiles()) {
        const bool exists = built.contains(tile.target);
        QCOMPARE(tile.picture->isEnabled(), exists);
        QCOMPARE(tile.caption->isEnabled(), exists);
    }
    // The owners' picture and its caption must both open the same window.
    for (QLabel *part : { frmAvvio->imgProprietari, frmAvvio->btnProprietari }) {
        click(part);
        QCOMPARE(visibleWindows(), QList<QWidget *> { &owners });
        WindowKit::returnToStartMenu(&owners);
        QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
    }
    click(frmAvvio->btnCani);
    QCOMPARE(visibleWindows(), QList<QWidget *> { WindowRegistry::get(QStringLiteral("frmCani")) });
    WindowKit::returnToStartMenu(WindowRegistry::get(QStringLiteral("frmCani")));
    click(frmAvvio->btnScadenze);
    QCOMPARE(visibleWindows(), QList<QWidget *> { WindowRegistry::get(QStringLiteral("frmScadenzario")) });
    WindowKit::returnToStartMenu(WindowRegistry::get(QStringLiteral("frmScadenzario")));
    click(frmAvvio->btnFatture);
    QCOMPARE(visibleWindows(), QList<QWidget *> { WindowRegistry::get(QStringLiteral("frmMenuPreventivi")) });
    WindowRegistry::get(QStringLiteral("frmMenuPreventivi"))->close(); // the chooser closes to the start menu
    QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
}

void TestShellWindows::programEnds_data()
{
    QTest::addColumn<QString>("way");
    // Each row names the action that should end the program.
    QTest::newRow("closing the start menu") << "menu";
    QTest::newRow("exit picture") << "imgEsci";
    QTest::newRow("Esci of the login window") << "cmdEsci";
    // A signal closes the windows as their own close does.
    QTest::newRow("TERM at the start menu") << "TERM";
    QTest::newRow("HUP at the login window") << "HUP";
    QTest::newRow("INT at the start menu") << "INT";
}

void TestShellWindows::programEnds()
{
    QFETCH(QString, way);
    const QHash<QString, int> signalNumbers
        = { { QStringLiteral("TERM"), SIGTERM }, { QStringLiteral("HUP"), SIGHUP }, { QStringLiteral("INT"), SIGINT } };
    // Every way starts at the start menu except cmdEsci and HUP, which start at the login window.
    if (way != QLatin1String("cmdEsci") && way != QLatin1String("HUP"))
        WindowKit::switchWindow(frmPassword, frmAvvio);
    // Signal handling is installed only for rows that raise a signal.
    if (signalNumbers.contains(way))
        EndSignals::install();
    // A zero-delay timer runs the action once runEventLoop is already running.
    QTimer::singleShot(0, this, [way, signalNumbers] {
        if (signalNumbers.contains(way))
            ::raise(signalNumbers.value(way));
        else if (way == QLatin1String("menu"))
            frmAvvio->close();
        else if (way == QLatin1String("imgEsci"))
            click(frmAvvio->imgEsci);
        else
            click(frmPassword->cmdEsci);
    });
    // If the program does not end, the guard exits the loop with 99 after 5 seconds, so the
    // compare fails and the test does not hang.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // A clean end returns 0, and afterwards the ending flag is clear again.
    QCOMPARE(EndSignals::runEventLoop(), 0);
    QVERIFY(!EndSignals::ending());
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(visibleWindows().isEmpty());
}

void TestShellWindows::linksOpenTheMakersAddresses()
{
    const QString mailto = QStringLiteral(
        "mailto:assistenza@kennora.example?subject=Software Kennora&body=Salve, desidererei avere le seguenti "
        "informazioni sul software in oggetto:");
    // The command form is the mailto URL wrapped in double quotes.
    QCOMPARE(TfrmInfo::mailtoCommand(), QLatin1Char('"') + mailto + QLatin1Char('"'));

    TfrmInfo info;
    info.show();
    click(info.lnkWeb);
    click(info.imgEmail);
    // The web link and the e-mail picture must each open the same mailto URL once.
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.at(0), m_opened.at(1));
    QCOMPARE(m_opened.at(0).toString(), mailto); // blanks reach the mail program as blanks
    // After the click the link goes back to its resting colour.
    QCOMPARE(WindowKit::linkColour(info.lnkWeb), WindowKit::LinkRestColour);

    m_opened.clear();
    TfrmSplash splash;
    splash.show();
    click(splash.lnkWeb);
    click(splash.imgWeb);
    WindowKit::switchWindow(frmPassword, frmAvvio);
    click(frmAvvio->imgSito);
    const QUrl web(QStringLiteral("https://kennora.example/"));
    // The splash link, the splash picture and the start-menu picture each open the web address
    // once, in that order.
    QCOMPARE(m_opened, (QList<QUrl> { web, web, web }));
}

void TestShellWindows::infoAndSplashOpenModally()
{
    WindowKit::switchWindow(frmPassword, frmAvvio);
    const QList<QPair<QLabel *, QString>> commands = {
        { frmAvvio->imgInfo, QStringLiteral("frmInfo") },
        { frmAvvio->imgCopyright, QStringLiteral("frmSplash") },
        { frmAvvio->imgGuida, QStringLiteral("frmGuida") },
    };
    for (const auto &[command, expected] : commands) {
        QString opened;
        QString title;
        // The modal dialog's exec blocks the click, so the callback has to inspect the dialog and
        // close it from inside.
        onNextModal([&](QWidget *modal) {
            opened = modal->objectName();
            if (auto *help = qobject_cast<TfrmGuida *>(modal))
                title = help->lblTitolo->text();
            QTest::keyClick(modal, Qt::Key_Escape); // ignored
            modal->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
        });
        click(command);
        QCOMPARE(opened, expected);
        QCOMPARE(visibleWindows(), QList<QWidget *> { frmAvvio });
        if (expected == QLatin1String("frmGuida"))
            QCOMPARE(title, HelpText::title(HelpTopic::General));
    }
    // Only the start-up instances are left.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Only one TfrmInfo may remain, so the modal copy must not be left behind.
    QCOMPARE(std::count_if(
                 windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<TfrmInfo *>(w) != nullptr; }),
        1);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots.
QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
