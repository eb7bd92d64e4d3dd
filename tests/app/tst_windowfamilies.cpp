// The families of windows held to their common contracts, member by member.
// No member is listed here: the window set (StartUp::windowTable, the one
// place every window of the program is made) is read for the export, search
// and list windows by their kind; the pickers enlist their delivery tables
// when they are made (Delivery::enlisted); the pictures are read from the
// resource (Art::names). A new member is held to its family's contract as soon
// as it exists.

#include "app/dialogs/OpenURL.h"
#include "app/shell/StartUp.h"
#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "common/FileLock.h"
#include "common/ProgramFolder.h"
#include "common/RecordLayout.h"
#include "common/TextRoutines.h"
#include "common/ui/Art.h"
#include "common/ui/ControlText.h"
#include "common/ui/Delivery.h"
#include "common/ui/ExportWindow.h"
#include "common/ui/ListWindow.h"
#include "common/ui/SearchWindow.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "dogs/CostiCane.h"
#include "dogs/core/DogCostRecord.h"
#include "tests/support/LockHolder.h"
#include "tests/support/OpenedUrls.h"
#include "tests/support/PdfTools.h"
#include "tests/support/SheetFile.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>

using namespace TestSupport;

namespace
{

// The global names of the windows of the set that `is` takes, in creation order.
QStringList members(const std::function<bool(QWidget *)> &is)
{
    QStringList names;
    for (const StartUp::WindowEntry &entry : StartUp::windowTable()) {
        QWidget *window = WindowRegistry::get(QLatin1String(entry.globalName));
        if (window && is(window))
            names << QLatin1String(entry.globalName);
    }
    return names;
}

// One data row per member; a family without members fails (its registry broke).
void addMemberRows(const QStringList &names)
{
    QTest::addColumn<QString>("member");
    if (names.isEmpty())
        QFAIL("the family has no member");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

bool isSearch(QWidget *w)
{
    return qobject_cast<SearchWindow *>(w) != nullptr;
}

bool isList(QWidget *w)
{
    return qobject_cast<ListWindow *>(w) != nullptr && !isSearch(w);
}

bool isExport(QWidget *w)
{
    return qobject_cast<ExportWindow *>(w) != nullptr;
}

bool readsArchive(QWidget *w)
{
    const auto *list = qobject_cast<ListWindow *>(w);
    return list && list->readsArchive();
}

// The windows that read the year file their editor has open (in its hidden
// lblFile) read `path` until the returned guard puts the names back.
auto nameYearFiles(const QString &path)
{
    QList<QPair<QLabel *, QString>> named;
    for (const StartUp::WindowEntry &entry : StartUp::windowTable()) {
        QWidget *window = WindowRegistry::get(QLatin1String(entry.globalName));
        if (auto *label = window ? window->findChild<QLabel *>(QStringLiteral("lblFile")) : nullptr) {
            named.append({ label, label->text() });
            label->setText(path);
        }
    }
    return qScopeGuard([named] {
        for (const auto &[label, text] : named)
            label->setText(text);
    });
}

// Records that every list of the set takes some of, whatever its layout:
// each list takes the records whose one flag field holds "S\u00EC" (or "No"),
// and here, wherever a field lies in its record, some record holds each of
// the two there. The stored flag (its length 2, then its two bytes) repeats
// through the bytes, at each of its three phases in turn; a stretch holds
// several records of the longest layout. The whole is given twice, so that
// either half holds records of every list.
QByteArray recordsEveryListTakes()
{
    constexpr int kStretch = 96 * 1024;
    const QByteArray flags[] = { QByteArray("\x02S\xEC", 3), QByteArray("\x02No", 3) };
    QByteArray half;
    for (int phase = 0; phase < 3; ++phase) {
        for (const QByteArray &flag : flags) {
            const qsizetype start = half.size();
            for (qsizetype at = start; at < start + kStretch; ++at)
                half += flag.at((at + phase) % 3);
        }
    }
    return half + half;
}

// Calls `f(target, control)` for every control that a delivery route writes.
void forDeliveredControls(const std::function<void(QWidget *target, const QString &control)> &f)
{
    for (const Delivery::Table *table : Delivery::enlisted())
        for (const Delivery::Route &route : table->routes)
            if (QWidget *target = WindowRegistry::get(QLatin1String(route.target)))
                for (const QString &control : route.controls())
                    f(target, control);
}

// The text of every control that a delivery route writes, by target and name.
QMap<QString, QString> deliveredControls()
{
    QMap<QString, QString> texts;
    forDeliveredControls([&texts](QWidget *target, const QString &control) {
        texts.insert(target->objectName() + QLatin1Char('/') + control, ControlText::named(target, control));
    });
    return texts;
}

// Gives every control that a delivery route writes a text of its own, which
// no record of a test holds; the guard returned puts the earlier texts back.
auto markDeliveredControls()
{
    QList<std::pair<QPointer<QWidget>, std::pair<QString, QString>>> earlier;
    forDeliveredControls([&earlier](QWidget *target, const QString &control) {
        earlier.append({ target, { control, ControlText::named(target, control) } });
        ControlText::setNamed(target, control, QStringLiteral("prima della scelta"));
    });
    return qScopeGuard([earlier] {
        for (auto it = earlier.crbegin(); it != earlier.crend(); ++it)
            if (it->first)
                ControlText::setNamed(it->first, it->second.first, it->second.second);
    });
}

// Every caller mode that some delivery route serves.
QStringList deliveryModes()
{
    QStringList modes;
    for (const Delivery::Table *table : Delivery::enlisted())
        for (const Delivery::Route &route : table->routes)
            if (!modes.contains(route.mode))
                modes << route.mode;
    return modes;
}

// Runs the search of `window` with every filter empty (every record listed).
void searchAll(SearchWindow *window)
{
    for (QLineEdit *edit : window->filterEdits)
        edit->clear();
    window->searchCommand();
}

// How a list's archive fails to read, or changes under the list.
enum class Unread {
    InUse, // before the list is read: another workstation holds it
    Folder, // before the list is read: a folder stands in its place
    CutToNothing, // once the list stands: cut in place to no byte
    CutShort, // once the list stands: cut in place to its first half
    CutAfterFind, // once a find has walked every line: cut in place to its first half
    Replaced, // once the list stands: another file renamed over it, its records in reverse order
    BusyWithJournal, // once the list stands: another workstation writes (its journal beside, its lock held)
    Deleted, // once the list stands: deleted, then put back
};

// The member name of the rows of the dog's cost ledger: a list too, made by
// the dog editor for each visit, not a window of the set.
const QString kLedger = QLatin1String(WindowNames::frmCostiCane);

// A list that stands over its archive, as the table of standing lists drives
// it: a list or search window of the set, or the dog's cost ledger.
class StandingList
{
public:
    virtual ~StandingList() = default;
    // Shows the window with every record of the archive listed.
    virtual void open() = 0;
    // Leaves the window closed (a search on its filter page, as the next
    // opening finds it).
    virtual void close() = 0;
    // The pick of the selected line, and what the last pick loaded.
    virtual void pick() = 0;
    virtual QMap<QString, QString> loaded() const = 0;
    // The lines read afresh (throws when one cannot be read), and the line
    // that a record of these bytes makes.
    virtual QStringList listedLines() const = 0;
    virtual QString lineOf(const char *record) const = 0;
    virtual int recordSize() const = 0;

    QString archive;
    // How a pick that cannot read its record says so; a ledger then closes.
    MessageBoxes::Kind pickFailure = MessageBoxes::Kind::Plain;
    bool pickFailureCloses = false;
    // The window and its controls, once open.
    QWidget *window = nullptr;
    RecordList *list = nullptr;
    QLineEdit *find = nullptr;
    QAbstractButton *findButton = nullptr;
    QAbstractButton *printButton = nullptr;
};

// A list or search window of the set: the start-up instance.
class SetList : public StandingList
{
public:
    explicit SetList(ListWindow *w)
        : m_window(w)
    {
        archive = w->archivePath();
        window = w;
        list = w->lstRecords;
        find = w->txtTrova;
        findButton = w->btnTrova;
        printButton = w->btnStampa;
    }
    void open() override
    {
        m_window->show();
        if (auto *search = qobject_cast<SearchWindow *>(m_window))
            searchAll(search);
    }
    void close() override
    {
        m_window->reject();
        if (auto *search = qobject_cast<SearchWindow *>(m_window)) {
            search->panContainer->hide();
            search->panAvvio->show();
        }
    }
    void pick() override { m_window->pickCommand(); }
    QMap<QString, QString> loaded() const override { return deliveredControls(); }
    QStringList listedLines() const override { return TestSupport::listedLines(m_window->lstRecords); }
    QString lineOf(const char *record) const override { return listing().lineOf(record); }
    int recordSize() const override { return listing().recordSize(); }

private:
    const RecordListing &listing() const { return m_window->lstRecords->lines()->listing(); }
    ListWindow *m_window;
};

// The cost ledger of dog 1, opened from the set's dog editor: a new window
// for each opening, as the editor makes it.
class LedgerList : public StandingList
{
public:
    LedgerList()
        : m_editor(WindowRegistry::get(QLatin1String(WindowNames::frmCani)))
        , m_position(ControlText::named(m_editor, QStringLiteral("lblPosizione")))
    {
        ControlText::setNamed(m_editor, QStringLiteral("lblPosizione"), QStringLiteral("1"));
        archive = DogCostRecord::path(QStringLiteral("1"));
        pickFailure = MessageBoxes::Kind::Warning;
        pickFailureCloses = true;
    }
    ~LedgerList() override
    {
        m_ledger.reset();
        ControlText::setNamed(m_editor, QStringLiteral("lblPosizione"), m_position);
    }
    void open() override
    {
        m_ledger = std::make_unique<TfrmCostiCane>(m_editor);
        m_ledger->show();
        window = m_ledger.get();
        list = m_ledger->lstRecords;
        find = m_ledger->txtTrova;
        findButton = m_ledger->btnTrova;
        printButton = m_ledger->btnStampa;
    }
    void close() override { m_ledger->close(); }
    void pick() override { QTest::mouseClick(m_ledger->btnModifica, Qt::LeftButton); }
    QMap<QString, QString> loaded() const override
    {
        QMap<QString, QString> texts;
        for (const char *name : { "txtData", "txtCausale", "txtPagatore", "txtBeneficiario", "txtImporto" })
            texts.insert(QLatin1String(name), ControlText::named(m_ledger.get(), QLatin1String(name)));
        texts.insert(QStringLiteral("lblPosizione"), m_ledger->lblPosizione->text());
        return texts;
    }
    QStringList listedLines() const override { return TestSupport::listedLines(m_ledger->lstRecords); }
    QString lineOf(const char *record) const override { return DogCostRecord::line(record); }
    int recordSize() const override { return DogCostRecord::size(); }

private:
    QWidget *m_editor;
    QString m_position;
    std::unique_ptr<TfrmCostiCane> m_ledger;
};

std::unique_ptr<StandingList> standingList(const QString &member)
{
    if (member == kLedger)
        return std::make_unique<LedgerList>();
    auto *window = qobject_cast<ListWindow *>(WindowRegistry::get(member));
    return window ? std::make_unique<SetList>(window) : nullptr;
}

} // namespace

class TestWindowFamilies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deliveryRoutesMeetTheirTargets_data();
    void deliveryRoutesMeetTheirTargets();
    void everyPictureDraws_data();
    void everyPictureDraws();
    void windowSetAsksForNoMissingPicture();
    void exportWindowNoWritesNothing_data() { addMemberRows(members(isExport)); }
    void exportWindowNoWritesNothing();
    void exportWindowWritesItsGrid_data() { addMemberRows(members(isExport)); }
    void exportWindowWritesItsGrid();
    void exportWindowUnreadWritesNothing_data();
    void exportWindowUnreadWritesNothing();
    void unreadableArchiveNamesItsCause_data();
    void unreadableArchiveNamesItsCause();
    void searchWindowCountsSetFiltersAndReports_data() { addMemberRows(members(isSearch)); }
    void searchWindowCountsSetFiltersAndReports();
    void listWindowShownEmptyClosesWithoutPick_data() { addMemberRows(members(isList)); }
    void listWindowShownEmptyClosesWithoutPick();
    void searchPickWhileBusyNamesTheCause_data() { addMemberRows(members(isSearch)); }
    void searchPickWhileBusyNamesTheCause();

private:
    void archiveUnreadOnceListed(StandingList &list, Unread unread);
    void archiveReplacedOnceListed(StandingList &list);

