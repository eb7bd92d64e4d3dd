// The deadlines window: the record editor against its layout, the year that
// "Apri" accepts, the save with its checks in order, the duplicate, the
// fields' own behaviour, the dog picker's delivery and the alert of the
// imminent deadlines with its sound.

#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "common/RecordLayout.h"
#include "common/ui/AlertSound.h"
#include "common/ui/Application.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/ControlText.h"
#include "common/ui/EditKit.h"
#include "common/ui/PickList.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "deadlines/DeadlineControls.h"
#include "deadlines/Scadenzario.h"
#include "deadlines/core/DeadlineRecord.h"
#include "dogs/TrovaCani.h"
#include "dogs/core/DogRecord.h"
#include "tests/support/EditorConformance.h"
#include "tests/support/FixtureData.h"
#include "tests/support/LockHolder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace TestSupport;
using Kind = MessageBoxes::Kind;

namespace
{

// Shared opening of every "must indicate" refusal; each row in saveRefusals_data appends the
// missing item, for example kMust + "il mese della scadenza.".
const QString kMust = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");
// Tail added to the date refusals: a month not in the list, and a date that does not exist. The
// "\n\r\n\r" pairs are part of the compared text and must match character for character.
const QString kDateTail
    = QStringLiteral("\n\r\n\rPer poter salvare la scheda \u00E8 necessario indicare una data valida.");

// A deadline record as the save writes it.
QByteArray deadline(const QString &date, const QString &notice, bool paid = false)
{
    // Starts from a cleared buffer, so every field not set below stays as clear() leaves it. The
    // day is the first two characters of the dd/mm/yyyy text and the year the last four:
    // "20/06/2030" gives Giorno "20", Anno "2030" and Data "20/06/2030". The month is held only
    // inside Data. The owner is always "Rossi", DaConfermare is always false and Effettuata
    // follows paid.
    RecordBuffer r(DeadlineRecord::layout());
    r.clear();
    r.setText(DeadlineRecord::Giorno, date.left(2));
    r.setText(DeadlineRecord::Anno, date.right(4));
    r.setText(DeadlineRecord::Data, date);
    r.setText(DeadlineRecord::Avviso, notice);
    r.setText(DeadlineRecord::Proprietario, QStringLiteral("Rossi"));
    r.setFlag(DeadlineRecord::DaConfermare, false);
    r.setFlag(DeadlineRecord::Effettuata, paid);
    return r.bytes();
}

// Positions are 1-based: position 1 starts at offset 0 and position 6 at 5 * size. The cast to
// qsizetype makes the product in the wider type. A position past the end yields a short or empty
// array.
QByteArray recordAt(const QByteArray &file, int position)
{
    return file.mid(qsizetype(position - 1) * DeadlineRecord::size(), DeadlineRecord::size());
}

// Wraps raw bytes in a buffer with the deadline layout by assigning to bytes(), then reads one
// field's text. The tests call it on a single record or on a file that holds exactly one record.
QString fieldOf(const QByteArray &record, int field)
{
    RecordBuffer r(DeadlineRecord::layout());
    r.bytes() = record;
    return r.text(field);
}

} // namespace

// Each private slot is one Qt Test case. init builds a fresh folder, message recorder, fixed
// clock, sound hooks and window before every case, and cleanup tears them down, so no case sees
// another's files, messages or sound calls.
class TestScadenzario : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first init, for the whole run.
    void initTestCase() { KennoraApplication::installFontSubstitutions(); }
    void init();
    void cleanup();

    void conformsToItsLayout();
    void panelsShareOnePlace_data();
    void panelsShareOnePlace();
    void apriOpensTheYearWithoutCreatingIt();
    void apriRefusesWhatIsNotAYear_data();
    void apriRefusesWhatIsNotAYear();
    void newSaveThenOverwrite();
    void saveRefusals_data();
    void saveRefusals();
    void leapDay_data();
    void leapDay();
    void duplicateThenSaveAppendsAnIdenticalCopy();
    void navigationBounds();
    void newKeepsYearAndDefaults();
    void selectorKeys_data();
    void selectorKeys();
    void selectorLeaveChecksTheList_data();
    void selectorLeaveChecksTheList();
    void selectorSelectionDroppedOnFocus();
    void tabDoesNothing_data();
    void tabDoesNothing();
    void costNormaliser_data();
    void costNormaliser();
    void fiscalCodeUpperCasedOnKeyRelease();
    void checkerByCode_data();
    void checkerByCode();
    void dogImportKeepsPosition();
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void helpFromBothPanels_data();
    void helpFromBothPanels();
    void alert_data();
    void alert();
    void alertWithoutFileSaysNone();
    void unreadableYearSaysTheDiaryWasNotRead_data();
    void unreadableYearSaysTheDiaryWasNotRead();
    void unreadableYearReportedOnSave();
    void closeStopsTheSoundAndReturnsToStart();

private:
    // Shows the window and waits until it is active, so the focus checks that follow are
    // meaningful. It then opens the year through the start panel as a user would. A QVERIFY
    // failing here returns only from this helper, but the failure is still recorded against the
    // test.
    void openYear(const QString &year);
    // Gives every control that the save checks a valid value: 05 Marzo at 09:30, notice 3, owner,
    // dog and reason. The cost, fiscal code and check boxes are left as they are.
    void fillValid();
    // Each year's archive is "<year>.sca" inside the temporary program folder, for example
    // "2024.sca".
    QString yearFile(const QString &year) const { return m_folder->file(year + QStringLiteral(".sca")); }
    QWidget *focused() const { return m_window->focusWidget(); }
    // Accepts focus on the control or on any child of it. The selectors can hold focus in an inner
    // widget rather than in themselves.
    bool hasFocus(QWidget *control) const
    {
        QWidget *f = focused();
        return f && (f == control || control->isAncestorOf(f));
    }

    // Temporary program folder that every year file and the sound file live in; destroyed last in
    // cleanup.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Collects the message boxes the window raises, so kind and text can be checked without a box
    // being shown.
    std::unique_ptr<MessageRecorder> m_messages;
    // Fixes "now" at 15 June 2030, 10:00, for the whole case.
    std::unique_ptr<Clock::Fixed> m_clock;
    std::unique_ptr<TfrmScadenzario> m_window;
    // Every path handed to the sound player, in order.
    QStringList m_played;
    // Number of times the sound stopper was called.
    int m_stops = 0;
};

