/*
 * Attaches shared behaviours to line edits and editable combos: a focus look, an Enter successor,
 * a key filter, a typing limit, upper-casing, a money normaliser and exit steps. Each target owns
 * one hidden Behaviour child, found again by its object name. Behaviour filters the target's key,
 * focus and geometry events, and a Guard validator checks every user change to the text against
 * the limit and the filter. On leaving an edit, the look is reset, then the normaliser, the
 * upper-casing and the window's steps run. A global counter and a property on the save button
 * decide whether the focus left for a save.
 */
#include "common/ui/EditKit.h"

#include "common/ui/TextFit.h"

#include "common/RecordLayout.h"

#include "common/TextRoutines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace EditKit
{

namespace
{

// ---------------------------------------------------------------------------
// Character sets

bool isDigit(QChar c)
{
    // Only the ASCII digits 0 to 9 count, so the decimal digits of other scripts are refused.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    // Covers the C0 controls below 0x20, DEL (0x7F) and the C1 range 0x80 to 0x9F.
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

// The code points listed in the switch are refused and every other one passes, control characters
// included; keyRefused skips control characters on its own.
bool boxNumberRefuses(char16_t u)
{
    switch (u) {
    case 0x22:
    case 0x2A:
    case 0x2F:
    case 0x3A:
    case 0x3C:
    case 0x3E:
    case 0x3F:
    case 0x5C:
    case 0xB0:
    case 0xC7:
    case 0xD1:
    case 0xE7:
    case 0xF1:
        return true;
    default:
        return false;
    }
}

// Example: 0xE9 folds to 0xC9, which lies in 0xC7..0xCF, so it is refused; 0xC3 and 0xC5 fold to
// nothing new and fall in no refused range, so they pass.
bool quoteDescriptionRefuses(char16_t u)
{
    switch (u) {
    case 0x26:
    case 0x2F:
    case 0x3C:
    case 0x3E:
    case 0x80:
    case 0xA3:
        return true;
    default:
        break;
    }
    // À Á Â Ä Ç È..Ï Ñ Ò Ó Ô Ö Ù..Ü and their lower-case forms (+0x20).
    if (u >= 0xE0 && u <= 0xFC)
        u = char16_t(u - 0x20);
    // Anything outside 0xC0..0xDC after folding is allowed, including 0xF7, which folds to 0xD7
    // and matches no case.
    if (u < 0xC0 || u > 0xDC)
        return false;
    return u <= 0xC2 || u == 0xC4 || (u >= 0xC7 && u <= 0xCF) || (u >= 0xD1 && u <= 0xD4) || u == 0xD6 || u >= 0xD9;
}

QWidget *frameOf(const QWidget *edit);

// The save commands (setSaveCommand) and the saves running now (SaveRun).
const char *const kSaveCommand = "kennoraSaveCommand";
// Counts the SaveRun objects alive now; any positive count turns every focus loss into a loss for
// a save.
int g_savesRunning = 0;

// Whether the focus that leaves an edit goes there for a save: a save is
// running, or the press of its window's save command takes the focus.
bool leftForSave(const QWidget *edit, const QWidget *now, Qt::FocusReason reason)
{
    // While a save runs, the new focus widget and the reason are not looked at.
    if (g_savesRunning > 0)
        return true;
    // A null new focus widget, an unmarked one, or one in another window never counts as a save.
    if (!now || !now->property(kSaveCommand).toBool() || now->window() != edit->window())
        return false;
    // Only a click on the save button or its shortcut counts; reaching the button with Tab does
    // not.
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

// ---------------------------------------------------------------------------
// The focus frame: yellow fill, yellow to white stroke, behind its edit.

class FocusFrameWidget : public QWidget
{
public:
    explicit FocusFrameWidget(QWidget *parent)
        : QWidget(parent)
    {
        // Mouse events pass through the frame to the widgets beneath it, and the frame never takes
        // the focus from its edit.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px antialiased stroke on pixel centres, so it stays
        // inside the widget.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient stroke(area.topLeft(), area.bottomLeft());
        stroke.setColorAt(0, QColor::fromRgba(FocusFill));
        stroke.setColorAt(1, QColor::fromRgba(0xFFFFFFFF));
        painter.setPen(QPen(QBrush(stroke), 1));
        painter.setBrush(QColor::fromRgba(FocusFill));
        painter.drawRoundedRect(area, 2, 2);
    }
};

// ---------------------------------------------------------------------------
// Typing limit and character filter for typed, pasted and dropped text.
// A change made by the user (the edit is "modified" while it is validated) may
// not make the text longer than the limit nor bring in a refused character; a
// text set by code (setText clears "modified") always passes, uncut.

class Guard : public QValidator
{
public:
    // The validator is a child of its line edit; m_previous starts from the text the edit holds at
    // construction.
    explicit Guard(QLineEdit *line)
        : QValidator(line)
        , m_line(line)
        , m_previous(line->text())
    {
        // Every text change, whether typed or set by code, becomes the baseline that the next
        // validate compares against.
        connect(line, &QLineEdit::textChanged, this, [this](const QString &text) { m_previous = text; });
    }

    int limit = 0;
    Filter filter = Filter::None;

    State validate(QString &input, int &) const override
    {
        if (!m_line->isModified())
            return Acceptable; // set by code
        // Example: with a limit of 5 and a code-set previous text of 7 characters, deleting one
        // leaves 6, which is not longer than 7 and passes; typing an eighth character is Invalid.
        if (limit > 0 && input.size() > limit && input.size() > m_previous.size())
            return Invalid;
        // No fault added (a file name part never gains a "..", whichever key
        // or paste would make it); a text set by code keeps its own.
        if (filter != Filter::None && faults(filter, input) > faults(filter, m_previous))
            return Invalid;
        return Acceptable;
    }

private:
    QLineEdit *m_line;
    QString m_previous;
};

// ---------------------------------------------------------------------------
// Everything a row declares, attached to its edit (or combo).

class Behaviour : public QObject
{
public:
    // One Behaviour per target, a child of it, so it dies with it; for a combo, the inner line
    // edit is watched too, because its keys reach that edit and not the combo.
    Behaviour(QWidget *target, QLineEdit *line)
        : QObject(target)
        , m_target(target)
        , m_line(line)
        , m_combo(qobject_cast<QComboBox *>(target))
    {
        setObjectName(QStringLiteral("kennoraEditBehaviour"));
        target->installEventFilter(this);
        if (line != target)
            line->installEventFilter(this);
        // textEdited fires only on user edits, so text set by code never triggers typing casing.
        connect(line, &QLineEdit::textEdited, this, [this] { afterTyping(); });
        // The focus may also leave while the window is inactive (a command
        // that focuses another field when a message box has just closed):
        // the edit is left when another control of its window takes it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // Acts only while the edit is entered: the new focus must lie outside the target and
            // its children but inside the same window. A held mouse button is passed as
            // MouseFocusReason, so a click on the save button counts as a save.
            if (m_inside && now && now != m_target && !m_target->isAncestorOf(now)
                && now->window() == m_target->window())
                exit(leftForSave(m_target, now,
                    QGuiApplication::mouseButtons() != Qt::NoButton ? Qt::MouseFocusReason : Qt::OtherFocusReason));
        });
    }

    // The focus-taking widget: the edit itself, or the combo.
    QWidget *m_target;
    // The edit whose text is managed, which is the combo's inner edit for a combo.
    QLineEdit *m_line;
    QComboBox *m_combo;
    Guard *m_guard = nullptr;
    std::function<QWidget *()> m_successor;
    Filter m_filter = Filter::None;
    Casing m_casing = Casing::None;
    Look m_look = Look::None;
    std::function<QString(const QString &)> m_normaliser; // the money normaliser, when the edit has one
    bool m_comboDeselect = false;
    // QPointer, so a frame deleted elsewhere reads as null.
    QPointer<QWidget> m_frame;
    // 0 means no style sheet was set by setFill; highlightFill reports this value.
    QRgb m_fill = 0;
    QList<std::function<void()>> m_exitSteps;
    bool m_inside = false; // entered and not left yet

    Guard *guard()
    {
        // Created on first use only, so an edit with no limit and no filter has no validator.
        if (!m_guard) {
            m_guard = new Guard(m_line);
            m_line->setValidator(m_guard);
        }
        return m_guard;
    }

    void setFill(QRgb fill)
    {
        // An unchanged fill leaves the style sheet as it is.
        if (m_fill == fill)
            return;
        m_fill = fill;
        m_line->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; "
                                             "padding: 1px 2px; }")
                                  .arg(QColor::fromRgba(fill).name(), QColor::fromRgba(HighlightStroke).name()));
    }

    QRgb restFill() const { return m_look == Look::HighlightWhite ? RestFillWhite : RestFill; }

    void applyLook()
    {
        // A frame stays hidden under any look other than FocusFrame.
        if (m_frame && m_look != Look::FocusFrame)
            m_frame->hide();
        switch (m_look) {
        case Look::Highlight:
        case Look::HighlightWhite:
        case Look::RestOnly:
            setFill(restFill());
            // RestOnly keeps the rest colour even while focused.
            if (m_look != Look::RestOnly && m_target->hasFocus())
                setFill(FocusFill);
            break;
        case Look::FocusFrame:
            ensureFrame();
            followEdit();
            m_frame->setVisible(m_target->hasFocus());
            // FocusFrame falls through to None so that a style sheet left by an earlier highlight
            // look is cleared and m_fill returns to 0.
            [[fallthrough]];
        case Look::None:
            if (m_fill) {
                m_fill = 0;
                m_line->setStyleSheet(QString());
            }
            break;
        }
    }

    void ensureFrame(const QString &name = QString())
    {
        if (!m_frame) {
            // The frame is a sibling of the edit under the same parent and starts hidden; enter
            // shows it.
            auto *frame = new FocusFrameWidget(m_target->parentWidget());
            frame->setObjectName(name.isEmpty() ? frameName(m_target->objectName()) : name);
            frame->hide();
            m_frame = frame;
        } else if (!name.isEmpty()) {
            // An existing frame is renamed only when a name is given, so a later ensureFrame()
            // keeps the current name.
            m_frame->setObjectName(name);
        }
    }

    void followEdit()
    {
        if (!m_frame)
            return;
        // An edit moved to another parent takes its frame along.
        if (m_frame->parentWidget() != m_target->parentWidget())
            m_frame->setParent(m_target->parentWidget());
        // Example: an edit at (10,20) of 100x22 gets a frame at (6,16) of 108x30.
        m_frame->setGeometry(m_target->geometry().adjusted(-4, -4, 4, 4));
        // Placed just behind the edit, so the edit paints over the frame's middle.
        m_frame->stackUnder(m_target);
    }

    void enter()
    {
        m_inside = true;
        if (m_comboDeselect && m_combo) {
            const QString shown = m_combo->currentText();
            // Index -1 drops the list selection and may also blank the edit text, so the shown
            // text is put back.
            m_combo->setCurrentIndex(-1);
            if (m_combo->currentText() != shown)
                m_combo->setEditText(shown);
        }
        if (m_look == Look::FocusFrame && m_frame) {
            followEdit();
            m_frame->show();
        } else if (m_look == Look::Highlight || m_look == Look::HighlightWhite) {
            setFill(FocusFill);
        }
    }

    // `forSave`: the focus goes to a save, which checks the text as it is.
    void exit(bool forSave = false)
    {
        // Cleared first, so the focusChanged handler does not act again for this leave.
        m_inside = false;
        // The look first, then the normaliser, the upper-casing, the window's own steps.
        if (m_frame)
            m_frame->hide();
        if (m_look == Look::Highlight || m_look == Look::HighlightWhite)
            setFill(restFill());
        // A text that is no number is not made into one for a save: the
        // save refuses it as the edit shows it.
        const QString text = m_line->text();
        // Example: leaving for a save with "abc" keeps "abc"; with "12" or with an empty text, the
        // normaliser runs.
        if (m_normaliser && !(forSave && !TrimmedView(text).isEmpty() && !isNumber(text))) {
            const QString normal = m_normaliser(text);
            // setText runs only when the text changes, since it clears the modified flag and the
            // undo history.
            if (normal != text)
                m_line->setText(normal);
        }
        if (m_casing == Casing::UpperExit || m_casing == Casing::UpperTypingAndExit)
            upperCase(true);
        // Copied, so a step that calls onExit while running does not change the list being walked.
        const auto steps = m_exitSteps;
        for (const auto &step : steps)
            step();
    }

    void upperCase(bool trim)
    {
        const QString text = m_line->text();
        QString upper = AsciiUpper(text);
        int cursor = m_line->cursorPosition();
        if (trim) {
            const QStringView kept = TrimmedView(upper);
            // The number of leading blanks removed, which is the distance from the start of the
            // upper-cased string to the kept view.
            const int lead = int(kept.data() - upper.constData());
            upper = kept.toString();
            // Example: "  abc" with the cursor at 4 gives "ABC" with the cursor at 2, still before
            // C; a cursor inside trailing blanks is clamped to the end.
            cursor = qBound(0, cursor - lead, int(upper.size()));
        }
        // An unchanged text is left alone, which keeps the cursor, the selection and the undo
        // history.
        if (upper == text)
            return;
        // Keep the edit's "modified" state: the typing limit reads it.
        const bool modified = m_line->isModified();
        m_line->setText(upper);
        m_line->setModified(modified);
        m_line->setCursorPosition(cursor);
    }

    void afterTyping()
    {
        if (m_casing == Casing::UpperTyping || m_casing == Casing::UpperTypingAndExit)
            upperCase(true);
        else if (m_casing == Casing::UpperTypingNoTrim)
            upperCase(false);
    }

    bool moveToSuccessor()
    {
        if (!m_successor)
            return false;
        // The successor is looked up at each press; when it finds nothing, Enter is still consumed
        // and the focus stays.
        if (QWidget *next = m_successor())
            next->setFocus(Qt::TabFocusReason); // as Tab does: an edit reached shows its text selected
        // True whenever a successor is set, even one that found no widget.
        return true;
    }

    bool keyRefused(QKeyEvent *key) const
    {
        if (m_filter == Filter::None)
            return false;
        // An empty key text, as for arrows or Home, passes these three filters.
        if (m_filter == Filter::BoxNumber || m_filter == Filter::BoxFileName || m_filter == Filter::QuoteDescription) {
            // The text of an editing key (Backspace, Escape, Ctrl+V) is a
            // control character that is never inserted: only what would be
            // typed counts; a paste is checked by the guard.
            for (QChar c : key->text())
                if (!isControl(c) && !charAllowed(m_filter, c))
                    return true;
            return false;
        }
        // Numeric and money: the editing keys, digits (and commas), and the
        // clipboard commands, whose text the guard checks.
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return false;
        default:
            break;
        }
        // Matches the platform's bindings for these standard commands, whatever keys they are on.
        if (key == QKeySequence::Paste || key == QKeySequence::Copy || key == QKeySequence::Cut
            || key == QKeySequence::SelectAll || key == QKeySequence::Undo || key == QKeySequence::Redo)
            return false;
        const QString text = key->text();
        // A key with no text, or with more than one character, is refused; Tab's text is a single
        // control character and fails charAllowed.
        if (text.size() != 1)
            return true;
        return !charAllowed(m_filter, text.at(0));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // The keypad flag is ignored, so the keypad Enter counts as a plain Enter.
            const auto mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                if (moveToSuccessor())
                    return true;
                // Without a successor, the edit gets the Enter as usual.
                return false;
            }
            if (keyRefused(key))
                return true;
            return false;
        }
        case QEvent::KeyRelease:
            if (m_casing == Casing::UpperKeyUp)
                upperCase(true);
            else if (m_casing == Casing::UpperKeyUpNoTrim)
                upperCase(false);
            return false;
        case QEvent::FocusIn:
            // Focus events from a combo's inner edit are ignored; only the target's own count.
            if (watched == m_target)
                enter();
            return false;
        case QEvent::FocusOut: {
            if (watched != m_target)
                return false;
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // A context menu or another window does not leave the field.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                return false;
            // Nor does a window that is closing or being destroyed. An edit
            // that a page, tab or panel hid is left like any other.
            if (!m_target->window()->isVisible()) {
                // Marks the edit as left without running the exit steps.
                m_inside = false;
                return false;
            }
            const auto *now = QApplication::focusWidget();
            // A focus widget that is still the target never counts as a save.
            exit(now != m_target && leftForSave(m_target, now, reason));
            return false;
        }
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            // Keeps the frame on the edit's geometry and behind it after any move, resize,
            // reparent or restacking.
            if (watched == m_target && m_frame)
                followEdit();
            return false;
        case QEvent::Hide:
            if (watched == m_target && m_frame)
                m_frame->hide();
            return false;
        default:
            return false;
        }
    }
};