    // The folder the window set was made in, and each test's own.
    std::unique_ptr<TempProgramFolder> m_setFolder;
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestWindowFamilies::initTestCase()
{
    m_setFolder = std::make_unique<TempProgramFolder>();
    StartUp::createWindowSet();
}

void TestWindowFamilies::cleanupTestCase()
{
    StartUp::destroyWindowSet();
    m_setFolder.reset();
}

void TestWindowFamilies::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
}

void TestWindowFamilies::cleanup()
{
    for (const StartUp::WindowEntry &entry : StartUp::windowTable()) {
        if (QWidget *window = WindowRegistry::get(QLatin1String(entry.globalName)))
            window->hide();
    }
    FileLock::setWaitLimit(FileLock::kDefaultWaitLimit);
    m_folder.reset();
}

// Every route of every enlisted table writes into the real start-up instance
// of its target: each control there, each field of the table's layout at most
// once, and a route that also writes the position loads the whole record.
void TestWindowFamilies::deliveryRoutesMeetTheirTargets_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("route");
    const QList<const Delivery::Table *> tables = Delivery::enlisted();
    if (tables.isEmpty())
        QFAIL("no picker enlisted its delivery table");
    for (qsizetype t = 0; t < tables.size(); ++t) {
        for (size_t r = 0; r < tables.at(t)->routes.size(); ++r) {
            const Delivery::Route &route = tables.at(t)->routes.at(r);
            QTest::addRow("table %d, mode '%s' into %s", int(t), qPrintable(route.mode), route.target)
                << int(t) << int(r);
        }
    }
}