void TestScadenzario::init()
{
    // The folder, recorder and clock exist before the window is built below, so the window's
    // construction and first showing already use them.
    m_folder = std::make_unique<TempProgramFolder>();
    m_messages = std::make_unique<MessageRecorder>();
    // Today is in 2030, so the alert's file is never the 2024 file under test.
    m_clock = std::make_unique<Clock::Fixed>(QDateTime(QDate(2030, 6, 15), QTime(10, 0)));
    m_played.clear();
    m_stops = 0;
    // The player hook only records the path, so no sound is played and each call can be counted.
    AlertSound::setPlayer([this](const QString &path) { m_played.append(path); });
    AlertSound::setStopper([this] { ++m_stops; });
    // Built last, after the hooks are installed.
    m_window = std::make_unique<TfrmScadenzario>();
}

void TestScadenzario::cleanup()
{
    // The window goes first, while the clock, recorder, folder and sound hooks it may still touch
    // on destruction exist.
    m_window.reset();
    // Empties the registry so a window registered in one case is not reachable in the next.
    WindowRegistry::clear();
    // Removes both hooks, since they capture this test object.
    AlertSound::setPlayer(nullptr);
    AlertSound::setStopper(nullptr);
    m_clock.reset();
    m_messages.reset();
    m_folder.reset();
}

void TestScadenzario::openYear(const QString &year)
{
    m_window->show();
    m_window->activateWindow();
    // Without an active window, key clicks and focus checks would not reach the editor.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->txtAnno->setText(year);
    m_window->btnApri->click();
    QVERIFY(m_window->panContainer->isVisible());
}

void TestScadenzario::fillValid()
{
    TfrmScadenzario &w = *m_window;
    w.txtGiorno->setEditText(QStringLiteral("05"));
    w.txtMese->setEditText(QStringLiteral("Marzo"));
    w.txtOreApp->setEditText(QStringLiteral("09"));
    w.txtMinutiApp->setEditText(QStringLiteral("30"));
    w.txtAvviso->setText(QStringLiteral("3"));
    w.txtProprietario->setText(QStringLiteral("Bianchi Maria"));
    w.txtNome->setText(QStringLiteral("Briciola"));
    w.txtDettagli->setText(QStringLiteral("Richiamo vaccinazione"));
}

// ---------------------------------------------------------------------------