Behaviour *behaviourOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    // Only looks; it never creates a Behaviour, so readers return their defaults for a plain edit.
    return widget->findChild<Behaviour *>(QStringLiteral("kennoraEditBehaviour"), Qt::FindDirectChildrenOnly);
}

// The edit or combo that carries the behaviours of `widget`.
QWidget *targetOf(QWidget *widget)
{
    // A combo's own line edit maps to the combo, so settings made through either land on one
    // Behaviour.
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        auto *combo = qobject_cast<QComboBox *>(line->parentWidget());
        if (combo && combo->lineEdit() == line)
            return combo;
    }
    return widget;
}

Behaviour *behaviour(QWidget *widget)
{
    QWidget *target = targetOf(widget);
    if (!target)
        return nullptr;
    if (Behaviour *b = behaviourOf(target))
        return b;
    QLineEdit *line = qobject_cast<QLineEdit *>(target);
    if (auto *combo = qobject_cast<QComboBox *>(target)) {
        // A combo has to be editable to have a line edit to manage.
        if (!combo->isEditable())
            combo->setEditable(true);
        line = combo->lineEdit();
    }
    // A widget that is neither a line edit nor a combo gets no Behaviour, and every setter then
    // does nothing.
    if (!line)
        return nullptr;
    return new Behaviour(target, line);
}

