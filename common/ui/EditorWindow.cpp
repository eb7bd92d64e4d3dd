/*
 * Builds the common window of the archive editors: a fixed-size panel centred on a vertical
 * gradient, a hint band near its bottom, command buttons laid out as a column or a bar, a
 * navigation strip with a position label, and six hidden attachment labels. Each kit control is
 * recorded as a Layout row through addKitRow, which also places it at once. applyPanel later
 * merges these rows with the window's own rows into one table, with the panel row first. Each new
 * hint sentence refits the band's font. setUpArchive creates the ArchiveEditor and wires buttons
 * found by name, so it must follow addCommands and precede finishWindow, whose clearWindow needs
 * m_editor.
 */
#include "common/ui/EditorWindow.h"

#include "common/ui/Style.h"

#include "common/ui/Art.h"
#include "common/ui/ControlText.h"
#include "common/ui/EditKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace
{

constexpr int kMargin = EditorWindow::kMargin; // panel edge to the hint line and the navigation strip
// Rows refer to the panel by this name, so it must match the object name given to panContainer in
// the constructor.
constexpr const char *kPanel = "panContainer";
constexpr int kStripHeight = 38; // the hint line's band
// Distance from the panel's bottom edge to the top of the hint band and of a column layout's
// navigation strip.
constexpr int kStripFromBottom = 50;
constexpr int kArrowWidth = 36;
constexpr int kArrowPitch = 40;
constexpr int kPositionWidth = 102;
constexpr int kPositionPitch = 110;
// Four arrows at 40 each plus the position label's 110, so 270 units from the first arrow to the
// strip's end.
constexpr int kNavigationWidth = 4 * kArrowPitch + kPositionPitch;
constexpr int kColumnPitch = 40;
constexpr int kGroupGap = 12;
constexpr int kBarSpacing = 4;
constexpr int kHintPadding = 10; // the band's left padding (style sheet), kept free on the right too
constexpr qreal kHintPointSize = 12;
constexpr qreal kCommandPointSize = 11;
constexpr qreal kHintSmallestPointSize = 8;
constexpr int kCommandPicture = 20; // a command's picture left of its caption

// Built once, at namespace scope, and shared by every command button.
const QString kCommandStyle = Style::sheet(
    QStringLiteral("QPushButton { color: white; font-weight: bold; border: 1px solid @CommandEdge; border-radius: 5px;"
                   " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @CommandTop, stop:1 @CommandBottom); }"
                   "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @CommandHoverTop, "
                   "stop:1 @CommandHoverBottom); }"
                   "QPushButton:pressed { background: @CommandPressed; }"
                   "QPushButton:focus { border: 2px solid @FocusGold; }"
                   "QPushButton:disabled { color: @CommandDisabledText; border-color: @CommandDisabledEdge;"
                   " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @CommandDisabledTop, stop:1 "
                   "@CommandDisabledBottom); }"));

// The nominal caption font; in a bar layout addCommands may give the buttons a smaller pixel size
// of it.
QFont commandFont()
{
    return Style::shellFont(kCommandPointSize, true);
}

} // namespace

QString EditorWindow::smallButtonStyle()
{
    return Style::sheet(
        QStringLiteral("QPushButton { border: 1px solid transparent; border-radius: 4px; background: transparent; }"
                       "QPushButton:hover { border-color: @SmallButtonHoverEdge; background: @PaleButtonHover; }"
                       "QPushButton:focus { border-color: @FocusGold; }"));
}