void TestWindowFamilies::deliveryRoutesMeetTheirTargets()
{
    QFETCH(int, table);
    QFETCH(int, route);
    const Delivery::Table &t = *Delivery::enlisted().at(table);
    const Delivery::Route &r = t.routes.at(size_t(route));
    QVERIFY(t.layout);
    QWidget *target = WindowRegistry::get(QLatin1String(r.target));
    QVERIFY2(target, r.target);
    QCOMPARE(target->objectName(), QLatin1String(r.target));
    QCOMPARE(Delivery::missingControls(r, target), QStringList());
    QSet<int> fields;
    QSet<QString> controls;
    for (const Delivery::Field &f : r.fields) {
        QVERIFY2(f.field >= 0 && f.field < t.layout->fieldCount(), qPrintable(f.control));
        QVERIFY2(!fields.contains(f.field), qPrintable(t.layout->name(f.field)));
        QVERIFY2(!controls.contains(f.control), qPrintable(f.control));
        fields.insert(f.field);
        controls.insert(f.control);
    }
    if (r.withPosition) {
        QCOMPARE(fields.size(), t.layout->fieldCount());
        QCOMPARE(r.controls().last(), QLatin1String(Delivery::kPositionControl));
    }
    // The route of its mode is found by that mode, blanks around it or not.
    QCOMPARE(t.route(QStringLiteral(" ") + r.mode + QStringLiteral(" ")), &r);
}

