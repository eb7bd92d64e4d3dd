/*
 * Builds an archive's export window from a member's Setup and runs its export. Grid adapts
 * SpreadsheetExport::RecordRows to the table view, GridView and GridHeader tune that view, and
 * Layout::apply places the controls by objectName from windowTable. When the window is shown,
 * fill() reads the archive into a separate row set and swaps it in only when the read is whole;
 * otherwise it records in m_unread why the read failed. The export command first commits any open
 * cell edit and refuses an unread grid. It then runs runExport: a confirmation, the write under a
 * wait cursor, and an offer to open the file.
 */
#include "common/ui/ExportWindow.h"

#include "common/ui/CellText.h"
#include "common/ui/Layout.h"
#include "common/ui/Style.h"

#include "common/ArchiveFile.h"
#include "common/ProgramFolder.h"
#include "common/ui/Art.h"
#include "common/ui/MessageBoxes.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <new>

// These texts are shared by every export window. sayUnread compares m_unread with kTooLarge to
// choose a warning box rather than a plain one.
const QString ExportWindow::kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString ExportWindow::kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString ExportWindow::kFailure = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
    "aperto.");
const QString ExportWindow::kHintInitial = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString ExportWindow::kTooLarge = QStringLiteral(
    "Attenzione: l'archivio è troppo grande per la memoria del computer e non può essere mostrato nella "
    "griglia.\n\r\n\rNessun dato è stato modificato.");

namespace
{

// The window's ground behind the centred panel; buildWindow sets it in the palette with auto fill.
constexpr QRgb kWindowFill = Style::ExportGround;
// Every grid row is this tall, and buildWindow fixes it so the user cannot resize rows.
constexpr int kRowHeight = 21;
// The largest icon side of a picture command; a smaller room shrinks the icon (see
// commandPicture).
constexpr int kIcon = 44;

// The grid view: an edit still open when a command runs is taken into the grid first.
class GridView : public QTableView
{
public:
    using QTableView::QTableView;

    // Called before the export reads the grid. It commits the editor that holds focus inside the
    // viewport to the model and closes it, so text typed but not yet confirmed is exported.
    // Outside EditingState nothing happens.
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        QWidget *editor = QApplication::focusWidget();
        // The focus widget counts as the editor only when it lies inside this viewport; with focus
        // on another control, the edit stays open and uncommitted.
        if (editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// The grid's header: a section's size from its title measured once per title
// and font in the program's life (every export window is made afresh, and
// the header asks for the sizes several times while the window is built).
class GridHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    // Caches each measured size in a function-local static that every GridHeader shares and
    // nothing clears. A title seen again with the same font and style is not measured again.
    // Without a model, the base measure is used uncached.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!model())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        static QHash<QString, QSize> measured;
        // The key joins the font key, the style name and the header text with newlines, so a
        // change in any of the three gives a new entry.
        const QString key = font().key() + QLatin1Char('\n') + style()->name() + QLatin1Char('\n')
            + model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const auto known = measured.constFind(key);
        if (known != measured.cend())
            return *known;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        measured.insert(key, size);
        return size;
    }
};

// Makes a flat picture button on the panel. The icon side is the smaller of kIcon and the room's
// shorter side minus 4. A room of 49×50 gives min(44, 45) = 44; a room of 40×50 gives min(44, 36)
// = 36.
QToolButton *commandPicture(QWidget *parent, const char *name, const QString &picture, const QSize &room)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    const int side = qMin(kIcon, qMin(room.width(), room.height()) - 4);
    button->setIcon(QIcon(Art::pixmap(picture, QSize(side, side))));
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    WindowKit::pictureCommand(button);
    return button;
}