void TestScadenzario::conformsToItsLayout()
{
    // A year with no file, so the editor starts empty.
    openYear(QStringLiteral("2025"));
    const RecordLayout &layout = DeadlineRecord::layout();
    // The Enter chain: the record's order of the edits, the notes back to the day.
    const QStringList chain = { "txtGiorno", "txtMese", "txtOreApp", "txtMinutiApp", "txtAvviso", "txtProprietario",
        "txtCodFisc", "txtRecapito", "txtNome", "txtDataNasc", "txtRazza", "txtMantello", "txtMicrochip", "txtSegni",
        "txtPersona", "txtDettagli", "txtOfficina", "txtCosto", "txtContatto", "txtNote", "txtGiorno" };
    // One row per layout field: field name, control name, and the control Enter leads to. typed
    // keeps only the rows whose control is not a PickList.
    EditorConformance::Table table, typed;
    for (int f = 0; f < layout.fieldCount(); ++f) {
        // The control that edits field f, named as the chain above names it.
        const QString control = DeadlineControls::name(f);
        const qsizetype at = chain.indexOf(control);
        // indexOf finds the first match, so the trailing "txtGiorno" is never the one looked up.
        // at + 1 is therefore always in range, and txtNote's successor is that closing
        // "txtGiorno". A control missing from the chain gets an empty successor.
        EditorConformance::Row row { layout.name(f), control, at >= 0 ? chain.at(at + 1) : QString() };
        table.append(row);
        // The selectors take no typing at all: only their limits are compared below.
        if (!qobject_cast<PickList *>(m_window->findChild<QWidget *>(control)))
            typed.append(row);
    }
    // The fixture record file used for the round trip, and by navigationBounds and
    // newKeepsYearAndDefaults.
    const QByteArray golden = FixtureData::bytes(QStringLiteral("deadlines/golden.sca"));
    // The four checks' failures are concatenated, so one run reports every mismatch instead of
    // stopping at the first.
    QStringList failures = EditorConformance::checkControls(m_window.get(), layout, table)
        + EditorConformance::checkTypingLimits(m_window.get(), layout, typed)
        + EditorConformance::checkRoundTrip(m_window.get(), layout, table, golden)
        + EditorConformance::checkEnterChain(m_window.get(), table);
    // The selectors are left out of the typing check, but their typing limit must still equal the
    // field's capacity.
    for (PickList *p : { m_window->txtGiorno, m_window->txtMese, m_window->txtOreApp, m_window->txtMinutiApp }) {
        // mid(3) drops the "txt" prefix: "txtGiorno" becomes "Giorno", the layout's field name.
        const int capacity = layout.capacity(layout.indexOf(p->objectName().mid(3)));
        if (EditKit::typingLimit(p) != capacity)
            failures << p->objectName() + QStringLiteral(": typing limit %1").arg(EditKit::typingLimit(p));
    }
    // All failures are printed together, one per line.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

void TestScadenzario::panelsShareOnePlace_data()
{
    // The window size to apply; the panels themselves are always 995 x 692.
    QTest::addColumn<QSize>("size");
    QTest::newRow("the panel's size") << QSize(995, 692);
    QTest::newRow("larger") << QSize(1400, 950);
}

void TestScadenzario::panelsShareOnePlace()
{
    // Whatever the window's size, the start panel and the record editor lie
    // in one place: switching panels never moves what the user sees.
    QFETCH(QSize, size);
    m_window->show();
    m_window->resize(size);
    // The resize is applied by the window system, so the size is polled until it settles.
    QTRY_COMPARE(m_window->size(), size);
    const QRect start = m_window->panAvvio->geometry();
    // The start panel keeps its size whatever the window's size.
    QCOMPARE(start.size(), QSize(995, 692));
    // Centred, a half pixel either way.
    QVERIFY(qAbs(start.x() - (size.width() - 995) / 2) <= 1);
    QVERIFY(qAbs(start.y() - (size.height() - 692) / 2) <= 1);
    openYear(QStringLiteral("2024"));
    // After opening a year, the editor's container takes exactly the start panel's rectangle.
    QCOMPARE(m_window->panContainer->geometry(), start);
}

void TestScadenzario::apriOpensTheYearWithoutCreatingIt()
{
    m_window->show();
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Kennora - Scadenze e Appuntamenti"));
    QVERIFY(m_window->panAvvio->isVisible());
    // The year field starts with the clock's year, 2030.
    QCOMPARE(m_window->txtAnno->text(), QStringLiteral("2030"));
    openYear(QStringLiteral("2024"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Kennora - Scadenze e appuntamenti anno 2024"));
    // lblFile shows the full path of the year's archive.
    QCOMPARE(m_window->lblFile->text(), yearFile(QStringLiteral("2024")));
    QCOMPARE(m_window->lblAnno->text(), QStringLiteral("2024"));
    QVERIFY(!m_window->panAvvio->isVisible());
    QVERIFY(hasFocus(m_window->txtGiorno));
    // Opening does not create the file; only the first save does.
    QVERIFY(!QFile::exists(yearFile(QStringLiteral("2024"))));
    // Opening a year that has no file raises no message.
    QCOMPARE(m_messages->count(), 0);
}

void TestScadenzario::apriRefusesWhatIsNotAYear_data()
{
    QTest::addColumn<QString>("text");
    // Each row must be refused with the same warning: letters, a relative path, a leading blank,
    // three digits, nothing.
    QTest::newRow("letters") << "ab12";
    QTest::newRow("a way out of the folder") << "../x";
    QTest::newRow("blank and three digits") << " 202";
    QTest::newRow("three digits") << "202";
    QTest::newRow("empty") << "";
}

void TestScadenzario::apriRefusesWhatIsNotAYear()
{
    QFETCH(QString, text);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Snapshot of the folder, used to prove that a refused year creates no file.
    const QStringList before = QDir(m_folder->path()).entryList(QDir::Files);
    m_window->txtAnno->setText(text);
    m_window->btnApri->click();
    // Exactly one message, a warning with the year text.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->kind(0), Kind::Warning);
    QCOMPARE(m_messages->text(0), TfrmScadenzario::kYearWarning);
    // Focus returns to the year field, and the start panel stays up with no file shown.
    QVERIFY(hasFocus(m_window->txtAnno));
    QVERIFY(m_window->panAvvio->isVisible());
    QVERIFY(m_window->lblFile->text().isEmpty());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), before);

    // Nor can such a text be pasted in.
    m_window->txtAnno->clear();
    // A blank text cannot be put on the clipboard meaningfully, so "ab" stands in for it. " 202"
    // is not blank once trimmed, so it is pasted as is.
    QApplication::clipboard()->setText(text.trimmed().isEmpty() ? QStringLiteral("ab") : text);
    m_window->txtAnno->paste();
    // After the paste, only an empty field or "202" is accepted. The digit rows may keep their
    // digits, but letters, the slash and the blank never get in.
    QVERIFY(m_window->txtAnno->text().isEmpty() || m_window->txtAnno->text() == QStringLiteral("202"));
}

void TestScadenzario::newSaveThenOverwrite()
{
    openYear(QStringLiteral("2024"));
    fillValid();
    // An empty cost is saved as "0,00".
    m_window->txtCosto->clear();
    m_window->chkEffettuata->setChecked(true);
    // First save of a new record: it is appended, reported with an Information box, and becomes
    // position 1.
    m_window->cmdSalva->click();
    const QString path = yearFile(QStringLiteral("2024"));
    QCOMPARE(m_messages->lastKind(), Kind::Information);
    QCOMPARE(m_messages->lastText(), QStringLiteral("La scheda corrente \u00E8 stata salvata in archivio."));
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("1"));
    QByteArray file = readFile(path);
    // One record is 1448 bytes, so a file of n records is n * 1448 bytes.
    QCOMPARE(file.size(), 1448);
    // Data is built from day "05", month "Marzo" as 03, and the opened year 2024.
    QCOMPARE(fieldOf(file, DeadlineRecord::Data), QStringLiteral("05/03/2024"));
    // Ora joins the hour and minute selectors with a colon: "09" and "30" give "09:30".
    QCOMPARE(fieldOf(file, DeadlineRecord::Ora), QStringLiteral("09:30"));
    QCOMPARE(fieldOf(file, DeadlineRecord::Anno), QStringLiteral("2024"));
    QCOMPARE(fieldOf(file, DeadlineRecord::Costo), QStringLiteral("0,00"));
    // Two three-byte runs at offsets 1442 and 1445, written after chkEffettuata was checked, are
    // compared raw against the expected bytes.
    QCOMPARE(file.mid(1442, 3), QByteArray("\x02No", 3));
    QCOMPARE(file.mid(1445, 3), QByteArray("\x02S\xEC", 3));

    m_window->txtNote->setText(QStringLiteral("Portare il libretto"));
    // A save on a record that already has a position overwrites it in place: the size stays 1448
    // bytes and the position stays 1.
    m_window->cmdSalva->click();
    QCOMPARE(m_messages->lastText(), ArchiveEditor::kOverwritten);
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("1"));
    file = readFile(path);
    QCOMPARE(file.size(), 1448);
    QCOMPARE(fieldOf(file, DeadlineRecord::Note), QStringLiteral("Portare il libretto"));
}

