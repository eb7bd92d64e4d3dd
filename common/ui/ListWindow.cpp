/*
 * Feeds result lists and runs the list and search windows. RecordListModel answers the view from a
 * RecordListing: text, record number, font, colour and a fixed line size. RecordList wraps it with
 * find, the lines to print, and a guard that keeps the selection when the empty area is pressed.
 * ListWindow builds the result page's controls, applies its layout table, which finds them by
 * object name, and wires the buttons. The list is filled in shown() only when the window fills on
 * show. Find shares the caller's LastSearchText, which each non-spontaneous show empties, and
 * done() empties the list.
 */
#include "common/ui/ListWindow.h"

#include "common/ui/Style.h"

#include "common/ArchiveFile.h"
#include "common/TextRoutines.h"
#include "common/report/ListReport.h"
#include "common/ui/CellText.h"
#include "common/ui/CommandGuard.h"
#include "common/ui/EditKit.h"
#include "common/ui/MessageBoxes.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace
{

// Sizes in points, as every window gives them (see Style).
constexpr int kListFontPoints = 12;

// Courier New at the list size; the TypeWriter hint lets Qt substitute a fixed-pitch face if
// Courier New is missing, so columns stay aligned.
QFont listFont()
{
    QFont font = Style::font(QStringLiteral("Courier New"), kListFontPoints);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

// ---------------------------------------------------------------------------

RecordListModel::RecordListModel(QObject *parent)
    : ListingModel(parent)
    , m_font(listFont())
{
    // Row height is the font's line height plus 4 pixels: a font 18 px high gives 22 px rows, the
    // height every line takes under uniform item sizes.
    m_rowHeight = QFontMetrics(m_font).height() + 4;
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and rows past the end give an empty QVariant for every role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownText(index.row());
    case Qt::UserRole:
        // The record number the line came from, not its text; pick and delivery use it.
        return m_listing.record(index.row());
    case Qt::FontRole:
        return m_font; // made once: every drawn line asks for it
    case Qt::ForegroundRole:
        return QColor::fromRgba(Style::Black);
    case Qt::SizeHintRole:
        // With no width set (0) the view's own hint stands; with 1600 every line is 1600 px wide,
        // so the list scrolls sideways up to that.
        return m_itemWidth > 0 ? QSize(m_itemWidth, m_rowHeight) : QVariant();
    default:
        return {};
    }
}

void RecordListModel::clear()
{
    setListing({});
}

void RecordListModel::setItemWidth(int width)
{
    // An unchanged width emits nothing, so the view does not lay out again.
    if (width == m_itemWidth)
        return;
    m_itemWidth = width;
    // An empty listing has no last row to name, so dataChanged is sent only when there are lines;
    // layoutChanged goes out either way.
    if (m_listing.size() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { Qt::SizeHintRole });
    emit layoutChanged();
}

// ---------------------------------------------------------------------------

RecordList::RecordList(QWidget *parent)
    : QListView(parent)
    , m_model(new RecordListModel(this))
{
    // Must match the "lstRecords" row of the result page table, or Layout::apply cannot find this
    // control.
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setItemDelegate(new CellTextDelegate(this)); // a long line is drawn up to the view's edge only
    setFont(listFont());
    setUniformItemSizes(true); // every line as high as the first: 100,000 lines lay out at once
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int RecordList::currentRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection means the first selected index is the only one; none selected gives -1.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RecordList::setCurrentRow(int row)
{
    // Any row outside 0..count-1 (for example -1) only clears the selection and scrolls nowhere.
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = m_model->index(row);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void RecordList::findNext(const QString &typed, QString &lastSearchText)
{
    // An empty list shows the box and leaves `lastSearchText` as it was.
    if (count() == 0) {
        MessageBoxes::plain(SearchMatch::kFindNotApplicable, window());
        return;
    }
    try {
        // The selection and `lastSearchText` are updated only after findNext returns, so a line
        // that fails to read throws before either changes.
        RecordListing::FreshLines lines(m_model->listing());
        const SearchMatch::FindOutcome outcome = SearchMatch::findNext(
            count(), [&lines](int i) { return lines.text(i); }, currentRow(), typed, lastSearchText);
        setCurrentRow(outcome.selected);
        lastSearchText = outcome.lastSearch;
    } catch (...) {
        MessageBoxes::plain(SearchMatch::failureMessage(), window());
    }
}

std::optional<QStringList> RecordList::linesToPrint()
{
    try {
        // texts() throws if any line cannot be read, so a partial list is never returned.
        return m_model->texts();
    } catch (...) {
        // A line that could not be read is never printed: nothing is.
        MessageBoxes::plain(SearchMatch::failureMessage(), window());
        return std::nullopt;
    }
}

void RecordList::mousePressEvent(QMouseEvent *event)
{
    // A press that hits no line still takes focus but is consumed, so the base view never clears
    // the current selection.
    m_pressOnEmptyArea = !indexAt(event->position().toPoint()).isValid();
    if (m_pressOnEmptyArea) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void RecordList::mouseReleaseEvent(QMouseEvent *event)
{
    // The release paired with an empty-area press is swallowed too, and the flag is reset for the
    // next press.
    if (m_pressOnEmptyArea) {
        m_pressOnEmptyArea = false;
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void RecordList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base view handles the double click first; only the left button then raises the signal,
    // and pickCommand reads whatever line is selected by then.
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedLine();
}

// ---------------------------------------------------------------------------

void ListWindow::Setup::fillFromArchive(
    std::function<QString()> path, int recordSize, SearchMatch::RecordTest accept, SearchMatch::LineBuilder line)
{
    // `path` is called again at every fill, so whatever file stands at the path is read; the fill
    // lambda holds copies of all four arguments.
    archive = path;
    fill = [=](RecordListing &lines) { lines.collect(path(), recordSize, accept, line); };
}

std::function<void(qint64)> ListWindow::tablePick(
    std::function<QString()> path, int recordSize, const Delivery::Table &table, std::function<QString()> mode)
{
    // The table is enlisted once, when the pick is built. The lambda holds the table by reference
    // and the rest by copy. The 0-based record 4 is delivered as 5, and a read that throws reaches
    // pickCommand.
    Delivery::enlist(table);
    return [=, &table](qint64 record) {
        QByteArray bytes;
        SearchMatch::readRecord(path(), recordSize, record, bytes);
        Delivery::deliver(table, mode ? mode() : QString(), bytes, record + 1);
    };
}

// Fills on show, then finishes the layout at the size the table set.
ListWindow::ListWindow(QWidget *owner, Setup setup)
    : ListWindow(owner, std::move(setup), true)
{
    finishLayout(size());
}

ListWindow::ListWindow(QWidget *owner, Setup setup, bool fillOnShow)
    : FixedDialog(owner, setup.caption)
    , m_setup(std::move(setup))
    , m_fillOnShow(fillOnShow)
{
    // Find dereferences this pointer, so the Setup must provide it.
    Q_ASSERT(m_setup.lastSearchText);
    buildResultPage();
}

QString ListWindow::heading() const
{
    // An empty heading uses the caption, trimmed and in capitals: " Riepilogo proprietari" becomes
    // "RIEPILOGO PROPRIETARI".
    return m_setup.heading.isEmpty() ? TrimText(m_setup.caption).toUpper() : m_setup.heading;
}

Layout::Table ListWindow::resultPageTable() const
{
    using namespace Layout;
    // Search windows are the ones that do not fill on show.
    const bool search = !m_fillOnShow;
    const bool instruction = m_setup.instructionLine;
    Table t;
    t.name = QStringLiteral("result page");
    t.client = kClient;
    t.backgroundTop = SteelBlue;
    t.backgroundBottom = White;
    // The 833×529 page is centred in the 862×560 client area, which places it at 14.5, 15.5 units.
    t.items = {
        { .name = "panContainer", .x = Centre, .y = Centre, .w = kPage.width(), .h = kPage.height() },
        { .name = "imgLogo",
            .in = "panContainer",
            .x = 8,
            .y = 8,
            .w = 817,
            .h = 53,
            .kind = Kind::Heading,
            .font = kHeadingFont,
            .colour = HeadingGreen,
            .text = heading(),
            .art = m_setup.headingArt,
            .artRight = m_setup.headingArtRight },
        { .name = "icoIstruzioni",
            .in = "panContainer",
            .x = 8,
            .y = 66,
            .w = 642,
            .h = 32,
            .kind = Kind::Text,
            .font = kNoteFont,
            .colour = NoteBlue,
            .align = Qt::AlignLeft | Qt::AlignVCenter,
            .text
            = QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                             "premere il pulsante Trova.\nPer passare alla voce successiva che contiene la "
                             "stessa chiave di ricerca, fare di nuovo clic sul pulsante Trova.") },
        { .name = "shpLente",
            .in = "panContainer",
            .x = 8,
            .y = 104,
            .w = 81,
            .h = 57,
            .kind = Kind::Shape,
            .fill = White,
            .stroke = PanelStroke },
        { .name = "imgLente",
            .in = "panContainer",
            .x = 16,
            .y = 112,
            .w = 64,
            .h = 41,
            .kind = Kind::Picture,
            .art = QStringLiteral("lente") },
        { .name = "shpSfondo",
            .in = "panContainer",
            .x = 96,
            .y = 104,
            .w = 729,
            .h = 57,
            .kind = Kind::Shape,
            .fill = SteelBlue,
            .fillBottom = White,
            .stroke = PanelStroke },
        { .name = "txtTrova", .in = "panContainer", .x = 112, .y = 122, .w = 593, .h = 22, .font = kEditFont },
        { .name = "btnTrova", .in = "panContainer", .x = 710, .y = 117, .w = 105, .h = 30, .font = kButtonFont },
        { .name = "shpLista",
            .in = "panContainer",
            .x = 8,
            .y = 168,
            .w = 817,
            .h = 313,
            .kind = Kind::Shape,
            .fill = SteelBlue,
            .fillBottom = White,
            .stroke = PanelStroke },
        { .name = "lstRecords", .in = "panContainer", .x = 16, .y = 176, .w = 801, .h = instruction ? 273.0 : 297.0 },
    };
    // With the instruction, the list spans 176 to 449 and the label sits at 454; without it, the
    // list grows to 297 and ends at 473, still inside its frame, which ends at 481.
    if (instruction)
        t.items.append({ .name = "lblRigo03",
            .in = "panContainer",
            .x = 16,
            .y = 454,
            .w = 801,
            .h = 20,
            .font = kLabelFont,
            .colour = Crimson,
            .align = Qt::AlignCenter });
    t.items.append(
        { .name = "btnChiudi", .in = "panContainer", .x = 8, .y = 488, .w = 150, .h = 30, .font = kButtonFont });
    // This row exists only where buildResultPage made lblTrovate; a row whose control is missing
    // would fail apply's assertion.
    if (search)
        t.items.append({ .name = "lblTrovate",
            .in = "panContainer",
            .x = 168,
            .y = 494,
            .w = 497,
            .h = 20,
            .font = kLabelFont,
            .colour = DarkCyan,
            .align = Qt::AlignCenter });
    t.items.append(
        { .name = "btnStampa", .in = "panContainer", .x = 675, .y = 488, .w = 150, .h = 30, .font = kButtonFont });
    // Search windows put Trova right after the find field; list windows put it after Stampa.
    if (search)
        t.tabOrder = { "txtTrova", "btnTrova", "lstRecords", "btnStampa", "btnChiudi" };
    else
        t.tabOrder = { "txtTrova", "lstRecords", "btnStampa", "btnTrova", "btnChiudi" };
    return t;
}

void ListWindow::buildResultPage()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    // Registered as a page, so showPage can switch it with the pages SearchWindow adds.
    m_pageList << panContainer;

    txtTrova = new QLineEdit(panContainer);
    EditKit::apply(txtTrova, { "txtTrova", 0, "btnTrova" });
    btnTrova = new QPushButton(QStringLiteral("Trova"), panContainer);
    btnTrova->setObjectName(QStringLiteral("btnTrova"));

    lstRecords = new RecordList(panContainer);

    lblRigo03
        = new QLabel(QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), panContainer);
    lblRigo03->setObjectName(QStringLiteral("lblRigo03"));

    if (!m_fillOnShow) {
        // The count sentence of the search windows.
        lblTrovate = new QLabel(panContainer);
        lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    }
    btnStampa = new QPushButton(QStringLiteral("Stampa"), panContainer);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), panContainer);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    for (QPushButton *b : { btnTrova, btnStampa, btnChiudi })
        b->setCursor(Qt::PointingHandCursor);

    // Every control must exist with its object name before the table is applied, since apply
    // places them by name.
    Layout::apply(this, resultPageTable());

    connect(btnTrova, &QPushButton::clicked, this, &ListWindow::findCommand);
    connect(btnStampa, &QPushButton::clicked, this, &ListWindow::printCommand);
    connect(lstRecords, &RecordList::doubleClickedLine, this, &ListWindow::pickCommand);
    WindowKit::closeOnClick(btnChiudi, this);
}