EditorWindow::EditorWindow(const Chrome &chrome, QWidget *parent)
    : WindowKit::MainWindowBase(chrome.caption, parent)
    , m_chrome(chrome)
{
    setObjectName(chrome.objectName);
    setMinimumSize(chrome.panel);

    panContainer = new QFrame(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setFixedSize(chrome.panel);
    panContainer->setStyleSheet(Style::sheet(QStringLiteral(
        "#panContainer { background: @PanelFill; border: 1px solid @PanelEdge; border-radius: 10px; }"
        "QLabel { color: @TextInk; }"
        "QFrame[section=\"true\"] { background: white; border: 1px solid @SectionEdge; border-radius: 8px; }")));

    // The hint line: at the bottom, left of the navigation strip in a column
    // layout, across the panel in a bar layout.
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), panContainer);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(Style::shellFont(kHintPointSize));
    panInfo->setStyleSheet(QStringLiteral("QLabel { color: white; background: %2; border-radius: 5px;"
                                          " padding-left: %1px; }")
                               .arg(kHintPadding)
                               .arg(Style::css(Style::HintBandColour)));
    // Example: a panel 600 high puts the band's top at 550.
    const int stripTop = chrome.panel.height() - kStripFromBottom;
    // In a column the band stops a margin short of the navigation strip; in a bar it spans the
    // panel. Example: a 900-wide column panel gives 900 - 8 - 270 - 8 = 614, so m_bandWidth is
    // 606.
    const int bandRight = chrome.layout == CommandLayout::Column
        ? chrome.panel.width() - kMargin - kNavigationWidth - kMargin
        : chrome.panel.width() - kMargin;
    m_bandWidth = bandRight - kMargin;
    // This must stay the first kit row, since applyPanel takes m_kitRows.first() as the panel. It
    // has no `in`, so addKitRow does not place it; placePanel centres it.
    addKitRow({ .name = kPanel,
        .x = Layout::Centre,
        .y = Layout::Centre,
        .w = qreal(chrome.panel.width()),
        .h = qreal(chrome.panel.height()) });
    addKitRow({ .name = "panInfo",
        .in = kPanel,
        .x = kMargin,
        .y = qreal(stripTop),
        .w = qreal(m_bandWidth),
        .h = kStripHeight });
    // Must exist before any addHint call, since addHint forwards every control to it.
    m_hints = new WindowKit::HintLine(panInfo);

    lblPosizione = new QLabel(panContainer);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(Style::verdana(12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setStyleSheet(Style::sheet(QStringLiteral(
        "QLabel { color: @TextInk; background: white; border: 1px solid @PanelEdge; border-radius: 4px; }")));
    lblPosizione->hide(); // shown where addCommands places the strip

    // The record's attachment slots.
    lblFile01 = WindowKit::hiddenLabel(panContainer, "lblFile01");
    lblFile02 = WindowKit::hiddenLabel(panContainer, "lblFile02");
    lblFile03 = WindowKit::hiddenLabel(panContainer, "lblFile03");
    lblDesc01 = WindowKit::hiddenLabel(panContainer, "lblDesc01");
    lblDesc02 = WindowKit::hiddenLabel(panContainer, "lblDesc02");
    lblDesc03 = WindowKit::hiddenLabel(panContainer, "lblDesc03");
}

// Works in two passes: it creates every button first, then lays them out from the same index, so
// buttons stays index-aligned with commands.
QList<QPushButton *> EditorWindow::addCommands(const QList<Command> &commands)
{
    QList<QPushButton *> buttons;
    const bool column = m_chrome.layout == CommandLayout::Column;
    for (const Command &def : commands) {
        if (QLatin1String(def.name) == QLatin1String(kNavigationStrip)) {
            Q_ASSERT_X(!column, "EditorWindow", "a column places the navigation strip itself");
            // The placeholder keeps buttons.at(i) matching commands.at(i) for the layout passes; a
            // bar removes it before returning.
            buttons.append(nullptr);
            continue;
        }
        auto *button = new QPushButton(QString::fromUtf8(def.caption), panContainer);
        button->setObjectName(QLatin1String(def.name));
        button->setFont(commandFont());
        button->setStyleSheet(kCommandStyle);
        WindowKit::pictureCommand(button);
        if (def.picture) {
            const QSize side(kCommandPicture, kCommandPicture);
            button->setIcon(QIcon(Art::pixmap(QLatin1String(def.picture), side)));
            button->setIconSize(side);
        }
        // Each new sentence may shrink the hint band's font (fitHintFont).
        if (def.hint)
            addHint(button, QString::fromUtf8(def.hint));
        buttons.append(button);
    }

    // Each row is 40 below the previous, plus 12 where the group changes. Example: origin y 20
    // with groups 0, 0, 1 gives y 20, 60 and 112.
    if (column) {
        QPoint at = m_chrome.commandOrigin;
        for (int i = 0; i < commands.size(); ++i) {
            if (i > 0 && commands.at(i).group != commands.at(i - 1).group)
                at.ry() += kGroupGap;
            addKitRow({ .name = commands.at(i).name,
                .in = kPanel,
                .x = qreal(at.x()),
                .y = qreal(at.y()),
                .w = qreal(kColumnButton.width()),
                .h = qreal(kColumnButton.height()) });
            at.ry() += kColumnPitch;
        }
        // The strip ends at the panel's right margin, 2 below the band's top. Example: a 900 by
        // 600 panel puts it at x 622, y 552, 8 right of a band ending at 614.
        buildNavigation(
            QPoint(m_chrome.panel.width() - kMargin - kNavigationWidth, m_chrome.panel.height() - kStripFromBottom + 2),
            34);
        return buttons;
    }

    // A bar: each button as wide as its caption; when the bar would not fit
    // the panel, the captions take a smaller size until it does.
    const int room = m_chrome.panel.width() - m_chrome.commandOrigin.x() - kMargin;
    // The strip's width without the gap after its last arrow: 270 - 4 = 266.
    const int navigation = kNavigationWidth - (kArrowPitch - kArrowWidth);
    QFont font = commandFont();
    QList<int> widths;
    // Tries sizes from 11 down to 8 in half points. If none fits, the loop leaves the font and
    // widths at 8 points, the last size tried.
    for (qreal size = kCommandPointSize; size >= kHintSmallestPointSize; size -= 0.5) {
        font.setPixelSize(Style::pixelsForPoints(size));
        const QFontMetrics metrics(font);
        widths.clear();
        int total = 0;
        for (int i = 0; i < commands.size(); ++i) {
            if (i > 0)
                total += commands.at(i).group != commands.at(i - 1).group ? kGroupGap : kBarSpacing;
            const QPushButton *button = buttons.at(i);
            // A button with a picture needs 26 more: the 20-unit picture plus 6 between it and the
            // caption.
            const int picture = button && !button->icon().isNull() ? kCommandPicture + 6 : 0;
            // Caption advance plus 16 for padding. Example: a 60-pixel caption with a picture
            // gives 102.
            const int width = button ? metrics.horizontalAdvance(button->text()) + 16 + picture : navigation;
            widths.append(width);
            total += width;
        }
        // Breaking here keeps the font and widths of the first size whose total fits.
        if (total <= room)
            break;
    }
    // The second pass places each button at the widths and gaps of the size chosen, with the same
    // group and spacing rule as the measuring pass.
    QPoint at = m_chrome.commandOrigin;
    for (int i = 0; i < commands.size(); ++i) {
        if (i > 0)
            at.rx() += commands.at(i).group != commands.at(i - 1).group ? kGroupGap : kBarSpacing;
        if (QPushButton *button = buttons.at(i)) {
            button->setFont(font);
            addKitRow({ .name = commands.at(i).name,
                .in = kPanel,
                .x = qreal(at.x()),
                .y = qreal(at.y()),
                .w = qreal(widths.at(i)),
                .h = kBarButtonHeight });
        } else {
            // The strip takes the slot reserved for it, at the bar's height.
            buildNavigation(at, kBarButtonHeight);
        }
        at.rx() += widths.at(i);
    }
    // Drops the placeholder of the navigation strip, so the caller gets only real buttons.
    buttons.removeAll(nullptr);
    return buttons;
}

// Places four arrows 36 wide every 40 units, with the position label after the second. Example
// from x 622: arrows at 622 and 662, label at 702, arrows at 812 and 852.
void EditorWindow::buildNavigation(QPoint at, int height)
{
    struct NavDef {
        const char *name;
        const char *picture;
        const char *hint;
    };
    const NavDef defs[] = {
        { "cmdPrimo", "primo", "Visualizza la prima scheda in archivio." },
        { "cmdIndietro", "indietro", "Visualizza la scheda precedente in archivio." },
        { "cmdAvanti", "avanti", "Visualizza la scheda successiva in archivio." },
        { "cmdUltimo", "ultimo", "Visualizza l'ultima scheda in archivio." },
    };
    int x = at.x();
    for (int i = 0; i < 4; ++i) {
        const NavDef &def = defs[i];
        // The navigation arrows: a blue triangle, with a bar for first and last.
        addSmallButton(panContainer, def.name, def.picture, QString::fromUtf8(def.hint), 20);
        addKitRow({ .name = def.name,
            .in = kPanel,
            .x = qreal(x),
            .y = qreal(at.y()),
            .w = kArrowWidth,
            .h = qreal(height) });
        x += kArrowPitch;
        if (i == 1) {
            addKitRow({ .name = "lblPosizione",
                .in = kPanel,
                .x = qreal(x),
                .y = qreal(at.y() + 1),
                .w = kPositionWidth,
                .h = qreal(height - 2) });
            lblPosizione->show();
            x += kPositionPitch;
        }
    }
    // addSmallButton made the arrows direct children of panContainer, where command searches, so
    // these assertions hold.
    cmdPrimo = commandNamed("cmdPrimo");
    cmdIndietro = commandNamed("cmdIndietro");
    cmdAvanti = commandNamed("cmdAvanti");
    cmdUltimo = commandNamed("cmdUltimo");
}

// Rows are also kept for applyPanel, which lays them out again with the window's own rows.
void EditorWindow::addKitRow(const Layout::Item &row)
{
    m_kitRows.append(row);
    // Placed at once, so that a window that does not apply its table yet
    // finds the kit's controls in their places.
    if (row.in)
        if (QWidget *control = Layout::find(this, row))
            control->setGeometry(Layout::rect(row.x, row.y, row.w, row.h));
}

QPushButton *EditorWindow::addSmallButton(
    QWidget *parent, const char *name, const char *picture, const QString &hint, int pictureSide)
{
    const QSize side(pictureSide, pictureSide);
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(Art::pixmap(QLatin1String(picture), side)));
    button->setIconSize(side);
    button->setStyleSheet(smallButtonStyle());
    WindowKit::pictureCommand(button);
    addHint(button, hint);
    return button;
}