void TestScadenzario::saveRefusals_data()
{
    QTest::addColumn<QString>("control"); // the control changed from a valid record
    QTest::addColumn<QString>("text");
    // The message kind as an int, compared with int(m_messages->kind(0)).
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // objectName of the control expected to hold focus after the refusal.
    QTest::addColumn<QString>("focus");

    const int warning = int(Kind::Warning);
    QTest::newRow("day empty") << "txtGiorno"
                               << "" << warning << kMust + "il giorno della scadenza."
                               << "txtGiorno";
    QTest::newRow("day of one digit") << "txtGiorno"
                                      << "5" << warning << kMust + "il giorno della scadenza usando due cifre."
                                      << "txtGiorno";
    QTest::newRow("month empty") << "txtMese"
                                 << "" << warning << kMust + "il mese della scadenza."
                                 << "txtMese";
    QTest::newRow("hour empty") << "txtOreApp"
                                << "" << warning << kMust + "l'ora dell'appuntamento."
                                << "txtOreApp";
    QTest::newRow("minutes empty") << "txtMinutiApp"
                                   << "" << warning << kMust + "i minuti dell'ora dell'appuntamento."
                                   << "txtMinutiApp";
    QTest::newRow("hour of one digit") << "txtOreApp"
                                       << "9" << warning << kMust + "l'ora dell'appuntamento usando due cifre."
                                       << "txtOreApp";
    QTest::newRow("minutes of one digit")
        << "txtMinutiApp"
        << "5" << warning << kMust + "i minuti dell'ora dell'appuntamento usando due cifre."
        << "txtMinutiApp";
    QTest::newRow("notice empty") << "txtAvviso"
                                  << "" << warning << kMust + "i giorni di preavviso."
                                  << "txtAvviso";
    QTest::newRow("notice not a number") << "txtAvviso"
                                         << "1a" << warning << kMust + "i giorni di preavviso."
                                         << "txtAvviso";
    QTest::newRow("owner empty") << "txtProprietario"
                                 << "" << warning << kMust + "il nome del proprietario del cane."
                                 << "txtProprietario";
    QTest::newRow("dog empty") << "txtNome"
                               << "" << warning << kMust + "il nome del cane a cui la scadenza si riferisce."
                               << "txtNome";
    QTest::newRow("reason empty") << "txtDettagli"
                                  << "" << warning << kMust + "la causale della scadenza."
                                  << "txtDettagli";
    // A month typed outside the list is refused with the date tail, and focus goes to the month.
    QTest::newRow("month not in the list")
        << "txtMese"
        << "Marzolino" << warning << "Attenzione: selezionare il mese dal menu a cascata." + kDateTail << "txtMese";
    // The base record is 31 Maggio, so changing only the month gives 31/04/2024. That is a Plain
    // box, not a warning, and focus goes back to the day rather than the month.
    QTest::newRow("31 April") << "txtMese"
                              << "Aprile" << int(Kind::Plain)
                              << "Attenzione: la data 31/04/2024 non esiste." + kDateTail << "txtGiorno";
}

void TestScadenzario::saveRefusals()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    openYear(QStringLiteral("2024"));
    // The texts as a loaded record leaves them: no selector is left after.
    m_window->txtNote->setFocus();
    fillValid();
    // 31 May is valid on its own, so the "31 April" row fails only because of the month it
    // changes.
    m_window->txtGiorno->setEditText(QStringLiteral("31"));
    m_window->txtMese->setEditText(QStringLiteral("Maggio"));
    m_window->txtCosto->clear();
    QWidget *changed = m_window->findChild<QWidget *>(control);
    QVERIFY(changed);
    // Sets the text whatever the control's type, on a line edit as on a selector.
    ControlText::setText(changed, text);

    m_window->cmdSalva->click();
    // Exactly one message: the save stops at the first check that fails.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(int(m_messages->kind(0)), kind);
    QCOMPARE(m_messages->text(0), message);
    // On failure, the name of whatever holds focus is printed.
    QVERIFY2(hasFocus(m_window->findChild<QWidget *>(focus)), qPrintable(focused()->objectName()));
    // A refused save writes nothing and gives no position.
    QVERIFY(!QFile::exists(yearFile(QStringLiteral("2024"))));
    QVERIFY(m_window->lblPosizione->text().isEmpty());
    // The empty cost is "0,00" even after a refusal.
    QCOMPARE(m_window->txtCosto->text(), QStringLiteral("0,00"));
}

void TestScadenzario::leapDay_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("saved");
    // 29 February saves in 2024 and is refused in 2023; the year comes from the opened year, not
    // from a field.
    QTest::newRow("leap year") << "2024" << true;
    QTest::newRow("common year") << "2023" << false;
}

void TestScadenzario::leapDay()
{
    QFETCH(QString, year);
    QFETCH(bool, saved);
    openYear(year);
    fillValid();
    m_window->txtGiorno->setEditText(QStringLiteral("29"));
    m_window->txtMese->setEditText(QStringLiteral("Febbraio"));
    m_window->cmdSalva->click();
    QCOMPARE(QFile::exists(yearFile(year)), saved);
    // The refusal of a date that does not exist is a Plain box, as in saveRefusals.
    QCOMPARE(m_messages->lastKind(), saved ? Kind::Information : Kind::Plain);
    if (!saved)
        QCOMPARE(m_messages->lastText(), "Attenzione: la data 29/02/" + year + " non esiste." + kDateTail);
}

void TestScadenzario::duplicateThenSaveAppendsAnIdenticalCopy()
{
    openYear(QStringLiteral("2024"));
    const QString path = yearFile(QStringLiteral("2024"));
    // Five records, days 01 to 05, each with a fiscal code and DaConfermare checked; each cmdNuovo
    // starts a fresh record.
    for (const char *day : { "01", "02", "03", "04", "05" }) {
        m_window->cmdNuovo->click();
        fillValid();
        m_window->txtGiorno->setEditText(QLatin1String(day));
        m_window->txtCodFisc->setText(QStringLiteral("BNCMRA80A41H501X"));
        m_window->chkDaConfermare->setChecked(true);
        m_window->cmdSalva->click();
    }
    // 5 * 1448 = 7240 bytes.
    QCOMPARE(readFile(path).size(), 5 * 1448);
    m_window->cmdPrimo->click();
    // From position 1, four steps of Next reach the last record, position 5.
    for (int i = 0; i < 4; ++i)
        m_window->cmdAvanti->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("5"));
    const QByteArray before = readFile(path);

    // Cleared so the last message can only come from the duplicate.
    m_messages->clear();
    m_window->cmdDuplica->click();
    QCOMPARE(m_messages->lastText(), ArchiveEditor::kDuplicated);
    // The copy has no position yet. Day and month are emptied, hour and minutes reset to "00", and
    // every other field, check box included, is kept.
    QVERIFY(m_window->lblPosizione->text().isEmpty());
    QVERIFY(m_window->txtGiorno->currentText().isEmpty());
    QVERIFY(m_window->txtMese->currentText().isEmpty());
    QCOMPARE(m_window->txtOreApp->currentText(), QStringLiteral("00"));
    QCOMPARE(m_window->txtMinutiApp->currentText(), QStringLiteral("00"));
    QCOMPARE(m_window->txtProprietario->text(), QStringLiteral("Bianchi Maria"));
    QVERIFY(m_window->chkDaConfermare->isChecked());
    QVERIFY(hasFocus(m_window->txtGiorno));

    // The same day and time again: the copy is the record, byte for byte.
    m_window->txtGiorno->setEditText(QStringLiteral("05"));
    m_window->txtMese->setEditText(QStringLiteral("Marzo"));
    m_window->txtOreApp->setEditText(QStringLiteral("09"));
    m_window->txtMinutiApp->setEditText(QStringLiteral("30"));
    m_window->cmdSalva->click();
    const QByteArray after = readFile(path);
    // 7240 + 1448 = 8688 bytes. The first 7240 are unchanged, so the duplicate is appended, never
    // inserted.
    QCOMPARE(after.size(), before.size() + 1448);
    QCOMPARE(after.left(before.size()), before);
    QCOMPARE(recordAt(after, 6), recordAt(after, 5));
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("6"));
}