// The window's design, in units of panContainer (centred in the client area).
Layout::Table windowTable(const QSize &client)
{
    using namespace Layout;
    // Only the shapes are made by Layout::apply. Every other item is a control that buildWindow
    // has already made as a direct child of the panel, so each name here must match an objectName.
    // The panel comes first so it is sized before its children are placed against it, and each
    // shape precedes what lies over it.
    Table t;
    t.name = QStringLiteral("export window");
    t.client = client;
    t.items = {
        { .name = "panContainer", .x = Centre, .y = Centre, .w = 837, .h = 533 },
        { .name = "shpSfondo",
            .in = "panContainer",
            .x = 8,
            .y = 8,
            .w = 821,
            .h = 65,
            .kind = Kind::Shape,
            .fill = White },
        { .name = "imgLogo", .in = "panContainer", .x = 13, .y = 13, .w = 505, .h = 55 },
        { .name = "icoHand", .in = "panContainer", .x = 528, .y = 32, .w = 31, .h = 25 },
        { .name = "cmdEsporta", .in = "panContainer", .x = 566, .y = 15, .w = 49, .h = 50 },
        { .name = "cmdGuida", .in = "panContainer", .x = 670, .y = 13, .w = 50, .h = 55 },
        { .name = "cmdEsci", .in = "panContainer", .x = 766, .y = 15, .w = 40, .h = 50 },
        { .name = "grdRecords", .in = "panContainer", .x = 8, .y = 80, .w = 821, .h = 409 },
        { .name = "shpInfo",
            .in = "panContainer",
            .x = 8,
            .y = 493,
            .w = 821,
            .h = 32,
            .kind = Kind::Shape,
            .fill = Style::HintBandColour },
        { .name = "panInfo",
            .in = "panContainer",
            .x = 14,
            .y = 499,
            .w = 809,
            .h = 20,
            .font = { "Tahoma", 12 },
            .colour = White,
            .align = Qt::AlignLeft | Qt::AlignVCenter },
    };
    return t;
}

} // namespace

// ---------------------------------------------------------------------------

namespace
{

// Each column's record source in grid order, so the row set's column indices match the grid's.
QList<SpreadsheetExport::RecordText> sourcesOf(const QList<ExportWindow::Column> &columns)
{
    QList<SpreadsheetExport::RecordText> sources;
    for (const ExportWindow::Column &column : columns)
        sources.append(column.source);
    return sources;
}

} // namespace

// Keeps a pointer to the layout, so the layout must outlive the grid. m_exported collects the
// indices of the titled columns: titles "", "A", "" give {1}.
ExportWindow::Grid::Grid(const QList<Column> &columns, const RecordLayout &layout, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_layout(&layout)
    , m_rows(layout, sourcesOf(columns))
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).title.isEmpty())
            m_exported.append(c);
    }
}

int ExportWindow::Grid::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.count());
}

int ExportWindow::Grid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant ExportWindow::Grid::data(const QModelIndex &index, int role) const
{
    // Display and edit return the same text, so an editor opens on the value the cell shows.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

bool ExportWindow::Grid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Refuses a write to a column without Editable even when the view is bypassed.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ExportWindow::Grid::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable comes from the column's row in the member's table. Every other cell can be selected
    // but not typed into.
    if (m_columns.at(index.column()).flags.testFlag(Editable))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportWindow::Grid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display text comes from the column's header. The hidden vertical header
    // and any other role fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns())
        return m_columns.at(section).header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ExportWindow::Grid::setText(qsizetype row, int column, const QString &text)
{
    // Changes the one stored cell, then signals both roles for just that cell so the view repaints
    // it.
    m_rows.setText(row, column, text);
    const QModelIndex changed = index(int(row), column);
    emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::EditRole });
}

int ExportWindow::Grid::column(QStringView name) const
{
    // Compares the name as Latin-1 with each column in grid order. The first match wins, so a
    // duplicate name hides the later column.
    for (int c = 0; c < columns(); ++c) {
        if (QLatin1String(m_columns.at(c).name) == name)
            return c;
    }
    return -1;
}

void ExportWindow::Grid::setEmptyRows(qsizetype count)
{
    // A full reset, because the row count may change by any amount; the view drops its selection
    // and any open editor.
    beginResetModel();
    m_rows.setEmptyRows(count);
    endResetModel();
}

void ExportWindow::Grid::load(const QString &path)
{
    // Passes a default selection, which the header documents as every whole record in file order.
    load(path, {});
}

void ExportWindow::Grid::load(const QString &path, const SpreadsheetExport::RecordSelection &selection)
{
    // Read aside first: the grid changes only once the whole reading is held.
    SpreadsheetExport::RecordRows fresh(*m_layout, sourcesOf(m_columns));
    // When load throws, `fresh` is discarded and m_rows and the view stay untouched. A file with
    // no records returns before the reset, so the design rows remain. A selection that takes none
    // of a non-empty file still swaps in zero rows.
    fresh.load(path, selection);
    if (fresh.fileRecords() == 0)
        return;
    // Swapping inside the reset makes the view reread counts and text only after the new rows are
    // in place; `fresh` then holds the old rows and frees them on return.
    beginResetModel();
    m_rows.swap(fresh);
    endResetModel();
}