QList<Layout::Item> EditorWindow::captionedField(const char *control, const char *caption, const QString &text,
    const char *in, qreal x, qreal y, qreal width, Layout::Font font, int align)
{
    // A null `in` means the panel itself.
    const char *parent = in ? in : kPanel;
    return {
        { .name = caption,
            .in = parent,
            .x = x,
            .y = y,
            .w = width,
            .h = kCaptionHeight,
            .kind = Layout::Kind::Text,
            .font = kCaptionFont,
            .text = text },
        { .name = control,
            .in = parent,
            .x = x,
            .y = y + kCaptionHeight + kCaptionGap,
            .w = width,
            .h = kEditHeight,
            .font = font,
            .align = align },
    };
}

Layout::Item EditorWindow::besideRow(const char *name, const Layout::Item &beside, qreal width, qreal gap)
{
    // Same parent, top and height as `beside`. Example: beside at x 10 and 200 wide gives x 215
    // with the default gap 5.
    return { .name = name, .in = beside.in, .x = beside.x + beside.w + gap, .y = beside.y, .w = width, .h = beside.h };
}

void EditorWindow::applyPanel(const QList<Layout::Item> &rows, const QList<const char *> &tabOrder)
{
    Layout::Table table;
    table.name = objectName() + QStringLiteral(" panel");
    // The panel first (the window's rows lie in it), the kit's controls last.
    table.items << m_kitRows.first() << rows << m_kitRows.mid(1);
    table.tabOrder = tabOrder;
    Layout::apply(this, table);
    // Re-centres the panel in the window's current size once the table has been applied.
    placePanel();
    // The background rectangles and pictures empty the hint line.
    for (const Layout::Item &row : std::as_const(table.items))
        if (row.kind == Layout::Kind::Shape || row.kind == Layout::Kind::Picture)
            addHintBackground(Layout::find(this, row));
}