void TestWindowFamilies::everyPictureDraws_data()
{
    addMemberRows(Art::names());
}

void TestWindowFamilies::everyPictureDraws()
{
    QFETCH(QString, member);
    QVERIFY(Art::exists(member));
    const QImage image = Art::image(member, QSize(32, 32));
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(drawn);
}

// Every picture a window of the set asks for is in the resource (each window
// is shown once, so the pictures drawn on first show are asked for too).
void TestWindowFamilies::windowSetAsksForNoMissingPicture()
{
    MessageRecorder boxes;
    for (const StartUp::WindowEntry &entry : StartUp::windowTable()) {
        QWidget *window = WindowRegistry::get(QLatin1String(entry.globalName));
        QVERIFY2(window, entry.globalName);
        window->ensurePolished();
        for (QWidget *child : window->findChildren<QWidget *>())
            child->ensurePolished();
    }
    QCOMPARE(Art::missing(), QStringList());
}

// An export window fills its grid from its archive, and its export writes the
// sheet, the exported titles in order with their widths, and every grid row
// through the exported columns; a cell typed into an editable column (and only
// those take typing) reaches the file and never the archive; "No" to the open
// question opens nothing.
void TestWindowFamilies::exportWindowWritesItsGrid()
{
    QFETCH(QString, member);
    auto *window = qobject_cast<ExportWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    const ExportWindow::Setup &setup = window->setup();
    const QString archive = setup.archive ? setup.archive() : QString();
    if (!archive.isEmpty()) {
        // Two records: every field holding its own name, then one with the first only.
        RecordBuffer record(*setup.layout);
        for (int f = 0; f < setup.layout->fieldCount(); ++f)
            record.setText(f, setup.layout->name(f).left(setup.layout->capacity(f)));
        QByteArray bytes = record.bytes();
        record.clear();
        record.setText(0, u"Secondo");
        writeFile(archive, bytes + record.bytes());
    }
    const QByteArray archiveBefore = archive.isEmpty() ? QByteArray() : readFile(archive);
    MessageRecorder boxes;
    boxes.answerNext(true);
    boxes.answerNext(false);
    OpenedUrls opened;
    window->show();
    window->fill(); // the start-up instance may have been shown before, on another folder
    QCOMPARE(window->windowTitle(), setup.caption);
    ExportWindow::Grid &grid = window->grid();
    QCOMPARE(grid.columns(), int(setup.columns.size()));

    QByteArrayList expectedTitles;
    QList<int> exported;
    for (int c = 0; c < grid.columns(); ++c) {
        const ExportWindow::Column &column = setup.columns.at(c);
        QCOMPARE(grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), column.header);
        const bool editable = column.flags.testFlag(ExportWindow::Editable);
        for (qsizetype r = 0; r < grid.rows(); ++r) {
            QCOMPARE(bool(grid.flags(grid.index(int(r), c)) & Qt::ItemIsEditable), editable);
            if (editable)
                QVERIFY(
                    grid.setData(grid.index(int(r), c), QStringLiteral("Scritto %1 %2").arg(r).arg(c), Qt::EditRole));
        }
        if (!column.title.isEmpty()) {
            expectedTitles << Cp1252::encode(column.title + QLatin1Char('|') + QString::number(column.width));
            exported << c;
        }
    }
    // The file holds every grid cell trimmed.
    QList<QByteArrayList> expectedRows;
    for (qsizetype r = 0; r < grid.rows(); ++r) {
        expectedRows.append(QByteArrayList());
        for (int c : exported)
            expectedRows.last() << Cp1252::encode(TrimText(grid.text(r, c)));
    }

    auto *command = window->findChild<QAbstractButton *>(QStringLiteral("cmdEsporta"));
    QVERIFY(command && command->isEnabled());
    command->click();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.text(0), ExportWindow::kAskExport);
    QCOMPARE(boxes.text(1), ExportWindow::kAskOpen);
    QVERIFY(opened.urls.isEmpty());

    const QByteArray file = readFile(programFile(setup.fileName));
    QVERIFY2(file.contains("<x:Name>" + Cp1252::encode(setup.sheetName) + "</x:Name>"), qPrintable(setup.fileName));
    QCOMPARE(SheetFile::titles(file), expectedTitles);
    QCOMPARE(SheetFile::dataRows(file), expectedRows);
    if (!archive.isEmpty())
        QCOMPARE(readFile(archive), archiveBefore);
}