QList<SpreadsheetExport::Column> ExportWindow::Grid::sheetColumns() const
{
    QList<SpreadsheetExport::Column> out;
    for (int c : m_exported) {
        const Column &column = m_columns.at(c);
        // Per exported column: title, file width, right alignment, and a last field that is true
        // for every column without Numbers.
        out.append({ column.title, column.width, column.flags.testFlag(AlignRight), !column.flags.testFlag(Numbers) });
    }
    return out;
}

SpreadsheetExport::Rows ExportWindow::Grid::exportRows() const
{
    // Passes only the exported indices, so the file's columns line up one for one with
    // sheetColumns().
    return m_rows.exportRows(m_exported);
}

// ---------------------------------------------------------------------------

ExportWindow::ExportWindow(QWidget *owner, Setup setup)
    : FixedDialog(owner, setup.caption)
    , m_setup(std::move(setup))
{
    // A Setup must carry a layout, since the grid keeps a pointer to it for its whole life.
    Q_ASSERT(m_setup.layout);
    // The grid must exist before buildWindow, which gives it to the view as its model. The window
    // owns it.
    m_grid = new Grid(m_setup.columns, *m_setup.layout, this);
    // These empty rows show until shown() fills the grid. A fill that fails or meets an empty
    // archive leaves them.
    m_grid->setEmptyRows(m_setup.designRows);
    buildWindow();

    connect(cmdEsporta, &QAbstractButton::clicked, this, [this] { exportCommand(); });
    connect(cmdGuida, &QAbstractButton::clicked, this, [this] {
        if (m_setup.help)
            m_setup.help(this);
    });
    // Help is enabled only when the member gave a viewer; the click handler checks again.
    cmdGuida->setEnabled(bool(m_setup.help));
    WindowKit::closeOnClick(cmdEsci, this);

    // panInfo shows each command's text. The window, the grid, its viewport and the panel shapes
    // are registered as background areas of the same hint line.
    auto *hints = new WindowKit::HintLine(panInfo);
    hints->addCommand(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->addCommand(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->addCommand(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints->addBackground(this);
    hints->addBackground(grdRecords);
    hints->addBackground(grdRecords->viewport());
    // The panel and the two shapes are found by objectName. The shapes exist only after
    // buildWindow's Layout::apply, and a name not found is skipped.
    for (const char *name : { "panContainer", "shpSfondo", "shpInfo" }) {
        if (auto *background = findChild<QWidget *>(QLatin1String(name)))
            hints->addBackground(background);
    }

    finishLayout(m_setup.size);
}

void ExportWindow::buildWindow()
{
    // The window's own fill, behind the panel and the shapes the table draws.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kWindowFill));
    setPalette(palette);

    // Everything sits on one panel centred in the client area; the table
    // places it (the white strip and the hint band are the table's own).
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panContainer"));

    imgLogo = new QLabel(panel);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imgLogo->setPixmap(Art::pixmap(QStringLiteral("titolo-excel"), QSize(330, 52)));

    // The hand's pixmap is drawn at its table size, 31×25, so it fills its slot exactly.
    const QSize hand(31, 25);
    icoHand = new QLabel(panel);
    icoHand->setObjectName(QStringLiteral("icoHand"));
    icoHand->setAlignment(Qt::AlignCenter);
    icoHand->setPixmap(Art::pixmap(QStringLiteral("mano"), hand));
    // Each room is the button's size in the table, so the icons come out at 44, 44 and 36 pixels.
    cmdEsporta = commandPicture(panel, "cmdEsporta", QStringLiteral("excel"), QSize(49, 50));
    cmdGuida = commandPicture(panel, "cmdGuida", QStringLiteral("aiuto"), QSize(50, 55));
    cmdEsci = commandPicture(panel, "cmdEsci", QStringLiteral("uscita"), QSize(40, 50));

    // The grid.
    auto *view = new GridView(panel);
    grdRecords = view;
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    auto *header = new GridHeader(Qt::Horizontal, grdRecords);
    header->setSectionsClickable(true); // as the view's own header: a click selects the column
    grdRecords->setHorizontalHeader(header);
    grdRecords->setItemDelegate(new CellTextDelegate(grdRecords));
    grdRecords->setModel(m_grid);
    grdRecords->setAlternatingRowColors(true);
    // One cell at a time. Any key pressed on a selected cell starts an edit, but only in Editable
    // columns, per Grid::flags.
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdRecords->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    // The minimum is set to the row height too, so the fixed rows stay at 21 pixels.
    grdRecords->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->horizontalHeader()->setStretchLastSection(false);
    QPalette gridPalette = grdRecords->palette();
    gridPalette.setColor(QPalette::AlternateBase, QColor::fromRgba(Style::GridAlternateRow));
    grdRecords->setPalette(gridPalette);
    // Grid widths come from the member's table by column index, in grid order.
    for (int c = 0; c < m_setup.columns.size(); ++c)
        grdRecords->setColumnWidth(c, m_setup.columns.at(c).gridWidth);

    // The hint line, on the band the table draws under it.
    panInfo = new QLabel(kHintInitial, panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));

    // Done last: the table finds each control made above by objectName, places it, and makes the
    // two shapes. A missing name asserts in debug builds.
    Layout::apply(this, windowTable(m_setup.size));
}

void ExportWindow::shown()
{
    // Filled once the window is on its way to the screen: the archive is
    // read while the window manager maps the window.
    if (!m_filled || !gridRead()) {
        m_filled = true;
        fill();
    }
}

void ExportWindow::sayUnread()
{
    // kTooLarge gets a warning box; an archive failure's own message gets a plain box.
    MessageBoxes::show(m_unread == kTooLarge ? MessageBoxes::Kind::Warning : MessageBoxes::Kind::Plain, m_unread, this);
}

void ExportWindow::tellUnread()
{
    // Said for the last fill that failed.
    WindowKit::sayUnreadOnceShown(this, [this] { sayUnread(); });
}

void ExportWindow::fill()
{
    // Cleared first, so gridRead() is true unless a catch below sets a cause. A missing archive
    // function or an empty path therefore counts as read.
    m_unread.clear();
    try {
        const QString path = m_setup.archive ? m_setup.archive() : QString();
        if (!path.isEmpty())
            m_grid->load(path, m_setup.selection ? m_setup.selection() : SpreadsheetExport::RecordSelection {});
    } catch (const SpreadsheetExport::TooLargeError &) {
        // A too-large archive gives the same message whether the row reader, a selection reading
        // the archive, or a failed allocation reports it.
        m_unread = kTooLarge;
    } catch (const ArchiveTooLargeError &) {
        m_unread = kTooLarge; // a selection that reads the archive first
    } catch (const std::bad_alloc &) {
        m_unread = kTooLarge;
    } catch (...) {
        // Any other throw, including one from the selection function, takes the archive failure's
        // message.
        m_unread = ArchiveFailure::message();
    }
    if (gridRead()) {
        // A box on its way for an earlier fill that failed would say nothing
        // and close the window over this grid.
        WindowKit::dropUnread(this);
        return;
    }
    // The grid stays as it was (the reading is held aside until whole).
    tellUnread();
}

SpreadsheetExport::Sheet ExportWindow::sheet() const
{
    // The file and sheet names come from the setup, the columns from the grid's exported ones.
    return { m_setup.fileName, m_setup.sheetName, m_grid->sheetColumns() };
}

void ExportWindow::exportCommand()
{
    // The cast holds because buildWindow always makes grdRecords a GridView. Committing first puts
    // an edit in progress into the rows read below.
    static_cast<GridView *>(grdRecords)->commitOpenEditor();
    if (!gridRead()) { // the grid does not show the archive: nothing is written
        sayUnread();
        return;
    }
    runExport(this, sheet(), exportRows(), m_setup.open);
}

// Returns false when the user declines. Any throw, from a box, the write or the opener, shows
// kFailure. The return value still says whether the write had completed, so a failure while
// opening returns true.
bool ExportWindow::runExport(
    QWidget *parent, const SpreadsheetExport::Sheet &sheet, const SpreadsheetExport::Rows &rows, const Opener &open)
{
    bool written = false;
    try {
        if (!MessageBoxes::confirmation(kAskExport, parent))
            return false;
        // The file is placed in the program folder under the sheet's file name.
        const QString path = programFile(sheet.fileName);
        // The inner catch restores the override cursor before rethrowing, so the failure box never
        // appears under a wait cursor and the cursor stack stays balanced on both paths.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            SpreadsheetExport::writeFile(path, sheet.sheetName, sheet.columns, rows);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        written = true;
        // The path is quoted so a path with spaces reaches the opener as one target. Without an
        // opener, the question is still asked.
        if (MessageBoxes::confirmation(kAskOpen, parent) && open)
            open(QLatin1Char('"') + path + QLatin1Char('"'));
    } catch (...) {
        MessageBoxes::plain(kFailure, parent);
    }
    return written;
}