QPushButton *EditorWindow::command(const QString &name) const
{
    // Searches only direct children of the panel, so a button inside a nested frame is not found.
    return panContainer->findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly);
}

QPushButton *EditorWindow::commandNamed(const char *name) const
{
    QPushButton *button = command(QLatin1String(name));
    // Q_ASSERT checks only in debug builds; elsewhere a missing name returns nullptr.
    Q_ASSERT_X(button, "EditorWindow::commandNamed", name);
    return button;
}

void EditorWindow::addHint(QWidget *control, const QString &sentence)
{
    m_hints->addCommand(control, sentence);
    // A sentence already fitted (the same hint on many controls) changes nothing.
    const bool fitted = m_sentences.contains(sentence);
    // Duplicates are still appended, so hintSentences can list one sentence more than once.
    m_sentences.append(sentence);
    if (!fitted)
        fitHintFont();
}

void EditorWindow::addHintBackground(QWidget *background)
{
    m_hints->addBackground(background);
}

void EditorWindow::fitHintFont()
{
    // The band keeps its nominal size unless a sentence would be cut; then the
    // whole band takes the largest size at which every sentence fits.
    const int room = Layout::px(m_bandWidth) - 2 * kHintPadding;
    QFont font = panInfo->font();
    // Each call restarts from 12 points, so the result is the largest size, in half-point steps,
    // at which every sentence fits, or 8 points when none does.
    for (qreal size = kHintPointSize; size >= kHintSmallestPointSize; size -= 0.5) {
        font.setPixelSize(Style::pixelsForPoints(size));
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const QString &sentence : std::as_const(m_sentences))
            fits = fits && metrics.horizontalAdvance(sentence) <= room;
        if (fits)
            break;
    }
    panInfo->setFont(font);
}