// On an empty program folder the grid keeps its empty design rows; "No" to the
// export question writes no file.
void TestWindowFamilies::exportWindowNoWritesNothing()
{
    QFETCH(QString, member);
    auto *window = qobject_cast<ExportWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    MessageRecorder boxes;
    boxes.answerNext(false);
    window->show();
    QCOMPARE(window->grid().rows(), window->setup().designRows);
    window->findChild<QAbstractButton *>(QStringLiteral("cmdEsporta"))->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), ExportWindow::kAskExport);
    QVERIFY(!QFileInfo::exists(programFile(window->setup().fileName)));
}

// An export window whose archive cannot be read says why in a plain box, once:
// held by another workstation or, for a folder in its place, the access
// message. The window then closes; its export refuses with the same cause and
// asks nothing, and an earlier file stays as it was, byte for byte. A fill
// that reads before the window stands drops the box: the window stays.
void TestWindowFamilies::exportWindowUnreadWritesNothing_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("readAgain");
    const QStringList names = members(isExport);
    if (names.isEmpty())
        QFAIL("the family has no member");
    for (const QString &name : names) {
        QTest::addRow("%s, in use", qPrintable(name)) << name << true << false;
        QTest::addRow("%s, folder", qPrintable(name)) << name << false << false;
        QTest::addRow("%s, folder, then read", qPrintable(name)) << name << false << true;
    }
}

void TestWindowFamilies::exportWindowUnreadWritesNothing()
{
    QFETCH(QString, member);
    QFETCH(bool, locked);
    QFETCH(bool, readAgain);
    auto *window = qobject_cast<ExportWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    const auto yearFiles = nameYearFiles(programFile(QStringLiteral("2024.sca")));
    const ExportWindow::Setup &setup = window->setup();
    const QString archive = setup.archive ? setup.archive() : QString();
    QVERIFY(!archive.isEmpty());
    {
        MessageRecorder quiet; // the start-up instance read once, on the empty folder
        window->show();
        window->hide();
        QCoreApplication::processEvents();
        QCOMPARE(quiet.count(), 0);
    }
    const QString earlier = programFile(setup.fileName);
    const QByteArray earlierBytes = "export precedente, completo";
    writeFile(earlier, earlierBytes);
    std::unique_ptr<BusyArchive> busy;
    if (locked) {
        writeFile(archive, QByteArray(setup.layout->size() * 2, 'r'));
        busy = std::make_unique<BusyArchive>(archive);
        QVERIFY(busy->holding());
    } else {
        QFile::remove(archive);
        QVERIFY(QDir().mkpath(archive));
    }
    const QString cause = locked ? kArchiveBusyMessage : kArchiveAccessMessage;
    MessageRecorder boxes;
    OpenedUrls opened;
    window->show();
    window->fill();
    if (readAgain) {
        QVERIFY(QDir(archive).removeRecursively());
        window->fill();
        QVERIFY(window->gridRead());
        QTest::qWait(50);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(window->isVisible());
        return;
    }
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), cause);
    QTRY_VERIFY(!window->isVisible());

    window->cmdEsporta->click();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.lastText(), cause);
    QTest::qWait(20);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(readFile(earlier), earlierBytes);
    QVERIFY(opened.urls.isEmpty());
}

// Every search and list window that cannot read its archive says why in a
// plain box, once: held by another workstation (its lock kept while a journal
// lies beside it) or, for any other failure (a folder in its place), the
// archive access message. Nothing is listed: a search stays on its filter page
// without its "search running" line, a list closes once the box is answered.
// An archive that becomes unreadable once the list stands: see
// archiveUnreadOnceListed.
void TestWindowFamilies::unreadableArchiveNamesItsCause_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<Unread>("unread");
    const QStringList names = members(readsArchive);
    if (names.isEmpty())
        QFAIL("no window reads an archive");
    for (const QString &name : names + QStringList { kLedger }) {
        if (name != kLedger) { // the ledger that cannot be read when it opens: see test_costicane
            QTest::addRow("%s, in use", qPrintable(name)) << name << Unread::InUse;
            QTest::addRow("%s, folder", qPrintable(name)) << name << Unread::Folder;
        }
        QTest::addRow("%s, cut to nothing once listed", qPrintable(name)) << name << Unread::CutToNothing;
        QTest::addRow("%s, cut short once listed", qPrintable(name)) << name << Unread::CutShort;
        QTest::addRow("%s, cut after a find over every line", qPrintable(name)) << name << Unread::CutAfterFind;
        QTest::addRow("%s, replaced by rename, reversed", qPrintable(name)) << name << Unread::Replaced;
        QTest::addRow("%s, busy with a journal beside", qPrintable(name)) << name << Unread::BusyWithJournal;
        QTest::addRow("%s, deleted once listed", qPrintable(name)) << name << Unread::Deleted;
    }
}

