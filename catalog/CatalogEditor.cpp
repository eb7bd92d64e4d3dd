/*
 * Builds a maximized editor for one catalogue archive from a Twin, which supplies the record
 * layout, the ten fields, the flag, the texts and the callbacks that open the other windows. The
 * constructor's steps depend on one another. buildFields creates the edits and the check box.
 * buildCommands needs chkFlag for its hint, and buildArchiveEditor needs the edits and txtPrezzo.
 * applyPanel then places every widget by object name using panelRows and tabOrder. The price edit
 * shows 0,00 when it starts and after clearing, and prepareSave rewrites a numeric price in
 * normalised form before the save.
 */
#include "catalog/CatalogEditor.h"

#include "app/dialogs/AllegaCartella.h"
#include "app/dialogs/Guida.h"
#include "catalog/core/BoxRecord.h"
#include "common/TextRoutines.h"
#include "common/ui/ArchiveEditor.h"
#include "common/ui/EditKit.h"
#include "common/ui/Style.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Geometry of the centred panel: the command bar at the top, the captions
// column and the column of nine edits, the notes with the check box below.
constexpr int kPanelWidth = 996;
constexpr int kPanelHeight = 560;
constexpr int kTop = 72; // first row
constexpr int kRowPitch = 40;
constexpr int kEditHeight = 28;
constexpr int kCaptionsLeft = 96;
constexpr int kCaptionsWidth = 250;
// 96 + 250 + 14 = 360: the edits start 14 pixels to the right of the captions column.
constexpr int kEditsLeft = kCaptionsLeft + kCaptionsWidth + 14;
constexpr int kEditsWidth = 520;
constexpr int kColumnRows = 9;
// 72 + 9 × 40 + 8 = 440, just under the nine-row column; the notes edit comes 22 pixels lower, at
// 462.
constexpr int kNoteCaptionTop = kTop + kColumnRows * kRowPitch + 8;
constexpr int kNoteTop = kNoteCaptionTop + 22;
// 360 + 520 - 96 - 190 = 594: the notes run from the captions' left edge across the column's full
// span, minus 190 pixels, which is the check box's width.
constexpr int kNoteWidth = kEditsLeft + kEditsWidth - kCaptionsLeft - 190;
constexpr Layout::Font kCaptionFont { "Verdana", 10, true };
constexpr Layout::Font kEditFont { "Verdana", 11, false };

} // namespace

TCatalogEditor::TCatalogEditor(const Twin &twin, QWidget *parent)
    : EditorWindow({ .caption = QString::fromUtf8(twin.caption),
                       .objectName = QLatin1String(twin.globalName),
                       .panel = QSize(kPanelWidth, kPanelHeight),
                       .layout = CommandLayout::Bar,
                       .commandOrigin = QPoint(8, 8) },
        parent)
    , m_twin(twin)
{
    setWindowState(Qt::WindowMaximized);
    buildFields();
    buildCommands();
    buildArchiveEditor();
    applyPanel(panelRows(), tabOrder());
    // The background shape and the notes caption exist only after applyPanel has built them from
    // the panel rows, so they are looked up here.
    icoTitoli = panContainer->findChild<QWidget *>(QStringLiteral("icoTitoli"));
    titNote = panContainer->findChild<QLabel *>(QStringLiteral("titNote"));
    finishWindow();
}

QLineEdit *TCatalogEditor::edit(int field) const
{
    // Looks up by object name and type, so it returns null for a field whose control is not a
    // QLineEdit, such as the flag's check box.
    return findChild<QLineEdit *>(m_twin.controlName(field));
}