QWidget *frameOf(const QWidget *edit)
{
    const Behaviour *b = behaviourOf(edit);
    return b ? b->m_frame.data() : nullptr;
}

// AmountNormaliser with `decimals` (0: no normaliser).
std::function<QString(const QString &)> moneyNormaliser(int decimals, bool emptyStaysEmpty)
{
    // An empty function removes any normaliser the edit had.
    if (decimals <= 0)
        return nullptr;
    return
        [decimals, emptyStaysEmpty](const QString &text) { return AmountNormaliser(text, decimals, emptyStaysEmpty); };
}

void applyRow(QWidget *target, const EditRow &row)
{
    // The name is set first: ensureFrame derives the frame name from it.
    target->setObjectName(QString::fromLatin1(row.name));
    Behaviour *b = behaviour(target);
    if (!b)
        return;
    setTypingLimit(target, row.maxLength);
    if (row.successor)
        setSuccessor(target, QString::fromLatin1(row.successor));
    setFilter(target, row.filter);
    b->m_casing = row.casing;
    // Each apply replaces the normaliser; zero decimals clears it.
    b->m_normaliser = moneyNormaliser(row.amountDecimals, row.amountEmptyStays);
    if (row.look == Look::FocusFrame)
        b->ensureFrame(row.frame ? QString::fromLatin1(row.frame) : QString());
    // The look is stored only after ensureFrame, so that applyLook finds the frame already named.
    b->m_look = row.look;
    b->applyLook();
}

} // namespace