void TestWindowFamilies::unreadableArchiveNamesItsCause()
{
    QFETCH(QString, member);
    QFETCH(Unread, unread);
    const auto yearFiles = nameYearFiles(programFile(QStringLiteral("2024.anno")));
    if (unread != Unread::InUse && unread != Unread::Folder) {
        const std::unique_ptr<StandingList> list = standingList(member);
        QVERIFY(list);
        QVERIFY(!list->archive.isEmpty());
        if (unread == Unread::Replaced)
            archiveReplacedOnceListed(*list);
        else
            archiveUnreadOnceListed(*list, unread);
        return;
    }
    auto *window = qobject_cast<ListWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    const QString archive = window->archivePath();
    QVERIFY(!archive.isEmpty());
    const bool locked = unread == Unread::InUse;
    std::unique_ptr<BusyArchive> busy;
    if (locked) {
        writeFile(archive, QByteArray(64, 'r'));
        busy = std::make_unique<BusyArchive>(archive);
        QVERIFY(busy->holding());
    } else {
        QVERIFY(QDir().mkpath(archive));
    }
    MessageRecorder boxes;
    window->show();
    if (auto *search = qobject_cast<SearchWindow *>(window)) {
        QVERIFY(search->panAvvio->isVisible());
        QTest::mouseClick(search->btnCerca, Qt::LeftButton);
        QVERIFY(search->panAvvio->isVisible());
    }
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), locked ? kArchiveBusyMessage : kArchiveAccessMessage);
    QCOMPARE(listedLines(window->lstRecords), QStringList());
    if (auto *search = qobject_cast<SearchWindow *>(window)) {
        // Back on its criteria, with no word of a search still running.
        QVERIFY(search->isVisible());
        QVERIFY(search->panAvvio->isVisible());
        QVERIFY(!search->lblAttendere->isVisible());
    } else {
        // A list that was not read does not stand as an empty list.
        QVERIFY(!window->isVisible());
    }
    QTest::qWait(20);
    QCOMPARE(boxes.count(), 1);
}

// A list whose archive becomes unreadable once the list stands: another
// program cuts it in place (a backup copied back over it, say), also after a
// find that walked every line, or deletes it, or another workstation writes
// it (its journal beside, its lock held). A line that cannot be read is drawn
// as the unread marker, never as an empty line; a write under way holds no
// drawn line. "Trova" and "Stampa" read their lines as a pick reads its
// record, waiting for a write under way, and name the cause in a plain box,
// the window standing: the find keeps the selection, the print prints
// nothing. Once the bytes are back or the write is over, the lines are drawn,
// found and printed whole again. A pick on a deleted archive names the cause
// and creates no archive: the line was read from a file that stood there.
void TestWindowFamilies::archiveUnreadOnceListed(StandingList &standing, Unread unread)
{
    const QString &archive = standing.archive;
    // Twice as many records for a find over every line: more than a find
    // reads one by one.
    const QByteArray bytes
        = unread == Unread::CutAfterFind ? recordsEveryListTakes().repeated(2) : recordsEveryListTakes();
    writeFile(archive, bytes);
    MessageRecorder boxes;
    PrintToFile printer;
    printer.path = m_folder->file(QStringLiteral("stampa.pdf"));
    printer.accept = false; // the dialog shown is the print asked for
    standing.open();
    const auto closed = qScopeGuard([&standing] { standing.close(); });
    RecordList *list = standing.list;
    QVERIFY(standing.window->isVisible());
    QCOMPARE(boxes.count(), 0);
    const int count = list->count();
    QVERIFY2(count > 20, qPrintable(QString::number(count)));
    list->setCurrentRow(1);
    if (unread == Unread::CutAfterFind) {
        // A text found nowhere: the find walks every line.
        QVERIFY2(count > 64, qPrintable(QString::number(count)));
        standing.find->setText(QStringLiteral("in nessuna riga"));
        QTest::mouseClick(standing.findButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(list->currentRow(), 1);
    }

    const bool write = unread == Unread::BusyWithJournal;
    std::unique_ptr<BusyArchive> busy;
    if (write) {
        busy = std::make_unique<BusyArchive>(archive);
        QVERIFY(busy->holding());
        FileLock::setWaitLimit(std::chrono::milliseconds(100)); // a wait, refused soon
    } else if (unread == Unread::Deleted) {
        QVERIFY(QFile::remove(archive));
    } else {
        writeFile(archive, unread == Unread::CutToNothing ? QByteArray() : bytes.left(bytes.size() / 2));
    }
    const QString cause = write ? kArchiveBusyMessage : kArchiveAccessMessage;
    const QStringList drawn = drawnLines(list);
    QVERIFY(!drawn.contains(QString()));
    QCOMPARE(drawn.contains(ListingModel::kUnreadLine), !write);
    standing.find->setText(QStringLiteral("in nessuna riga"));
    QTest::mouseClick(standing.findButton, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), cause);
    QCOMPARE(list->currentRow(), 1);
    QTest::mouseClick(standing.printButton, Qt::LeftButton);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.lastText(), cause);
    QCOMPARE(printer.shown, 0);
    QVERIFY(standing.window->isVisible());
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), count);
    QCOMPARE(QFile::exists(archive), unread != Unread::Deleted); // nothing made it again

    if (write)
        busy.reset(); // the write is over
    else
        writeFile(archive, bytes); // copied back
    const QStringList whole = drawnLines(list);
    QVERIFY(!whole.contains(QString()));
    QVERIFY(!whole.contains(ListingModel::kUnreadLine));
    for (int row = 0; row < count; ++row) // what was drawn was the marker or the line itself
        QVERIFY2(
            drawn.at(row) == ListingModel::kUnreadLine || drawn.at(row) == whole.at(row), qPrintable(drawn.at(row)));
    QCOMPARE(standing.listedLines(), whole);
    QTest::mouseClick(standing.findButton, Qt::LeftButton); // every line read: found nowhere, nothing said
    QCOMPARE(list->currentRow(), 1);
    QTest::mouseClick(standing.printButton, Qt::LeftButton);
    QCOMPARE(printer.shown, 1);
    QCOMPARE(boxes.count(), 2);

    if (unread == Unread::Deleted) {
        // Deleted once more: the pick of a line fails and creates nothing.
        QVERIFY(QFile::remove(archive));
        const QMap<QString, QString> before = standing.loaded();
        standing.pick();
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.lastKind(), standing.pickFailure);
        QCOMPARE(boxes.lastText(), cause);
        QVERIFY(!QFile::exists(archive));
        QCOMPARE(standing.loaded(), before);
        QCOMPARE(standing.window->isVisible(), !standing.pickFailureCloses);
    }
}