void TestScadenzario::navigationBounds()
{
    openYear(QStringLiteral("2025"));
    // Written after opening: the window reads the file on each navigation. The fixture holds three
    // records.
    writeFile(yearFile(QStringLiteral("2025")), FixtureData::bytes(QStringLiteral("deadlines/golden.sca")));
    m_window->cmdPrimo->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_window->txtMese->currentText(), QStringLiteral("Marzo"));
    QCOMPARE(m_window->lblAnno->text(), QStringLiteral("2025"));
    // Back on the first record stays at 1, and Next on the last stays at 3, both without a
    // message.
    m_window->cmdIndietro->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("1"));
    m_window->cmdUltimo->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("3"));
    m_window->cmdAvanti->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(m_messages->count(), 0);

    // An empty year: the notice, and Next empties the position.
    writeFile(yearFile(QStringLiteral("2025")), QByteArray());
    m_window->cmdAvanti->click();
    QCOMPARE(m_messages->lastText(), ArchiveEditor::kEmptyArchive);
    QVERIFY(m_window->lblPosizione->text().isEmpty());
}

void TestScadenzario::newKeepsYearAndDefaults()
{
    openYear(QStringLiteral("2025"));
    writeFile(yearFile(QStringLiteral("2025")), FixtureData::bytes(QStringLiteral("deadlines/golden.sca")));
    // Loads the last fixture record, so lblAnno and lblData have values for New to keep.
    m_window->cmdUltimo->click();
    const QString year = m_window->lblAnno->text();
    const QString date = m_window->lblData->text();
    QVERIFY(!date.isEmpty());
    // New clears the editable fields to their defaults: empty day, "00" for the time, "0,00" for
    // the cost, DaConfermare unchecked. The year and date labels of the record last shown are
    // kept.
    m_window->cmdNuovo->click();
    QVERIFY(m_window->lblPosizione->text().isEmpty());
    QVERIFY(m_window->txtGiorno->currentText().isEmpty());
    QCOMPARE(m_window->txtOreApp->currentText(), QStringLiteral("00"));
    QCOMPARE(m_window->txtMinutiApp->currentText(), QStringLiteral("00"));
    QCOMPARE(m_window->txtCosto->text(), QStringLiteral("0,00"));
    QVERIFY(m_window->txtProprietario->text().isEmpty());
    QVERIFY(!m_window->chkDaConfermare->isChecked());
    QCOMPARE(m_window->lblAnno->text(), year);
    QCOMPARE(m_window->lblData->text(), date);
    QVERIFY(hasFocus(m_window->txtGiorno));
}

void TestScadenzario::selectorKeys_data()
{
    // Each row sends one key to the day selector while it shows "05".
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // the day's text after the key
    QTest::addColumn<QString>("focus");
    QTest::newRow("digit discarded") << int(Qt::Key_7) << "05"
                                     << "txtGiorno";
    QTest::newRow("letter discarded") << int(Qt::Key_A) << "05"
                                      << "txtGiorno";
    QTest::newRow("Tab discarded") << int(Qt::Key_Tab) << "05"
                                   << "txtGiorno";
    // Backspace clears the whole text, while digits, letters and Tab are all dropped.
    QTest::newRow("Backspace empties") << int(Qt::Key_Backspace) << ""
                                       << "txtGiorno";
    // Enter keeps the text and moves focus to the month, the next control in the Enter chain.
    QTest::newRow("Enter to the month") << int(Qt::Key_Return) << "05"
                                        << "txtMese";
}

void TestScadenzario::selectorKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    openYear(QStringLiteral("2024"));
    // Index 4 holds "05", as selectorSelectionDroppedOnFocus confirms.
    m_window->txtGiorno->setCurrentIndex(4);
    m_window->txtGiorno->setFocus();
    // Sent to whatever holds focus, which may be a child of the selector.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(m_window->txtGiorno->currentText(), text);
    QVERIFY(hasFocus(m_window->findChild<QWidget *>(focus)));
}

void TestScadenzario::selectorLeaveChecksTheList_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kept");
    // A loaded text survives leaving only when it matches a list entry exactly: the comparison is
    // case-sensitive, "5" is not "05", and "60" is not among the minutes.
    QTest::newRow("a month as listed") << "txtMese"
                                       << "Gennaio"
                                       << "Gennaio";
    QTest::newRow("a month in lower case") << "txtMese"
                                           << "gennaio"
                                           << "";
    QTest::newRow("a day as listed") << "txtGiorno"
                                     << "05"
                                     << "05";
    QTest::newRow("a day of one digit") << "txtGiorno"
                                        << "5"
                                        << "";
    QTest::newRow("minutes out of the list") << "txtMinutiApp"
                                             << "60"
                                             << "";
}

void TestScadenzario::selectorLeaveChecksTheList()
{
    QFETCH(QString, selector);
    QFETCH(QString, loaded);
    QFETCH(QString, kept);
    openYear(QStringLiteral("2024"));
    auto *p = m_window->findChild<PickList *>(selector);
    QVERIFY(p);
    // Focus goes in first, so moving it to txtAvviso below triggers the selector's leave check.
    p->setFocus();
    ControlText::setText(p, loaded); // as a record loads it
    m_window->txtAvviso->setFocus();
    QCOMPARE(p->currentText(), kept);
}