QWidget *makeFocusFrame(QWidget *parent)
{
    // A bare frame with no Behaviour: the caller places, shows and hides it.
    return new FocusFrameWidget(parent);
}

// ---------------------------------------------------------------------------

bool charAllowed(Filter filter, QChar c)
{
    const char16_t u = c.unicode();
    switch (filter) {
    case Filter::None:
        return true;
    case Filter::Numeric:
        return isDigit(c);
    case Filter::Amount:
        return isDigit(c) || u == u',';
    case Filter::BoxNumber:
        return !boxNumberRefuses(u);
    case Filter::BoxFileName:
        return !BoxNumberCharRefused(c);
    case Filter::QuoteDescription:
        return !quoteDescriptionRefuses(u);
    }
    // Reached only by a value outside the listed enumerators.
    return true;
}

qsizetype faults(Filter filter, QStringView text)
{
    if (filter == Filter::BoxFileName)
        return BoxNumberFaults(text);
    // Example: Numeric on "12a4" gives 1 fault.
    return std::count_if(text.begin(), text.end(), [filter](QChar c) { return !charAllowed(filter, c); });
}

bool isNumber(QStringView text)
{
    const QStringView trimmed = TrimmedView(text);
    const bool digit = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return isDigit(c); });
    // Example: "12,5" passes; "," has no digit; "1.5" holds a refused point.
    return digit && faults(Filter::Amount, trimmed) == 0 && ParseNumber(trimmed).has_value();
}