void ListWindow::showPage(QWidget *page)
{
    for (QWidget *p : std::as_const(m_pageList))
        p->setVisible(p == page);
}

void ListWindow::showLines(RecordListing lines)
{
    // The width is set before the listing, as in fillList, so the new lines are laid out once.
    if (m_setup.sorted)
        lines.sort();
    // The width first, so that the view lays the new lines out once.
    lstRecords->lines()->setItemWidth(m_setup.itemWidth);
    lstRecords->lines()->setListing(std::move(lines));
}

void ListWindow::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Only a show started by the program clears the search; a spontaneous one, such as restoring
    // from minimised, keeps the typed text and the last search.
    m_setup.lastSearchText->clear();
    txtTrova->clear();
}

void ListWindow::shown()
{
    // Filled once the window is on its way to the screen: the archive is
    // read while the window manager maps the window.
    if (m_fillOnShow)
        fillList();
}

void ListWindow::fillList()
{
    RecordListing lines;
    // The listing is told before the fill whether it sorts, because collect depends on that.
    lines.setSorted(m_setup.sorted);
    QString unread; // why the list was not read whole; empty once it was
    try {
        if (m_setup.fill)
            m_setup.fill(lines);
        if (m_setup.sorted)
            lines.sort();
    } catch (...) {
        // Every exception, including running out of memory, becomes the text of a plain box;
        // `unread` being non-empty then marks the failure.
        unread = SearchMatch::failureMessage(); // memory ran out, or the archive's cause
    }
    if (!unread.isEmpty()) {
        // A list that could not be read is not a list of nothing: nothing is
        // listed, and once the window stands a box says why; then the window
        // closes, so it never stands as an empty list.
        lstRecords->lines()->clear();
        // The box is put off until the window is shown, and the list is cleared so stale lines
        // never show.
        WindowKit::sayUnreadOnceShown(this, [this, unread] { MessageBoxes::plain(unread, this); });
        return;
    }
    // Read: a box on its way for an earlier reading that failed would close
    // the window over this list.
    WindowKit::dropUnread(this);
    // The width first, so that the view lays the new lines out once.
    lstRecords->lines()->setItemWidth(m_setup.itemWidth);
    lstRecords->lines()->setListing(std::move(lines));
    txtTrova->setFocus();
}

