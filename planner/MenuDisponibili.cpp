/*
 * Maximised chooser that opens the booking planner. It lists the boxes from the box archive and
 * takes a four-digit year. On Apri it loads that box's year file into a PlannerYear and hands it
 * to frmPlanning. Reading the list and reading the picked box can each fail: m_listRead and
 * m_picked record what was read, and Apri retries each failed read before going on. Hidden labels
 * carry the picked box's fields, the file path and the closing mode in lblMemory; onClosed routes
 * to the planner only when that mode is "planning". Every program-driven show resets the mode, the
 * list and the year.
 */
#include "planner/MenuDisponibili.h"

#include "app/dialogs/Guida.h"
#include "catalog/core/BoxRecord.h"
#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "common/SearchMatch.h"
#include "common/TextRoutines.h"
#include "common/ui/Art.h"
#include "common/ui/EditKit.h"
#include "common/ui/Layout.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/Style.h"
#include "common/ui/TextFit.h"
#include "common/ui/WindowNames.h"
#include "planner/Planning.h"
#include "planner/core/PlannerRecord.h"
#include "planner/core/PlannerYear.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>

#include <functional>

TfrmMenuDisponibili *frmMenuDisponibili = nullptr;

namespace
{

// The transparent background lets the shape beneath show through; icoTitolo, for example, sits
// inside bkgTitle.
QLabel *text(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

// Tab and Shift+Tab move the focus from the year along the window's tab order
// (the digits-only filter of the year refuses every other key but the editing ones).
class TabMovesOn : public QObject
{
public:
    // The filter is parented to the edit, so it is deleted with the edit and needs no other owner.
    TabMovesOn(QWidget *edit, QWidget *next, QWidget *previous)
        : QObject(edit)
        , m_next(next)
        , m_previous(previous)
    {
        edit->installEventFilter(this);
    }

protected:
    // Only key presses are examined, and every other event passes on. Returning true consumes Tab
    // and Backtab, so the edit never sees them.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab)
            m_next->setFocus(Qt::TabFocusReason);
        else if (key == Qt::Key_Backtab)
            m_previous->setFocus(Qt::BacktabFocusReason);
        else
            return false;
        return true;
    }

private:
    QWidget *m_next;
    QWidget *m_previous;
};

// The chooser in design units: the panel centred in the maximised window,
// the title band, the year row, the list and the bottom band.
Layout::Table chooserTable()
{
    using Layout::Centre;
    using Layout::Kind;
    // Unlike the other items, the panel is centred in both directions rather than placed at fixed
    // coordinates.
    const Layout::Font verdana12 { "Verdana", 12 };
    const Layout::Font verdana14 { "Verdana", 14 };
    Layout::Table t;
    t.name = QStringLiteral("chooser");
    t.backgroundTop = Style::PlannerBlue;
    t.backgroundBottom = Style::White;
    t.items = {
        { .name = "panContainer", .x = Centre, .y = Centre, .w = 995, .h = 692 },
        { .name = "shpContainer",
            .in = "panContainer",
            .x = 8,
            .y = 8,
            .w = 977,
            .h = 675,
            .kind = Kind::Shape,
            .fill = Style::SteelBlue,
            .fillBottom = Style::White,
            .stroke = Style::White },
        { .name = "shpTitle",
            .in = "panContainer",
            .x = 16,
            .y = 16,
            .w = 961,
            .h = 100,
            .kind = Kind::Shape,
            .fill = Style::PlannerBlue },
        { .name = "bkgTitle",
            .in = "panContainer",
            .x = 24,
            .y = 24,
            .w = 945,
            .h = 84,
            .kind = Kind::Shape,
            .fill = Style::White },
        { .name = "icoTitolo",
            .in = "panContainer",
            .x = 162,
            .y = 46,
            .w = 738,
            .h = 53,
            .font = { "Verdana", 30, true },
            .colour = Style::PlannerBlue,
            .align = Qt::AlignCenter },
        { .name = "icoLetto", .in = "panContainer", .x = 40, .y = 30, .w = 71, .h = 74 },
        { .name = "shpBody",
            .in = "panContainer",
            .x = 16,
            .y = 122,
            .w = 961,
            .h = 561,
            .kind = Kind::Shape,
            .fill = Style::SteelBlue,
            .fillBottom = Style::White },
        { .name = "lblInformazioni",
            .in = "panContainer",
            .x = 26,
            .y = 130,
            .w = 700,
            .h = 20,
            .font = verdana12,
            .colour = Style::Yellow,
            .align = Qt::AlignLeft | Qt::AlignVCenter },
        { .name = "shpAnnoFatture",
            .in = "panContainer",
            .x = 24,
            .y = 152,
            .w = 945,
            .h = 62,
            .kind = Kind::Shape,
            .fill = Style::PlannerTileFill,
            .stroke = Style::White },
        { .name = "titAnno",
            .in = "panContainer",
            .x = 370,
            .y = 174,
            .w = 52,
            .h = 22,
            .font = verdana14,
            .align = Qt::AlignLeft | Qt::AlignVCenter },
        { .name = "txtAnnoFatture",
            .in = "panContainer",
            .x = 422,
            .y = 170,
            .w = 94,
            .h = 28,
            .font = { "Verdana", 14, true } },
        { .name = "btnApriFatture",
            .in = "panContainer",
            .x = 526,
            .y = 170,
            .w = 122,
            .h = 28,
            .font = { "Verdana", 11 } },
        { .name = "icoMano", .in = "panContainer", .x = 656, .y = 176, .w = 36, .h = 19 },
        { .name = "bkgBianco03",
            .in = "panContainer",
            .x = 24,
            .y = 224,
            .w = 945,
            .h = 353,
            .kind = Kind::Shape,
            .fill = Style::PlannerTileFill,
            .stroke = Style::White },
        { .name = "lstRecords", .in = "panContainer", .x = 32, .y = 232, .w = 929, .h = 337 },
        { .name = "bkgBianco04",
            .in = "panContainer",
            .x = 24,
            .y = 584,
            .w = 945,
            .h = 92,
            .kind = Kind::Shape,
            .fill = Style::White },
        { .name = "imgGuida", .in = "panContainer", .x = 40, .y = 604, .w = 141, .h = 67 },
        { .name = "imgEsci", .in = "panContainer", .x = 812, .y = 604, .w = 140, .h = 67 },
    };
    // TabMovesOn mirrors this order for the year edit. Tab goes to Apri, and Shift+Tab wraps back
    // to the list.
    t.tabOrder = { "txtAnnoFatture", "btnApriFatture", "lstRecords" };
    return t;
}

} // namespace