QList<Layout::Item> TCatalogEditor::panelRows() const
{
    // The captions of the column on their picture, side by side with their
    // edits; the notes with their caption and the check box below.
    const QList<FieldRow> &fields = m_twin.fields;
    QList<Layout::Item> rows;
    // The shape starts 8 pixels above the first row and is 9 × 40 + 4 = 364 tall, spanning 64 to
    // 428. It encloses the last caption, which ends at 392 + 28 = 420.
    rows.append({ .name = "icoTitoli",
        .in = "panContainer",
        .x = kCaptionsLeft,
        .y = kTop - 8,
        .w = kCaptionsWidth,
        .h = kColumnRows * kRowPitch + 4,
        .kind = Layout::Kind::Shape,
        .fill = Style::CatalogTitleFill,
        .stroke = Style::FrameBlue,
        .radius = 8 });
    // Only the first nine fields get a caption here. Each caption is right-aligned from x 106 and
    // 228 wide, so it ends 26 pixels before the edits at 360. Each is named tit followed by the
    // layout's name for its field.
    for (int i = 0; i < kColumnRows; ++i)
        rows.append({ .name = Layout::intern(QStringLiteral("tit") + m_twin.layout->name(fields.at(i).field)),
            .in = "panContainer",
            .x = kCaptionsLeft + 10,
            .y = qreal(kTop + i * kRowPitch),
            .w = kCaptionsWidth - 22,
            .h = kEditHeight,
            .kind = Layout::Kind::Text,
            .font = kCaptionFont,
            .align = int(Qt::AlignRight | Qt::AlignVCenter),
            .text = QString::fromUtf8(fields.at(i).caption) });
    // The notes caption takes its text from the last field's caption.
    rows.append({ .name = "titNote",
        .in = "panContainer",
        .x = kCaptionsLeft,
        .y = kNoteCaptionTop,
        .w = 200,
        .h = 20,
        .kind = Layout::Kind::Text,
        .font = kCaptionFont,
        .text = QString::fromUtf8(fields.last().caption) });
    for (int i = 0; i < fields.size(); ++i) {
        const int field = fields.at(i).field;
        // Rows 0 to 8 form the column at y = 72 + i × 40. Row 9, the notes, goes below it at x 96,
        // y 462, 594 wide. Only the price edit is right-aligned.
        const bool column = i < kColumnRows;
        rows.append({ .name = Layout::intern(m_twin.controlName(field)),
            .in = "panContainer",
            .x = qreal(column ? kEditsLeft : kCaptionsLeft),
            .y = qreal(column ? kTop + i * kRowPitch : kNoteTop),
            .w = qreal(column ? kEditsWidth : kNoteWidth),
            .h = kEditHeight,
            .font = kEditFont,
            .align = field == m_twin.priceField ? int(Qt::AlignRight | Qt::AlignVCenter) : 0 });
    }
    // The check box sits 20 pixels to the right of the notes edit, at x = 96 + 594 + 20 = 710.
    rows.append({ .name = Layout::intern(m_twin.controlName(m_twin.flagField)),
        .in = "panContainer",
        .x = kCaptionsLeft + kNoteWidth + 20,
        .y = kNoteTop,
        .w = 190,
        .h = kEditHeight,
        .font = { "Verdana", 10, true } });
    return rows;
}

QList<const char *> TCatalogEditor::tabOrder() const
{
    // The ten edits, then the check box.
    QList<const char *> order;
    // Follows the order of Twin::fields, with the notes last, then adds the check box.
    for (const FieldRow &row : m_twin.fields)
        order.append(Layout::intern(m_twin.controlName(row.field)));
    order.append(Layout::intern(m_twin.controlName(m_twin.flagField)));
    return order;
}

void TCatalogEditor::buildFields()
{
    const QList<FieldRow> &rows = m_twin.fields;
    // The design holds exactly ten edits: the nine of the column plus the notes.
    Q_ASSERT(rows.size() == kColumnRows + 1);
    // The edits with their behaviour; places, captions and fonts come from
    // the panel's table.
    for (int i = 0; i < rows.size(); ++i) {
        const int field = rows.at(i).field;
        const QByteArray name = m_twin.controlName(field).toLatin1();
        // Each edit names the next one as its successor. The modulo sends the notes (i = 9) back
        // to the first edit, since 10 % 10 = 0.
        const QByteArray successor = m_twin.controlName(rows.at((i + 1) % rows.size()).field).toLatin1();
        // name and successor live only for this iteration, so the pointers in row are valid just
        // during the makeEdit call.
        EditKit::EditRow row { .name = name.constData(), .successor = successor.constData() };
        row.look = EditKit::Look::HighlightWhite;
        // The price takes amounts with two decimals. The first edit gets the file-name filter only
        // when it holds a box number.
        if (field == m_twin.priceField) {
            row.filter = EditKit::Filter::Amount;
            row.amountDecimals = 2;
        } else if (i == 0 && m_twin.firstFieldIsBoxNumber) {
            row.filter = EditKit::Filter::BoxFileName;
        }
        m_edits.append(EditKit::makeEdit(panContainer, row));
    }
    txtPrezzo = edit(m_twin.priceField);
    // A new window shows the price as 0,00, as clearRecord does.
    txtPrezzo->setText(QStringLiteral("0,00"));
    // The notes are the last field, so their edit is the last one built.
    txtNote = m_edits.last();

    chkFlag = new QCheckBox(QString::fromUtf8(m_twin.flagCaption), panContainer);
    // The check box is named through the same controlName as the edits, so the panel rows and the
    // tab order can address it.
    chkFlag->setObjectName(m_twin.controlName(m_twin.flagField));
}