void ListWindow::findCommand()
{
    lstRecords->findNext(txtTrova->text(), *m_setup.lastSearchText);
}

void ListWindow::printCommand()
{
    if (const std::optional<QStringList> lines = lstRecords->linesToPrint())
        RunGuarded([&] { ListReport::print(this, m_setup.printTitle, *lines); }, this);
}

void ListWindow::pickCommand()
{
    const int row = lstRecords->currentRow();
    // With no line selected, or no pick set, the window simply closes. A MissingControls failure
    // shows an error box and still closes. Any other failure keeps the window open.
    if (row >= 0 && m_setup.pick) {
        try {
            m_setup.pick(lstRecords->record(row));
        } catch (const Delivery::MissingControls &missing) {
            // A fault of the program, not of the archive: the user must know
            // that the record was not loaded.
            MessageBoxes::error(missing.message(), this);
        } catch (...) {
            // The record could not be read (in use by another workstation,
            // the entry at the journal's place, no access): nothing was
            // written into the target; the user learns why and the list
            // stays, so the pick can be given again.
            MessageBoxes::plain(ArchiveFailure::message(), this);
            return;
        }
    }
    accept();
}

void ListWindow::done(int result)
{
    // Emptying the list on every close releases its lines before the dialog ends.
    lstRecords->lines()->clear(); // ListClear
    FixedDialog::done(result);
}