bool holdsTypableText(const QLineEdit *edit)
{
    // A null edit counts as typable, and so does any edit whose filter is None.
    return !edit || faults(filter(edit), TrimmedView(edit->text())) == 0;
}

QString frameName(const QString &editName)
{
    qsizetype i = 0;
    while (i < editName.size() && editName.at(i).isLower())
        ++i;
    // Skips the leading lower-case letters: "txtNome" gives "effNome", "Campo" gives "effCampo",
    // "nome" gives "eff".
    return QStringLiteral("eff") + editName.mid(i);
}

QLineEdit *makeEdit(QWidget *parent, const EditRow &row)
{
    auto *edit = new QLineEdit(parent);
    apply(edit, row);
    return edit;
}

QList<QLineEdit *> makeEdits(QWidget *parent, const QList<EditRow> &rows)
{
    QList<QLineEdit *> edits;
    edits.reserve(rows.size());
    // Edits come out in the order of their rows.
    for (const EditRow &row : rows)
        edits.append(makeEdit(parent, row));
    return edits;
}

void apply(QLineEdit *edit, const EditRow &row)
{
    if (edit)
        applyRow(edit, row);
}

void applyCombo(QComboBox *combo, const EditRow &row)
{
    if (!combo)
        return;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    EditRow comboRow = row;
    // Highlight, HighlightWhite and RestOnly fall back to None on combos.
    if (comboRow.look != Look::None && comboRow.look != Look::FocusFrame)
        comboRow.look = Look::None;
    applyRow(combo, comboRow);
    // Set after applyRow, because applyRow creates the Behaviour.
    if (Behaviour *b = behaviourOf(combo))
        b->m_comboDeselect = true;
}