ArchiveEditor *EditorWindow::setUpArchive(ArchiveEditor::Setup setup, std::function<QString(int)> controlName)
{
    // Only one editor per window; a second call is an assertion failure.
    Q_ASSERT(!m_editor && setup.layout && controlName);
    m_controlName = std::move(controlName);
    // The editor always shows its position in the strip's label, whatever the setup carried.
    setup.position = lblPosizione;
    // Uses the layout before setup is moved into the editor.
    EditKit::setTypingLimits(this, *setup.layout, m_controlName);
    m_editor = new ArchiveEditor(this, *this, std::move(setup));

    using C = ArchiveEditor::Command;
    const std::pair<const char *, C> wiring[] = {
        { "cmdPrimo", C::First },
        { "cmdIndietro", C::Previous },
        { "cmdAvanti", C::Next },
        { "cmdUltimo", C::Last },
        { "cmdSalva", C::Save },
        { "cmdNuovo", C::New },
        { "cmdDuplica", C::Duplicate },
    };
    // A button the window did not create is skipped, so a window may leave out any of these
    // commands.
    for (const auto &[name, cmd] : wiring)
        if (QPushButton *button = command(QLatin1String(name)))
            m_editor->connectButton(button, cmd);
    return m_editor;
}

// Must follow setUpArchive: clearWindow calls through m_editor.
void EditorWindow::finishWindow()
{
    addHintBackground(this);
    addHintBackground(panContainer);
    WindowKit::prepareButtons(this);
    clearWindow();
}

void EditorWindow::showRecord(const RecordBuffer &record, qint64 position)
{
    m_editor->showRecord(record, position);
}

void EditorWindow::clearWindow()
{
    m_editor->newRecord();
}

void EditorWindow::loadRecord(const RecordBuffer &record)
{
    ArchiveEditor::loadControls(this, record, m_controlName);
}

void EditorWindow::storeRecord(RecordBuffer &record)
{
    ArchiveEditor::storeControls(this, record, m_controlName);
}

void EditorWindow::clearRecord()
{
    // Walks every field of the record layout by index; a field whose control name is empty has no
    // control and is skipped.
    const RecordLayout &layout = recordLayout();
    for (int field = 0; field < layout.fieldCount(); ++field) {
        const QString name = m_controlName(field);
        if (name.isEmpty())
            continue;
        // Searches the whole window recursively, unlike command, which looks only among the
        // panel's direct children.
        QWidget *control = findChild<QWidget *>(name);
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setChecked(false);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // Index -1 leaves no item selected; clearing the edit text also empties an editable
            // combo's typed text.
            combo->setCurrentIndex(-1);
            combo->clearEditText();
        } else {
            ControlText::setText(control, QString());
        }
    }
}

RecordBuffer EditorWindow::currentRecord() const
{
    RecordBuffer record(recordLayout());
    // Cleared first, so fields with no control hold cleared values rather than whatever the new
    // buffer held.
    record.clear();
    ArchiveEditor::storeControls(this, record, m_controlName);
    return record;
}

void EditorWindow::clearForDuplicate()
{
    // Only the attachment labels are emptied; the record's controls keep their values for the
    // duplicate.
    for (QLabel *label : { lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03 })
        label->clear();
}

void EditorWindow::shown()
{
    clearWindow();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    WindowKit::MainWindowBase::showEvent(event);
    // Centred again on each show, since the window's size may have changed while it was hidden.
    placePanel();
    // Every opening starts anew (not a restore from the task bar).
    if (!event->spontaneous())
        shown();
}

void EditorWindow::resizeEvent(QResizeEvent *event)
{
    WindowKit::MainWindowBase::resizeEvent(event);
    placePanel();
}

void EditorWindow::placePanel()
{
    // qMax pins the panel to the top-left corner when the window is smaller. Example: a window 800
    // wide and a panel 900 wide give x 0, not -50.
    panContainer->move(
        qMax(0, (width() - panContainer->width()) / 2), qMax(0, (height() - panContainer->height()) / 2));
}

void EditorWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Runs top to bottom over the window's full height, from the chrome's colour to white; the
    // whole rectangle is filled whatever region the event asks for.
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor::fromRgba(m_chrome.gradientTop));
    fill.setColorAt(1, Qt::white);
    p.fillRect(rect(), fill);
}