// A list whose archive is replaced by another file renamed over it (a backup
// restored, a folder synchronised): its records in reverse order. Each line
// is then the line of the record at its number in the file that stands there
// now, and a pick loads what the pick of that record in a fresh list of the
// new file loads: a line and its pick are one record.
void TestWindowFamilies::archiveReplacedOnceListed(StandingList &standing)
{
    const QString &archive = standing.archive;
    MessageRecorder boxes;
    // The records cut so that a listed one stands in the middle: the
    // reversal leaves it in its place, so a fresh list of the new file takes
    // it too, whatever the list takes (a list of flags takes records that
    // the reversal moves elsewhere).
    QByteArray bytes = recordsEveryListTakes();
    writeFile(archive, bytes);
    standing.open(); // a list knows its record once it has listed
    const int size = standing.recordSize();
    QVERIFY(size > 0);
    qint64 middle = -1;
    for (int row = 0; row < standing.list->count(); ++row)
        if (const qint64 record = standing.list->record(row); 2 * record + 1 <= bytes.size() / size)
            middle = qMax(middle, record);
    standing.close();
    QVERIFY(middle >= 0);
    bytes.truncate((2 * middle + 1) * size);
    const QByteArray reversed = reversedRecords(bytes, size);
    // The records that a fresh list of the new file takes.
    std::set<qint64> fresh;
    writeFile(archive, reversed);
    standing.open();
    for (int row = 0; row < standing.list->count(); ++row)
        fresh.insert(standing.list->record(row));
    standing.close();

    writeFile(archive, bytes);
    QMap<QString, QString> picked; // what the pick of a line loaded
    qint64 pickedRecord = -1;
    {
        standing.open();
        const auto closed = qScopeGuard([&standing] { standing.close(); });
        RecordList *list = standing.list;
        QVERIFY(standing.window->isVisible());
        const QStringList before = drawnLines(list);
        QVERIFY2(before.size() > 20, qPrintable(QString::number(before.size())));
        renameOver(archive, reversed);
        // One line drawn from the new file: every line is drawn again, so no
        // line of the old file stays on the screen.
        QSignalSpy redrawn(list->model(), &QAbstractItemModel::dataChanged);
        drawnLine(list, 0);
        QTRY_VERIFY(std::any_of(redrawn.cbegin(), redrawn.cend(), [list](const QList<QVariant> &changed) {
            return changed.at(0).toModelIndex().row() == 0
                && changed.at(1).toModelIndex().row() == list->model()->rowCount() - 1;
        }));

        const QStringList after = drawnLines(list);
        int changed = 0;
        int pickRow = -1; // a line the fresh list also has, a changed one where there is one
        for (int row = 0; row < after.size(); ++row) {
            const qint64 record = list->record(row);
            QCOMPARE(after.at(row), standing.lineOf(reversed.constData() + record * size));
            const bool differs = before.at(row) != after.at(row);
            changed += differs ? 1 : 0;
            const bool pickable = fresh.count(record) > 0;
            if (pickable && (pickRow < 0 || (differs && before.at(pickRow) == after.at(pickRow))))
                pickRow = row;
        }
        QVERIFY2(changed > 0, "the lines are still those of the file renamed over");
        QVERIFY2(pickRow >= 0, "a fresh list of the new file takes no listed record");
        pickedRecord = list->record(pickRow);
        list->setCurrentRow(pickRow);
        standing.pick();
        QCOMPARE(boxes.count(), 0);
        picked = standing.loaded();
    }
    // The same record picked from a fresh list of the new file.
    standing.open();
    const auto closed = qScopeGuard([&standing] { standing.close(); });
    int row = 0;
    while (row < standing.list->count() && standing.list->record(row) != pickedRecord)
        ++row;
    QVERIFY(row < standing.list->count());
    standing.list->setCurrentRow(row);
    standing.pick();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(standing.loaded(), picked);
}