void TCatalogEditor::buildCommands()
{
    // The last number in each row puts the command in group 0 to 3. The navigation strip has no
    // caption or hint. The command for unavailable records takes its name and texts from the Twin
    // and also carries an icon name.
    addCommands({
        { "cmdNuovo", "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda.", 0 },
        { "cmdDuplica", "Duplica",
            "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.", 0 },
        { "cmdSalva", "Salva", "Salva la scheda corrente in archivio.", 0 },
        { "cmdTrova", "Trova", "Trova una scheda in archivio.", 1 },
        { "cmdFile", "Allega file", "Allega file alla scheda corrente.", 1 },
        { "cmdStampa", "Stampa", "Stampa la scheda corrente.", 1 },
        { kNavigationStrip, nullptr, nullptr, 2 },
        { "cmdEsporta", "Esporta", "Esporta le schede in archivio in un file di Microsoft Excel.", 3 },
        { m_twin.unavailableName, m_twin.unavailableCaption, m_twin.unavailableHint, 3, "triangolo" },
        { "cmdGuida", "Guida", "Visualizza la guida in linea.", 3 },
        { "cmdEsci", "Esci", "Esci da questa schermata.", 3 },
    });
    cmdNuovo = commandNamed("cmdNuovo");
    cmdDuplica = commandNamed("cmdDuplica");
    cmdSalva = commandNamed("cmdSalva");
    cmdTrova = commandNamed("cmdTrova");
    cmdFile = commandNamed("cmdFile");
    cmdStampa = commandNamed("cmdStampa");
    cmdEsporta = commandNamed("cmdEsporta");
    cmdNonDisponibili = commandNamed(m_twin.unavailableName);
    cmdGuida = commandNamed("cmdGuida");
    cmdEsci = commandNamed("cmdEsci");
    addHint(chkFlag, QString::fromUtf8(m_twin.flagHint));

    // The mode is converted once and captured by value; both the attachments dialog and the search
    // receive it.
    const QString mode = QLatin1String(m_twin.attachmentMode);
    connect(cmdFile, &QPushButton::clicked, this, [this, mode]() { TfrmAllegaCartella::open(this, mode); });
    // Each connection has this as its context, so it ends with the window. The lambdas read m_twin
    // when clicked.
    connect(cmdTrova, &QPushButton::clicked, this, [this, mode]() { m_twin.openSearch(this, mode); });
    connect(cmdStampa, &QPushButton::clicked, this, [this]() { m_twin.openSheet(this); });
    connect(cmdEsporta, &QPushButton::clicked, this, [this]() { m_twin.openExport(this); });
    connect(cmdNonDisponibili, &QPushButton::clicked, this, [this]() { m_twin.openUnavailable(this); });
    const HelpTopic topic = m_twin.help;
    connect(cmdGuida, &QPushButton::clicked, this, [this, topic]() { ShowHelp(this, topic); });
    WindowKit::closeOnClick(cmdEsci, this);
}

void TCatalogEditor::buildArchiveEditor()
{
    ArchiveEditor::Setup s;
    s.layout = m_twin.layout;
    s.path = m_twin.path;
    s.firstField = m_edits.first();
    // The checks run in the order appended: the Twin's mandatory fields, then the box number, then
    // whether the price fits.
    for (const Mandatory &m : std::as_const(m_twin.mandatory))
        s.checks.append(ArchiveEditor::mandatory(edit(m.field), QString::fromUtf8(m.warning)));
    // What a load or the program put into the edits is stored only when it
    // could have been typed there.
    if (m_twin.firstFieldIsBoxNumber)
        s.checks.append(ArchiveEditor::typable(m_edits.first(), BoxRecord::numberWarning()));
    // The price must fit the capacity that the record layout gives the price field.
    s.checks.append(ArchiveEditor::amountStorable(txtPrezzo, m_twin.layout->capacity(m_twin.priceField)));
    // controlName lets the archive code map each record field to its control.
    setUpArchive(s, m_twin.controlName);
}

void TCatalogEditor::clearRecord()
{
    // After the base clear, the price is set back to 0,00, so a cleared record does not show an
    // empty price.
    EditorWindow::clearRecord();
    txtPrezzo->setText(QStringLiteral("0,00"));
}

void TCatalogEditor::prepareSave()
{
    // An empty price stays empty, so its own warning names it; a price that
    // is no number stays as it is, so its refusal shows it.
    if (!EditKit::isNumber(txtPrezzo->text()))
        return;
    // Only a numeric price gets here. It is rewritten with two decimals, so 12,5 becomes its
    // two-decimal form.
    const QString price = AmountNormaliser(txtPrezzo->text(), 2, true);
    // The text is replaced only when normalising changed it.
    if (price != txtPrezzo->text())
        txtPrezzo->setText(price);
}