void TestScadenzario::selectorSelectionDroppedOnFocus()
{
    openYear(QStringLiteral("2024"));
    m_window->txtAvviso->setFocus();
    m_window->txtGiorno->setCurrentIndex(4);
    m_window->txtGiorno->setFocus();
    // Entering the selector drops the selected index to -1 but keeps the shown text "05".
    QCOMPARE(m_window->txtGiorno->currentIndex(), -1);
    QCOMPARE(m_window->txtGiorno->currentText(), QStringLiteral("05"));
}

void TestScadenzario::tabDoesNothing_data()
{
    QTest::addColumn<QString>("control");
    // In these three controls, Tab is swallowed and focus stays where it is.
    QTest::newRow("notice") << "txtAvviso";
    QTest::newRow("cost") << "txtCosto";
    QTest::newRow("minutes") << "txtMinutiApp";
}

void TestScadenzario::tabDoesNothing()
{
    QFETCH(QString, control);
    openYear(QStringLiteral("2024"));
    QWidget *w = m_window->findChild<QWidget *>(control);
    w->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(hasFocus(w));
    // A control without a filter passes the focus on.
    m_window->txtContatto->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(hasFocus(m_window->chkDaConfermare));
}

void TestScadenzario::costNormaliser_data()
{
    // The text put in the cost field, and the text left after focus leaves it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // At least two decimals are shown, with a comma and no thousands separator: "12" gives
    // "12,00", "1234,5" gives "1234,50", and ",5" gives "0,50".
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("thousands") << "1234,5"
                               << "1234,50";
    QTest::newRow("empty") << ""
                           << "0,00";
    // Text that is not a number, like nothing at all, becomes "0,00".
    QTest::newRow("pasted letters") << "abc"
                                    << "0,00";
    // Rounding is at the fourth decimal. 1,00005 rounds up to 1,0001 and is shown with four
    // digits, while 2,00005 rounds down to 2,0000 and is shown as "2,00". Four significant
    // decimals, as in "3,1416", are kept.
    QTest::newRow("half up at four decimals") << "1,00005"
                                              << "1,0001";
    QTest::newRow("half below in binary") << "2,00005"
                                          << "2,00";
    QTest::newRow("leading comma") << ",5"
                                   << "0,50";
    QTest::newRow("four decimals kept") << "3,1416"
                                        << "3,1416";
}

void TestScadenzario::costNormaliser()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    openYear(QStringLiteral("2024"));
    // Focus goes in before the text is set, so moving it to txtContatto triggers the
    // normalisation.
    m_window->txtCosto->setFocus();
    m_window->txtCosto->setText(typed);
    m_window->txtContatto->setFocus();
    QCOMPARE(m_window->txtCosto->text(), left);
}

void TestScadenzario::fiscalCodeUpperCasedOnKeyRelease()
{
    openYear(QStringLiteral("2024"));
    m_window->txtCodFisc->setFocus();
    // Each key release turns the text to upper case: "rss" typed gives "RSS".
    QTest::keyClicks(m_window->txtCodFisc, QStringLiteral("rss"));
    QCOMPARE(m_window->txtCodFisc->text(), QStringLiteral("RSS"));
    // A space typed after it does not stay in the field.
    QTest::keyClick(m_window->txtCodFisc, Qt::Key_Space);
    QCOMPARE(m_window->txtCodFisc->text(), QStringLiteral("RSS"));
}

void TestScadenzario::checkerByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("checker"); // class of the modal window
    QTest::addColumn<QString>("edit"); // its edit, holding the code
    // Eleven digits open TfrmPartitaIva with the code in txtPartitaIva. Any other text, empty
    // included, opens TfrmCodFisc with it in txtCodFisc.
    QTest::newRow("eleven digits") << "12345678901"
                                   << "TfrmPartitaIva"
                                   << "txtPartitaIva";
    QTest::newRow("fiscal code") << "BNCMRA80A41H501X"
                                 << "TfrmCodFisc"
                                 << "txtCodFisc";
    QTest::newRow("nothing") << ""
                             << "TfrmCodFisc"
                             << "txtCodFisc";
}

void TestScadenzario::checkerByCode()
{
    QFETCH(QString, code);
    QFETCH(QString, checker);
    QFETCH(QString, edit);
    openYear(QStringLiteral("2024"));
    m_window->txtCodFisc->setText(code);
    QString shown, held;
    // Runs when the next modal window appears: it records the window's class and its edit's text,
    // then rejects the dialog so click() can return.
    onNextModal([&](QWidget *modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        if (auto *line = modal->findChild<QLineEdit *>(edit))
            held = line->text();
        static_cast<QDialog *>(modal)->reject();
    });
    m_window->btnCodFisc->click();
    QCOMPARE(shown, checker);
    QCOMPARE(held, code);
}