void setTypingLimit(QWidget *edit, int limit)
{
    if (Behaviour *b = behaviour(edit))
        b->guard()->limit = qMax(0, limit);
    // A narrow field (numbers, dates, codes) always shows what it holds whole.
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && limit > 0 && limit <= kNarrowFieldLimit)
        TextFit::keepWhole(line);
}

void setTypingLimits(QWidget *window, const RecordLayout &layout, const std::function<QString(int)> &controlName)
{
    for (int field = 0; field < layout.fieldCount(); ++field) {
        const QString name = controlName(field);
        // A field without a control name is skipped; a name that matches no edit or combo is
        // skipped too.
        if (name.isEmpty())
            continue;
        QWidget *control = window->findChild<QWidget *>(name);
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control))
            setTypingLimit(control, layout.capacity(field));
    }
}

int typingLimit(const QWidget *edit)
{
    const Behaviour *b = behaviourOf(targetOf(const_cast<QWidget *>(edit)));
    // 0 when the edit has no Behaviour or never got a Guard.
    return b && b->m_guard ? b->m_guard->limit : 0;
}

void setSuccessor(QWidget *edit, const QString &successorName)
{
    Behaviour *b = behaviour(edit);
    if (!b)
        return;
    if (successorName.isEmpty()) {
        b->m_successor = nullptr;
        return;
    }
    // The QPointer makes the closure return null once the edit is destroyed; the name is searched
    // anew at each Enter, across the whole window.
    QPointer<QWidget> self = b->m_target;
    b->m_successor = [self, successorName]() -> QWidget * {
        return self ? self->window()->findChild<QWidget *>(successorName) : nullptr;
    };
}