// Only the display role has data. Invalid indices and rows past rowCount() return an empty
// QVariant.
QVariant BoxChoiceModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return shownText(index.row());
}

// The model is parented to the view, so the view owns it.
BoxChoiceList::BoxChoiceList(QWidget *parent)
    : QListView(parent)
    , m_model(new BoxChoiceModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This relays the new current row as a plain int, and -1 when the current index is cleared.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

int BoxChoiceList::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// Any out-of-range row, including -1, clears the current index. ClearAndSelect also drops the
// selection, which emits currentRowChanged unless signals are blocked.
void BoxChoiceList::setCurrentRow(int row)
{
    const QModelIndex i = row >= 0 && row < count() ? m_model->index(row) : QModelIndex();
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

TfrmMenuDisponibili::TfrmMenuDisponibili(QWidget *parent)
    : MainWindowBase(QStringLiteral(" Kennora - Planner Prenotazioni Box"), parent)
{
    // The window name registered in WindowNames is what onClosed's routing and the other windows
    // refer to.
    setObjectName(QLatin1String(WindowNames::frmMenuDisponibili));
    setWindowState(Qt::WindowMaximized);

    panContainer = new QFrame(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    icoLetto = Art::pictureLabel(panContainer, "icoLetto", QStringLiteral("prenotazioni"), QSize(71, 74));
    icoTitolo = text(panContainer, "icoTitolo", QStringLiteral("PLANNER PRENOTAZIONI BOX"));
    lblInformazioni = text(panContainer, "lblInformazioni", informationText());
    titAnno = text(panContainer, "titAnno", QStringLiteral("Anno:"));
    // The caption shows whole in the room left of the year.
    TextFit::keepWhole(titAnno);
    txtAnnoFatture = new QLineEdit(panContainer);
    // The fields are: the name, at most 4 characters, Apri as the successor, digits only, no case
    // change, and a frame while focused.
    EditKit::apply(txtAnnoFatture,
        { "txtAnnoFatture", 4, "btnApriFatture", EditKit::Filter::Numeric, EditKit::Casing::None,
            EditKit::Look::FocusFrame });
    btnApriFatture = new QPushButton(QStringLiteral("Apri"), panContainer);
    btnApriFatture->setObjectName(QStringLiteral("btnApriFatture"));
    btnApriFatture->setCursor(Qt::PointingHandCursor);
    // The hand stays hidden until readPick accepts a box; unpick hides it again.
    icoMano = Art::pictureLabel(panContainer, "icoMano", QStringLiteral("mano"), QSize(36, 19));
    icoMano->hide();

    lstRecords = new BoxChoiceList(panContainer);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    // 9 points: the widest line (about 125 characters) fits the 910 units of an item.
    QFont mono = Style::font(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::TypeWriter);
    lstRecords->setFont(mono);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRecords->setUniformItemSizes(true);
    lstRecords->setTextElideMode(Qt::ElideNone);
    lstRecords->setStyleSheet(QStringLiteral("QListView::item { padding: 3px 2px; }"));

    imgGuida = Art::pictureLabel(panContainer, "imgGuida", QStringLiteral("guida"), QSize(141, 67));
    imgGuida->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imgGuida->setCursor(Qt::PointingHandCursor);
    imgGuida->setToolTip(QStringLiteral("Guida"));
    imgEsci = Art::pictureLabel(panContainer, "imgEsci", QStringLiteral("esci"), QSize(140, 67));
    imgEsci->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imgEsci->setCursor(Qt::PointingHandCursor);
    imgEsci->setToolTip(QStringLiteral("Esci"));

    // As in the other dialogs, this must follow the widgets it places by name. The shape lookups
    // after it depend on it.
    Layout::apply(this, chooserTable());
    const auto shape = [this](const char *name) { return panContainer->findChild<QWidget *>(QLatin1String(name)); };
    shpContainer = shape("shpContainer");
    shpTitle = shape("shpTitle");
    bkgTitle = shape("bkgTitle");
    shpBody = shape("shpBody");
    shpAnnoFatture = shape("shpAnnoFatture");
    bkgBianco03 = shape("bkgBianco03");
    bkgBianco04 = shape("bkgBianco04");

    // These hidden labels hold state rather than display. lblMemory starts in the "avvio" mode,
    // and the other labels are filled by readPick or Apri.
    lblMemory = WindowKit::hiddenLabel(panContainer, "lblMemory");
    lblMemory->setText(QStringLiteral("avvio"));
    lblBox = WindowKit::hiddenLabel(panContainer, "lblBox");
    lblDimensioni = WindowKit::hiddenLabel(panContainer, "lblDimensioni");
    lblCapacita = WindowKit::hiddenLabel(panContainer, "lblCapacita");
    lblPrezzo = WindowKit::hiddenLabel(panContainer, "lblPrezzo");
    lblFile = WindowKit::hiddenLabel(panContainer, "lblFile");

    // No pointer is kept, because the filter lives as long as the year edit does.
    new TabMovesOn(txtAnnoFatture, btnApriFatture, lstRecords);

    // Each change of the current row reads that line's box from the archive at once.
    connect(lstRecords, &BoxChoiceList::currentRowChanged, this, &TfrmMenuDisponibili::pick);
    connect(btnApriFatture, &QPushButton::clicked, this, &TfrmMenuDisponibili::btnApriFattureClick);
    WindowKit::onClick(imgGuida, [this] { ShowHelp(this, HelpTopic::Planner); });
    WindowKit::onClick(imgEsci, [this] { close(); });
    WindowKit::prepareButtons(this);
}

QString TfrmMenuDisponibili::yearWarning()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

QString TfrmMenuDisponibili::emptyListWarning()
{
    return QStringLiteral("Attenzione: l'elenco dei box per cani non contiene nessuna voce.\n\r\n\r"
                          "Per poter utilizzare il planner delle prenotazioni \u00E8 necessario registrare almeno "
                          "un box per cani nell'apposito archivio.");
}

QString TfrmMenuDisponibili::selectBoxWarning()
{
    return QStringLiteral("Attenzione: selezionare un box per cani dall'elenco prima di premere il pulsante Apri.");
}

QString TfrmMenuDisponibili::shortFileWarning()
{
    return QStringLiteral("Attenzione: il file delle prenotazioni di questo box e di questo anno \u00E8 incompleto "
                          "e non pu\u00F2 essere letto.\n\r\n\r"
                          "Il planner non viene aperto e il file resta com'\u00E8.");
}

QString TfrmMenuDisponibili::informationText()
{
    return QStringLiteral("Selezionare un anno solare e un box e premere il pulsante Apri.");
}

QString TfrmMenuDisponibili::listNotReadText()
{
    return QStringLiteral("L'elenco dei box non \u00E8 stato letto: premere Apri per riprovare.");
}

QString TfrmMenuDisponibili::boxNameWarning()
{
    return BoxRecord::numberWarning();
}

// Only ArchiveFailureCause::Other shows as an error; every other cause shows as a warning.
void TfrmMenuDisponibili::reportFailure(ArchiveFailureCause cause, const QString &message, QWidget *parent)
{
    MessageBoxes::show(
        cause == ArchiveFailureCause::Other ? MessageBoxes::Kind::Error : MessageBoxes::Kind::Warning, message, parent);
}

// Only program-driven shows reset the chooser, so restoring a minimised window keeps the current
// list and pick.
void TfrmMenuDisponibili::showEvent(QShowEvent *event)
{
    MainWindowBase::showEvent(event);
    if (!event->spontaneous())
        formShow();
}

// The year is set to the current year each time, replacing whatever was typed on an earlier visit.
void TfrmMenuDisponibili::formShow()
{
    // Mode first, so a failed read leaves no earlier visit's mode behind.
    lblMemory->setText(QStringLiteral("avvio"));
    readList(Telling::OnceShown);
    txtAnnoFatture->setText(Clock::today().toString(QStringLiteral("yyyy")));
    txtAnnoFatture->setFocus();
}

// telling decides when a failure is reported. OnceShown defers the box until the window stands;
// any other value reports it at once.
bool TfrmMenuDisponibili::readList(Telling telling)
{
    // The earlier lines and the picked box go first, so a failed read leaves
    // none of them behind.
    unpick();
    {
        // Signals are blocked so that clearing the lines does not trigger pick.
        const QSignalBlocker blocker(lstRecords);
        lstRecords->lines()->setListing({});
    }

    SearchMatch::RecordListing listing;
    std::function<void()> tell; // the box that says why the list was not read
    try {
        // Any exception other than the two caught here propagates, leaving the list empty and
        // m_listRead unchanged.
        listing = BoxChoice::listing(BoxRecord::path());
    } catch (const SearchMatch::ListingMemoryError &) {
        // Not read at all: a file beyond what memory can hold.
        listing.clear();
        tell = [this] { MessageBoxes::plain(SearchMatch::kMemoryMessage, this); };
    } catch (const ArchiveAccessError &) {
        listing.clear();
        // The cause and the message are captured now, because tell may run later, once the window
        // is shown.
        tell = [this, cause = ArchiveFailure::cause(), message = ArchiveFailure::message()] {
            reportFailure(cause, message, this);
        };
    }
    // Success is defined only by no failure having set tell.
    const bool read = !tell;
    {
        // All the lines at once; a line's text is made when it is drawn.
        const QSignalBlocker blocker(lstRecords);
        lstRecords->lines()->setListing(std::move(listing));
        // Signals stay blocked, so no pick runs and the state left by unpick above holds.
        lstRecords->setCurrentRow(-1);
    }
    m_listRead = read;
    lblInformazioni->setText(read ? informationText() : listNotReadText());
    if (read) // a box on its way for an earlier reading that failed no longer holds
        WindowKit::dropUnread(this);
    else if (telling == Telling::OnceShown) // over the chooser, once it stands; it stays to read again
        WindowKit::sayUnreadOnceShown(this, tell, WindowKit::AfterUnread::Stay);
    else
        tell();
    return read;
}

// readPick has already unpicked before reading, so a failed read here leaves m_picked false. Apri
// then retries the read and reports the failure.
void TfrmMenuDisponibili::pick(int row)
{
    try {
        readPick(row);
    } catch (const ArchiveAccessError &) {
        // Nothing is picked; "Apri" reads the line's box again and says why
        // when it still cannot.
    }
}

void TfrmMenuDisponibili::unpick()
{
    m_picked = false;
    for (QLabel *label : { lblBox, lblDimensioni, lblCapacita, lblPrezzo })
        label->clear();
    icoMano->hide();
}

void TfrmMenuDisponibili::readPick(int row)
{
    // An earlier pick goes first: a line whose box cannot be read never
    // stands for the box picked before it.
    unpick();
    // An out-of-range row, or -1 for no selection, simply leaves the chooser unpicked.
    if (row < 0 || row >= lstRecords->count())
        return;
    const qint64 record = lstRecords->lines()->record(row);
    // The box's fields from its record, as long as it still makes the line shown.
    QByteArray bytes;
    SearchMatch::readRecord(BoxRecord::path(), BoxRecord::size(), record, bytes);
    const BoxChoice::Entry entry = BoxChoice::entry(bytes.constData(), record);
    // When the archive has changed since listing, the pick is refused. Apri's retry then fails the
    // same way and ends at selectBoxWarning.
    if (entry.line != lstRecords->text(row))
        return;
    lblBox->setText(entry.box);
    lblDimensioni->setText(entry.dimensioni);
    lblCapacita->setText(entry.capacita);
    lblPrezzo->setText(entry.prezzo);
    m_picked = true;
    icoMano->show();
}

// The checks run in order: year, list, pick, box name, then the year file. Each failure stops with
// its own message.
void TfrmMenuDisponibili::btnApriFattureClick()
{
    // isYearText checks the format the year warning asks for.
    if (!PlannerRecord::isYearText(txtAnnoFatture->text())) {
        MessageBoxes::warning(yearWarning(), this);
        txtAnnoFatture->setFocus();
        return;
    }
    // A list that could not be read is read again; until it is, nothing is
    // said of its lines.
    if (!m_listRead && !readList())
        return;
    // This is checked only after a successful read, so an empty list is never confused with one
    // that was not read.
    if (lstRecords->count() == 0) {
        MessageBoxes::warning(emptyListWarning(), this);
        return;
    }
    if (!m_picked && lstRecords->currentRow() >= 0) {
        // A line is selected but its box was not read: read it again, and
        // say why when it still cannot be.
        try {
            readPick(lstRecords->currentRow());
        } catch (const ArchiveAccessError &) {
            reportFailure(ArchiveFailure::cause(), ArchiveFailure::message(), this);
            return;
        }
    }
    // This covers both no selected line and a selected line whose box still does not match its
    // line.
    if (!m_picked || lstRecords->currentRow() < 0) {
        MessageBoxes::warning(selectBoxWarning(), this);
        return;
    }
    const QString box = TrimText(lblBox->text());
    // The box text becomes part of PlannerRecord::fileName below, so a name that does not fit is
    // refused here.
    if (!PlannerRecord::boxFitsFileName(box)) {
        MessageBoxes::warning(boxNameWarning(), this);
        return;
    }
    const QString year = TrimText(txtAnnoFatture->text());
    // The file lives in the program folder, one file per box and year.
    const QString path = programFile(PlannerRecord::fileName(box, year));
    // The planner opens only on a file read whole (or a new, empty one), and
    // shows the year read here.
    PlannerYear stored;
    PlannerYear::Load found;
    try {
        found = stored.beginVisit(path);
    } catch (const ArchiveAccessError &) {
        reportFailure(ArchiveFailure::cause(), ArchiveFailure::message(), this);
        return;
    }
    // A file that is present but incomplete stops here. The planner is not opened and the file is
    // not touched.
    if (!PlannerYear::wasRead(found)) {
        MessageBoxes::warning(shortFileWarning(), this);
        return;
    }
    lblFile->setText(path);
    // Without a planner window nothing is opened, yet the mode is still set and the chooser
    // closes.
    if (frmPlanning)
        frmPlanning->openYear(year, box, TrimText(lblDimensioni->text()), TrimText(lblCapacita->text()),
            TrimText(lblPrezzo->text()), stored, found);
    // The mode is set before close so that onClosed routes to the planner.
    lblMemory->setText(QStringLiteral("planning"));
    close();
}

void TfrmMenuDisponibili::onClosed()
{
    // Only the "planning" mode has a target here. A chooser closed in the "avvio" mode matches no
    // entry.
    WindowKit::menuCloseRouting(lblMemory, { { QStringLiteral("planning"), QLatin1String(WindowNames::frmPlanning) } });
}