void TestScadenzario::dogImportKeepsPosition()
{
    openYear(QStringLiteral("2024"));
    // The window is registered under its window name before the dog is delivered below.
    WindowRegistry::set(QLatin1String(WindowNames::frmScadenzario), m_window.get());
    // Four records, days 01 to 04, so position 3 is in the middle.
    for (const char *day : { "01", "02", "03", "04" }) {
        m_window->cmdNuovo->click();
        fillValid();
        m_window->txtGiorno->setEditText(QLatin1String(day));
        m_window->cmdSalva->click();
    }
    const QString path = yearFile(QStringLiteral("2024"));
    m_window->cmdPrimo->click();
    m_window->cmdAvanti->click();
    m_window->cmdAvanti->click();
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("3"));

    RecordBuffer dog(DogRecord::layout());
    dog.clear();
    dog.setText(DogRecord::Nome, QStringLiteral("Fido"));
    dog.setText(DogRecord::Proprietario, QStringLiteral("Verdi Luca"));
    dog.setText(DogRecord::CodFisc, QStringLiteral("VRDLCU70A01F205X"));
    // The delivered dog fills the dog and owner fields of the record on screen. The position and
    // the other fields, such as Dettagli, stay.
    DogDelivery::deliver(QStringLiteral("scadenzario"), dog.bytes(), 9);
    QCOMPARE(m_window->txtNome->text(), QStringLiteral("Fido"));
    QCOMPARE(m_window->txtProprietario->text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(m_window->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(m_window->txtDettagli->text(), QStringLiteral("Richiamo vaccinazione"));

    // The save overwrites position 3: the size stays 4 * 1448 = 5792 bytes, record 3 gets "Fido"
    // with its day "03" unchanged, and record 2 still names "Briciola".
    m_window->cmdSalva->click();
    const QByteArray file = readFile(path);
    QCOMPARE(file.size(), 4 * 1448);
    QCOMPARE(fieldOf(recordAt(file, 3), DeadlineRecord::Nome), QStringLiteral("Fido"));
    QCOMPARE(fieldOf(recordAt(file, 3), DeadlineRecord::Giorno), QStringLiteral("03"));
    QCOMPARE(fieldOf(recordAt(file, 2), DeadlineRecord::Nome), QStringLiteral("Briciola"));
}

void TestScadenzario::commandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    // Expected text of the opened window's lblMemory; empty means it is not checked.
    QTest::addColumn<QString>("mode");
    // The "btn" commands sit on the start panel; the others need an opened year.
    QTest::newRow("OK") << "btnOK" << WindowNames::frmExpImminenti << "";
    QTest::newRow("day list") << "btnGiorno" << WindowNames::frmExpGiornaliere << "";
    QTest::newRow("month list") << "btnMese" << WindowNames::frmExpMensili << "";
    QTest::newRow("export") << "cmdEsporta" << WindowNames::frmExpScadenzario << "";
    QTest::newRow("to confirm") << "cmdDaConfermare" << WindowNames::frmDaConfermare << "";
    QTest::newRow("payments to make") << "cmdDaEffettuare" << WindowNames::frmConfermati << "";
    QTest::newRow("payments made") << "cmdEffettuate" << WindowNames::frmNonConfermati << "";
    QTest::newRow("search") << "cmdTrova" << WindowNames::frmTrovaScadenzario << "Scadenzario";
}

void TestScadenzario::commandsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    const bool startPanel = command.startsWith(QLatin1String("btn"));
    m_window->show();
    if (!startPanel)
        openYear(QStringLiteral("2024"));
    auto *button = m_window->findChild<QAbstractButton *>(command);
    QVERIFY(button);
    // Enabled by hand, because btnOK is enabled only when the alert finds imminent deadlines.
    button->setEnabled(true); // OK follows the alert
    QString opened;
    QString memory;
    // Records the opened window's objectName and its lblMemory text, then closes it so click()
    // returns.
    onNextModal([&](QWidget *w) {
        opened = w->objectName();
        if (auto *label = w->findChild<QLabel *>(QStringLiteral("lblMemory")))
            memory = label->text();
        w->close();
    });
    button->click();
    QCOMPARE(opened, window);
    if (!mode.isEmpty())
        QCOMPARE(memory, mode);
}

void TestScadenzario::helpFromBothPanels_data()
{
    QTest::addColumn<bool>("startPanel");
    // Help opens from the picture on the start panel and from the editor's command, with the same
    // title.
    QTest::newRow("start panel picture") << true;
    QTest::newRow("editor command") << false;
}

void TestScadenzario::helpFromBothPanels()
{
    QFETCH(bool, startPanel);
    m_window->show();
    if (!startPanel)
        openYear(QStringLiteral("2024"));
    QString title;
    onNextModal([&](QWidget *modal) {
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblTitolo")))
            title = label->text();
        static_cast<QDialog *>(modal)->reject();
    });
    if (startPanel) {
        // imgGuida is clicked with the mouse, while cmdGuida is a button.
        QTest::mouseClick(m_window->imgGuida, Qt::LeftButton);
    } else {
        m_window->cmdGuida->click();
    }
    QCOMPARE(title, QStringLiteral("App Scadenze e Appuntamenti"));
}

void TestScadenzario::alert_data()
{
    // The day the clock is fixed to, the year of the file written, its records, and whether the
    // alert must find an imminent deadline.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("year"); // the file written
    QTest::addColumn<QByteArrayList>("records");
    QTest::addColumn<bool>("imminent");

    const QDate june15(2030, 6, 15);
    QTest::newRow("on the day, no notice")
        << june15 << "2030" << QByteArrayList { deadline("15/06/2030", "0") } << true;
    QTest::newRow("the day after") << june15 << "2030" << QByteArrayList { deadline("14/06/2030", "5") } << false;
    // Imminent from the notice day through the due day itself. For 20 June with 3 days of notice,
    // that is the 17th through the 20th; the 16th is too early, and the day after the due date is
    // past.
    QTest::newRow("the 17th for the 20th, notice 3")
        << QDate(2030, 6, 17) << "2030" << QByteArrayList { deadline("20/06/2030", "3") } << true;
    QTest::newRow("the 20th for the 20th, notice 3")
        << QDate(2030, 6, 20) << "2030" << QByteArrayList { deadline("20/06/2030", "3") } << true;
    QTest::newRow("the 16th for the 20th, notice 3")
        << QDate(2030, 6, 16) << "2030" << QByteArrayList { deadline("20/06/2030", "3") } << false;
    // A record with Effettuata set still counts.
    QTest::newRow("paid, still imminent")
        << june15 << "2030" << QByteArrayList { deadline("16/06/2030", "2", true) } << true;
    // On 28 December, a deadline on 5 January in the next year's file with 10 days of notice is
    // not announced.
    QTest::newRow("next year's file on 28 December")
        << QDate(2030, 12, 28) << "2031" << QByteArrayList { deadline("05/01/2031", "10") } << false;
    // The fourth record, due 16 June with one day of notice, is imminent on the 15th. The empty
    // notice, the date 31/02 and the notice "1a" must not stop it from being found.
    QTest::newRow("a damaged record hides no other")
        << june15 << "2030"
        << QByteArrayList { deadline("15/06/2030", ""), deadline("31/02/2030", "3"), deadline("16/06/2030", "1a"),
               deadline("16/06/2030", "1") }
        << true;
}