void setSuccessor(QWidget *edit, std::function<QWidget *()> chooseSuccessor)
{
    if (Behaviour *b = behaviour(edit))
        b->m_successor = std::move(chooseSuccessor);
}

void setFilter(QWidget *edit, Filter filter)
{
    Behaviour *b = behaviour(edit);
    if (!b)
        return;
    b->m_filter = filter;
    // Creates the Guard even for Filter::None, so pasted and dropped text follows the same filter
    // as typed keys.
    b->guard()->filter = filter;
    // A field of digits (a number, an amount) shows every text it takes whole.
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && (filter == Filter::Numeric || filter == Filter::Amount))
        TextFit::keepWhole(line);
}

Filter filter(const QWidget *edit)
{
    const Behaviour *b = behaviourOf(targetOf(const_cast<QWidget *>(edit)));
    return b ? b->m_filter : Filter::None;
}

void setCasing(QLineEdit *edit, Casing casing)
{
    if (Behaviour *b = behaviour(edit))
        b->m_casing = casing;
}

void setLook(QLineEdit *edit, Look look)
{
    if (Behaviour *b = behaviour(edit)) {
        b->m_look = look;
        // The look takes effect at once, including a frame shown or a fill set for an edit that
        // already has the focus.
        b->applyLook();
    }
}

void setAmountNormaliser(QLineEdit *edit, int decimals, bool emptyStaysEmpty)
{
    setAmountNormaliser(edit, moneyNormaliser(decimals, emptyStaysEmpty));
}

void setAmountNormaliser(QLineEdit *edit, std::function<QString(const QString &)> normalise)
{
    if (Behaviour *b = behaviour(edit))
        b->m_normaliser = std::move(normalise);
}

QString normalisedText(const QLineEdit *edit)
{
    if (!edit)
        return QString();
    const Behaviour *b = behaviourOf(targetOf(const_cast<QLineEdit *>(edit)));
    if (!b || !b->m_normaliser)
        return edit->text();
    // Gives the normalised text without changing the edit, and without the exception made for
    // saves.
    return b->m_normaliser(edit->text());
}

void setSaveCommand(QWidget *command)
{
    if (command)
        command->setProperty(kSaveCommand, true);
}

SaveRun::SaveRun()
{
    // Nested SaveRun objects add up, so the count stays positive until the outermost one ends.
    ++g_savesRunning;
}

SaveRun::~SaveRun()
{
    --g_savesRunning;
}

void onExit(QLineEdit *edit, std::function<void()> step)
{
    // An empty step is ignored; steps run in the order they were added.
    if (Behaviour *b = behaviour(edit); b && step)
        b->m_exitSteps.append(std::move(step));
}

QWidget *focusFrame(const QLineEdit *edit)
{
    return frameOf(targetOf(const_cast<QLineEdit *>(edit)));
}

QRgb highlightFill(const QLineEdit *edit)
{
    const Behaviour *b = behaviourOf(targetOf(const_cast<QLineEdit *>(edit)));
    // 0 for an edit without Behaviour or with the FocusFrame or None look.
    return b ? b->m_fill : 0;
}

} // namespace EditKit