// A double click on a line of a search whose archive another workstation
// holds (its lock kept while a journal lies beside it) names the cause in a
// plain box and leaves the search standing with its list, so the pick can be
// given again; nothing is loaded, in whatever caller mode the search was
// opened: no target of any delivery route changes.
void TestWindowFamilies::searchPickWhileBusyNamesTheCause()
{
    QFETCH(QString, member);
    auto *window = qobject_cast<SearchWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    const auto yearFiles = nameYearFiles(programFile(QStringLiteral("2024.anno")));
    const QString archive = window->archivePath();
    QVERIFY(!archive.isEmpty());
    writeFile(archive, QByteArray(64 * 1024, ' ')); // blank records: one line each
    MessageRecorder boxes;
    window->show();
    searchAll(window);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(window->panContainer->isVisible());
    QVERIFY(window->lstRecords->count() > 0);
    const QStringList listed = drawnLines(window->lstRecords);
    BusyArchive busy(archive);
    QVERIFY(busy.holding());
    FileLock::setWaitLimit(std::chrono::milliseconds(10)); // refused soon: one pick per mode
    const QString mode = window->lblMemory->text();
    const auto modeBack = qScopeGuard([window, mode] { window->lblMemory->setText(mode); });
    const auto marked = markDeliveredControls();
    const QMap<QString, QString> targets = deliveredControls();
    const QStringList modes = deliveryModes();
    QVERIFY(!modes.isEmpty());
    for (const QString &pickMode : modes) {
        window->lblMemory->setText(pickMode);
        window->lstRecords->setCurrentRow(0);
        boxes.clear();
        window->pickCommand();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
        QCOMPARE(boxes.lastText(), kArchiveBusyMessage);
        QVERIFY(window->isVisible());
        QVERIFY(window->panContainer->isVisible());
        QCOMPARE(drawnLines(window->lstRecords), listed);
        QCOMPARE(window->lstRecords->currentRow(), 0);
        QCOMPARE(deliveredControls(), targets);
    }
}

// A search in an empty program folder either lists nothing under its count
// sentence or, when its archive cannot be read, says so and stays on the
// filter page. A filter of blanks only is not set: the count of set filters
// counts only the filters holding more than blanks, one by one and all
// together. A pick without a selected line closes the window and shows
// nothing. (The start-up instance is shown once: a search window does not go
// back to its filter page within one opening.)
void TestWindowFamilies::searchWindowCountsSetFiltersAndReports()
{
    QFETCH(QString, member);
    auto *window = qobject_cast<SearchWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    QVERIFY(!window->filterEdits.isEmpty());
    MessageRecorder boxes;
    window->show();
    QVERIFY(window->panAvvio->isVisible());
    QTest::mouseClick(window->btnCerca, Qt::LeftButton);
    QCOMPARE(window->lblConta->text(), QStringLiteral("0"));
    const bool listed = window->panContainer->isVisible();
    if (listed) {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(listedLines(window->lstRecords), QStringList());
        QVERIFY2(
            window->lblTrovate->text().endsWith(QStringLiteral(" 0 schede.")), qPrintable(window->lblTrovate->text()));
    } else {
        QVERIFY(window->panAvvio->isVisible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastKind(), MessageBoxes::Kind::Plain);
        QCOMPARE(boxes.lastText(), kArchiveAccessMessage);
    }

    for (QLineEdit *edit : window->filterEdits) {
        QVERIFY(!edit->objectName().isEmpty());
        edit->setText(QStringLiteral("   "));
    }
    window->searchCommand();
    QCOMPARE(window->lblConta->text(), QStringLiteral("0"));
    int set = 0;
    for (QLineEdit *edit : window->filterEdits) {
        edit->setText(QStringLiteral(" x "));
        window->searchCommand();
        QCOMPARE(window->lblConta->text(), QString::number(++set));
    }

    if (listed) {
        boxes.clear();
        window->pickCommand();
        QVERIFY(!window->isVisible());
        QCOMPARE(boxes.count(), 0);
    }
}

// A list window shown on an empty program folder (its editor's year open, for
// a list of a year) lists nothing and says nothing, starts with an empty find
// field each time it is shown, and a pick without a selected line closes it.
void TestWindowFamilies::listWindowShownEmptyClosesWithoutPick()
{
    QFETCH(QString, member);
    auto *window = qobject_cast<ListWindow *>(WindowRegistry::get(member));
    QVERIFY(window);
    const auto yearFiles = nameYearFiles(programFile(QStringLiteral("2024.anno")));
    MessageRecorder boxes;
    window->show();
    QCOMPARE(listedLines(window->lstRecords), QStringList());
    QTest::qWait(20); // a box would come once the window stands
    QCOMPARE(boxes.count(), 0);
    QVERIFY(window->isVisible()); // a list read whole stands, even an empty one
    window->txtTrova->setText(QStringLiteral("Rossi"));
    window->hide();
    window->show();
    QCOMPARE(window->txtTrova->text(), QString());
    window->pickCommand();
    QVERIFY(!window->isVisible());
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(TestWindowFamilies)
#include "tst_windowfamilies.moc"