void TestScadenzario::alert()
{
    QFETCH(QDate, today);
    QFETCH(QString, year);
    QFETCH(QByteArrayList, records);
    QFETCH(bool, imminent);
    // Fixed at 23:00 of the row's day for this case.
    Clock::Fixed clock(QDateTime(today, QTime(23, 0)));
    writeFile(yearFile(year), records.join());
    // A sound file must exist for the player to be called with its path.
    writeFile(programFile(QStringLiteral("Avviso.mp3")), QByteArray("ID3"));
    m_window->show();
    // isVisibleTo checks visibility within the window, so one banner stands and the other does
    // not.
    QCOMPARE(m_window->imgPresenti->isVisibleTo(m_window.get()), imminent);
    QCOMPARE(m_window->imgAssenti->isVisibleTo(m_window.get()), !imminent);
    QCOMPARE(m_window->btnOK->isEnabled(), imminent);
    // The player is called once, with the sound file's path, only when something is imminent.
    QCOMPARE(m_played, imminent ? QStringList { programFile(QStringLiteral("Avviso.mp3")) } : QStringList());
    QCOMPARE(m_messages->count(), 0);
    // The alert only reads the year file; its bytes are unchanged.
    QCOMPARE(readFile(yearFile(year)), records.join()); // read only
}

void TestScadenzario::alertWithoutFileSaysNone()
{
    writeFile(programFile(QStringLiteral("Avviso.mp3")), QByteArray("ID3"));
    // btnOK starts enabled, so disabling it is the work of show().
    QVERIFY(m_window->btnOK->isEnabled()); // as built
    m_window->show();
    QVERIFY(m_window->imgAssenti->isVisible());
    QVERIFY(!m_window->imgPresenti->isVisible());
    QVERIFY(!m_window->btnOK->isEnabled());
    QVERIFY(m_played.isEmpty());
    // With no file for 2030, showing the window leaves an empty file of that name behind and
    // announces nothing.
    QCOMPARE(QFileInfo(yearFile(QStringLiteral("2030"))).size(), 0);
    QVERIFY(QFileInfo(yearFile(QStringLiteral("2030"))).isFile());
}

// This year's file could not be read (held by another workstation, or a folder
// in its place) while a deadline is due in 2 days: neither banner stands, the
// banner's place says that the diary was not read and why, "OK" stays at hand,
// no sound and no box. The next showing on a readable file announces the deadline.
void TestScadenzario::unreadableYearSaysTheDiaryWasNotRead_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("cause");
    QTest::newRow("in use") << true << QStringLiteral("l'archivio \u00E8 in uso da un'altra postazione.");
    QTest::newRow("folder") << false << QStringLiteral("il sistema non permette di accedere all'archivio.");
}

void TestScadenzario::unreadableYearSaysTheDiaryWasNotRead()
{
    QFETCH(bool, locked);
    QFETCH(QString, cause);
    const QString year = yearFile(QStringLiteral("2030"));
    const QByteArray due = deadline("17/06/2030", "5");
    writeFile(programFile(QStringLiteral("Avviso.mp3")), QByteArray("ID3"));
    // Either another holder keeps the year's archive busy, or a folder stands at its path.
    std::unique_ptr<TestSupport::BusyArchive> busy;
    if (locked) {
        writeFile(year, due);
        busy = std::make_unique<TestSupport::BusyArchive>(year);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QDir().mkdir(year));
    }
    m_window->show();
    QVERIFY(!m_window->imgAssenti->isVisible());
    QVERIFY(!m_window->imgPresenti->isVisible());
    // The label that takes the banners' place while the year cannot be read.
    auto *words = m_window->findChild<QLabel *>(QStringLiteral("lblNonLetto"));
    QVERIFY(words);
    QVERIFY(words->isVisible());
    QVERIFY2(words->text().contains(QStringLiteral("lo scadenzario dell'anno in corso non \u00E8 stato letto")),
        qPrintable(words->text()));
    QVERIFY2(words->text().contains(cause), qPrintable(words->text()));
    // OK stays enabled even though nothing was read.
    QVERIFY(m_window->btnOK->isEnabled());
    QVERIFY(m_played.isEmpty());
    QCOMPARE(m_messages->count(), 0);

    // Readable again.
    busy.reset();
    if (locked)
        QVERIFY(QFile::remove(RecordJournal::pathFor(year)));
    else
        QVERIFY(QDir().rmdir(year));
    writeFile(year, due);
    // Hiding and showing again reruns the alert: 17 June with 5 days of notice is imminent from
    // the 12th, so on the 15th the banner stands and the sound plays once.
    m_window->hide();
    m_window->show();
    QVERIFY(m_window->imgPresenti->isVisible());
    QVERIFY(!m_window->imgAssenti->isVisible());
    QVERIFY(!words->isVisible());
    QCOMPARE(m_played, QStringList { programFile(QStringLiteral("Avviso.mp3")) });
}

void TestScadenzario::unreadableYearReportedOnSave()
{
    openYear(QStringLiteral("2024"));
    // A folder at the year file's path makes the archive impossible to open on save.
    QVERIFY(QDir().mkdir(yearFile(QStringLiteral("2024"))));
    fillValid();
    m_window->cmdSalva->click();
    // One Error box with the access message; nothing is saved and the folder is left in place.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->kind(0), Kind::Error);
    QCOMPARE(m_messages->text(0), kArchiveAccessMessage);
    QVERIFY(m_window->lblPosizione->text().isEmpty());
    QVERIFY(QFileInfo(yearFile(QStringLiteral("2024"))).isDir());
}

void TestScadenzario::closeStopsTheSoundAndReturnsToStart()
{
    // Due today with no notice, so the first showing plays the sound.
    writeFile(yearFile(QStringLiteral("2030")), deadline("15/06/2030", "0"));
    writeFile(programFile(QStringLiteral("Avviso.mp3")), QByteArray("ID3"));
    // openYear shows the window, which plays the sound once.
    openYear(QStringLiteral("2024"));
    QCOMPARE(m_played.size(), 1);
    // Closing stops the sound once, hides the window, restores the title without a year, and
    // brings the start panel back in place of the editor.
    m_window->cmdEsci->click();
    QCOMPARE(m_stops, 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Kennora - Scadenze e appuntamenti"));
    QVERIFY(m_window->panAvvio->isVisibleTo(m_window.get()));
    QVERIFY(!m_window->panContainer->isVisibleTo(m_window.get()));

    // The next showing plays it again, from the start.
    m_window->show();
    // The next showing plays the sound again and opens on the start panel.
    QCOMPARE(m_played.size(), 2);
    QVERIFY(m_window->panAvvio->isVisible());
}

// Creates the application and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TestScadenzario)
#include "tst_scadenzario.moc"
