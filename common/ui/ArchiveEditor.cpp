/*
 * Carries out the navigation, save, new and duplicate commands of an archive window on top of an
 * ArchiveForm, and keeps the 1-based position of the shown record in the position label. Each
 * command does its archive work inside guarded, which restores the label and reports any
 * exception. The form's after-step (afterShow, afterWrite, afterNew) then runs in a second guarded
 * call, so a failing after-step cannot undo a read or write that has already completed. Navigation
 * commands note what they showed in m_shown, and finishShow consumes it. Save checks are closures
 * built by the static factories and run in order before the archive is opened.
 */
#include "common/ui/ArchiveEditor.h"

#include "common/ArchiveFile.h"
#include "common/TextRoutines.h"
#include "common/ui/CommandGuard.h"
#include "common/ui/ControlText.h"
#include "common/ui/EditKit.h"
#include "common/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <exception>

const QString ArchiveEditor::kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString ArchiveEditor::kOverwritten
    = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString ArchiveEditor::kAppended = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
const QString ArchiveEditor::kDuplicateNeedsStoredRecord
    = QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che questa \u00E8 "
                     "stata inserita in archivio.");
const QString ArchiveEditor::kDuplicated
    = QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                     "Al termine premere Salva per inserire la scheda in archivio.");
const QString ArchiveEditor::kAmountTooLarge
    = QStringLiteral("Attenzione: il valore del campo evidenziato \u00E8 troppo grande per essere archiviato.\n\r\n\r"
                     "Per poter salvare la scheda \u00E8 necessario indicare un valore pi\u00F9 piccolo.");
const QString ArchiveEditor::kAmountNotANumber
    = QStringLiteral("Attenzione: il campo evidenziato non contiene un numero valido.\n\r\n\r"
                     "Per poter salvare la scheda \u00E8 necessario correggere il valore indicato.");
const QString ArchiveEditor::kMandatoryPrefix
    = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ");

namespace
{

// Turns a position label that ParsePosition rejects into an ArchiveAccessError, so guarded reports
// it like any archive failure and the command stops before it reads or writes a record.
qint64 parsedPosition(const QString &text)
{
    const std::optional<qint64> p = ParsePosition(text);
    if (!p)
        throw ArchiveAccessError();
    return *p;
}

} // namespace

// m_buffer is built from m_setup.layout, which works only because m_setup is declared, and so
// initialised, before m_buffer. An empty appendedMessage falls back to kAppended.
ArchiveEditor::ArchiveEditor(QWidget *window, ArchiveForm &form, Setup setup)
    : QObject(window)
    , m_window(window)
    , m_form(form)
    , m_setup(std::move(setup))
    , m_buffer(*m_setup.layout)
{
    Q_ASSERT(m_setup.layout && m_setup.path && m_setup.position);
    if (m_setup.appendedMessage.isEmpty())
        m_setup.appendedMessage = kAppended;
}

// The closure reads the control's text when the save runs, not when the check is built; a text of
// only blanks trims to empty and is refused.
ArchiveEditor::SaveCheck ArchiveEditor::mandatory(QWidget *control, const QString &warning)
{
    return [control, warning]() -> std::optional<Refusal> {
        if (!TrimText(ControlText::text(control)).isEmpty())
            return std::nullopt;
        return Refusal { MessageBoxes::Kind::Warning, warning, control };
    };
}

// A null edit always passes. A non-empty text that EditKit::isNumber rejects gets notANumber.
// Otherwise the trimmed normalised text is refused with kAmountTooLarge when it is longer than
// capacity (9 characters against a capacity of 8) or holds an "e" or "E".
std::optional<ArchiveEditor::Refusal> ArchiveEditor::amountRefusal(
    QLineEdit *edit, int capacity, const QString &notANumber)
{
    if (!edit)
        return std::nullopt;
    if (!TrimmedView(edit->text()).isEmpty() && !EditKit::isNumber(edit->text()))
        return Refusal { MessageBoxes::Kind::Warning, notANumber, edit };
    // Stored as it is: no longer than the field (a longer text would be cut)
    // and not in exponent form.
    const QString text = TrimText(EditKit::normalisedText(edit));
    if (text.size() <= capacity && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    return Refusal { MessageBoxes::Kind::Warning, kAmountTooLarge, edit };
}

// Uses the default notANumber text, kAmountNotANumber.
ArchiveEditor::SaveCheck ArchiveEditor::amountStorable(QLineEdit *edit, int capacity)
{
    return [edit, capacity]() { return amountRefusal(edit, capacity); };
}

ArchiveEditor::SaveCheck ArchiveEditor::typable(QLineEdit *edit, const QString &warning)
{
    return [edit, warning]() -> std::optional<Refusal> {
        if (EditKit::holdsTypableText(edit))
            return std::nullopt;
        return Refusal { MessageBoxes::Kind::Warning, warning, edit };
    };
}

// passes is moved into the closure and called again at each save; kind, text and focus are copied
// as given.
ArchiveEditor::SaveCheck ArchiveEditor::check(
    std::function<bool()> passes, MessageBoxes::Kind kind, const QString &text, QWidget *focus)
{
    return [passes = std::move(passes), kind, text, focus]() -> std::optional<Refusal> {
        if (passes())
            return std::nullopt;
        return Refusal { kind, text, focus };
    };
}

// Each kind shows exactly one box; the answer of a Confirmation or Question box is not read.
void ArchiveEditor::showBox(MessageBoxes::Kind kind, const QString &text, QWidget *parent)
{
    switch (kind) {
    case MessageBoxes::Kind::Warning:
        MessageBoxes::warning(text, parent);
        break;
    case MessageBoxes::Kind::Information:
        MessageBoxes::information(text, parent);
        break;
    case MessageBoxes::Kind::Error:
        MessageBoxes::error(text, parent);
        break;
    case MessageBoxes::Kind::Confirmation:
        MessageBoxes::confirmation(text, parent);
        break;
    case MessageBoxes::Kind::Question:
        MessageBoxes::question(text, parent);
        break;
    case MessageBoxes::Kind::Plain:
        MessageBoxes::plain(text, parent);
        break;
    }
}

QString ArchiveEditor::positionText() const
{
    return TrimText(m_setup.position->text());
}

void ArchiveEditor::setPosition(const QString &text)
{
    m_setup.position->setText(text);
}

// The file position after reading 0-based index is what the label then shows as the 1-based
// position: reading index 0 shows "1". The file is closed before the form loads the record, so
// loadRecord runs with the archive shut.
void ArchiveEditor::showStored(ArchiveFile &file, qint64 index)
{
    file.seek(index);
    file.read(m_buffer.bytes());
    const qint64 position = file.position();
    file.close();
    m_form.loadRecord(m_buffer);
    setPosition(QString::number(position));
    m_shown = position;
}

// m_shown is read and reset to -1 first, so a value left by one command never reaches the
// afterShow of a later one. A command that failed, or that ran without showing a record (empty
// archive, already at the end), returns ran unchanged and skips afterShow.
bool ArchiveEditor::finishShow(Command command, bool ran)
{
    const qint64 shown = m_shown;
    m_shown = -1;
    if (!ran || shown < 0)
        return ran;
    // The record and its position stay shown whatever this step does.
    return guarded(command, [this, shown]() { m_form.afterShow(shown); });
}

void ArchiveEditor::focusFirstField()
{
    if (m_setup.firstField)
        m_setup.firstField->setFocus(Qt::OtherFocusReason);
}

// On failure the label is restored and the exception is sorted by rethrowing it. An
// ArchiveAccessError of a command listed in accessFailureAsWarning gets a warning box with its own
// message. Anything else is rethrown inside RunGuarded, whose standard guard shows the error box.
// One box is shown per failure, and the result is true only when body returned normally.
bool ArchiveEditor::guarded(Command command, const std::function<void()> &body)
{
    // The position label goes back to what it showed when the command began,
    // so a failed command never leaves a position that names no record.
    const QString before = m_setup.position->text();
    std::exception_ptr failure;
    try {
        body();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    m_setup.position->setText(before);
    if (m_setup.accessFailureAsWarning.contains(command)) {
        try {
            std::rethrow_exception(failure);
        } catch (const ArchiveAccessError &e) {
            MessageBoxes::warning(e.message(), m_window);
            return false;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    RunGuarded([failure]() { std::rethrow_exception(failure); }, m_window);
    return false;
}

bool ArchiveEditor::first()
{
    // An empty archive shows its notice and counts as a completed run; m_shown stays -1, so no
    // afterShow follows.
    return finishShow(Command::First, guarded(Command::First, [this]() {
        ArchiveFile file(m_setup.path(), layout().size());
        if (file.count() == 0) {
            file.close();
            MessageBoxes::information(kEmptyArchive, m_window);
            return;
        }
        showStored(file, 0);
    }));
}

bool ArchiveEditor::last()
{
    return finishShow(Command::Last, guarded(Command::Last, [this]() {
        ArchiveFile file(m_setup.path(), layout().size());
        const qint64 n = file.count();
        if (n == 0) {
            file.close();
            MessageBoxes::information(kEmptyArchive, m_window);
            return;
        }
        // The last record sits at 0-based index n - 1, so with 5 records the label becomes "5".
        showStored(file, n - 1);
    }));
}

bool ArchiveEditor::next()
{
    return finishShow(Command::Next, guarded(Command::Next, [this]() {
        ArchiveFile file(m_setup.path(), layout().size());
        const QString text = positionText();
        // The label's 1-based position p is also the 0-based index of the following record. With
        // "3" shown and 5 records, index 3 is read and the label shows "4"; an empty label reads
        // index 0, the first record.
        const qint64 p = text.isEmpty() ? 0 : parsedPosition(text);
        const qint64 n = file.count();
        if (n == 0) {
            file.close();
            // An empty archive also empties the label, since no record can hold the position it
            // showed.
            setPosition(QString());
            MessageBoxes::information(kEmptyArchive, m_window);
            return;
        }
        if (p >= n)
            return; // the last record is shown: nothing to do
        showStored(file, p);
    }));
}

bool ArchiveEditor::previous()
{
    return finishShow(Command::Previous, guarded(Command::Previous, [this]() {
        ArchiveFile file(m_setup.path(), layout().size());
        const QString text = positionText();
        // The comparison is on the text and happens before the archive is opened, so nothing is
        // read when the first record is already shown.
        if (text == QLatin1String("1"))
            return; // the first record is shown
        if (file.count() == 0) {
            file.close();
            MessageBoxes::information(kEmptyArchive, m_window);
            return;
        }
        // From an empty position, or from record 2, this reads record 1.
        const qint64 index = text.isEmpty() ? 0 : parsedPosition(text) - 2;
        showStored(file, index);
    }));
}

bool ArchiveEditor::save()
{
    // An amount that is no number, in the edit this save leaves (a window
    // that moves the focus first, a refusal that focuses another field),
    // stays as it is shown, for its check to refuse.
    const EditKit::SaveRun running;
    if (!guarded(Command::Save, [this]() { m_form.prepareSave(); }))
        return false;
    // Each check runs inside guarded, so a check that throws ends the save with the failure box,
    // just like a failure of prepareSave, and no later check runs.
    for (const SaveCheck &check : std::as_const(m_setup.checks)) {
        std::optional<Refusal> refusal;
        if (!guarded(Command::Save, [&]() { refusal = check(); }))
            return false;
        // Only the first refusal is shown; its box comes before the focus moves.
        if (refusal) {
            showBox(refusal->kind, refusal->text, m_window);
            if (refusal->focus)
                refusal->focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }

    qint64 saved = 0;
    bool appended = false;
    const bool ok = guarded(Command::Save, [this, &saved, &appended]() {
        const QString text = positionText();
        // Read the position before touching the archive, so a position that is
        // not a number fails without opening (or creating) anything.
        const bool stored = !text.isEmpty();
        const qint64 p = stored ? parsedPosition(text) : 0;
        ArchiveFile file(m_setup.path(), layout().size());
        // The buffer is cleared before storeRecord, so a field the form does not set is written
        // from the cleared buffer and not with what the last read or save left there.
        m_buffer.clear();
        m_form.storeRecord(m_buffer);
        // A stored record at 1-based position p is written over 0-based index p - 1. An empty
        // label appends instead, and append returns the position the label then shows.
        if (stored) {
            file.seek(p - 1);
            file.write(m_buffer.bytes());
            saved = file.position();
        } else {
            saved = file.append(m_buffer.bytes());
            appended = true;
        }
        file.close();
        // The label is set inside the guarded body, so a failure before this point leaves the
        // label as it was.
        setPosition(QString::number(saved));
    });
    if (!ok)
        return false;
    // The record is written: its position stays shown whatever this step does.
    if (!guarded(Command::Save, [this, saved]() { m_form.afterWrite(saved); }))
        return false;
    MessageBoxes::information(appended ? m_setup.appendedMessage : kOverwritten, m_window);
    return true;
}

bool ArchiveEditor::newRecord()
{
    // count stays -1 when newCountsRecords is off, and afterNew then receives that -1.
    qint64 count = -1;
    if (m_setup.newCountsRecords) {
        const bool counted = guarded(Command::New, [this, &count]() {
            ArchiveFile file(m_setup.path(), layout().size());
            count = file.count();
            file.close();
        });
        // Counting comes before clearRecord, so a failed count returns with the window untouched.
        if (!counted)
            return false;
    }
    m_form.clearRecord();
    setPosition(QString());
    focusFirstField();
    // afterNew runs after the window is emptied and focused; a failure is reported but does not
    // refill the window.
    return guarded(Command::New, [this, count]() { m_form.afterNew(count); });
}

bool ArchiveEditor::duplicate()
{
    // An empty label means the shown record was never stored; the warning ends the command with
    // false and nothing on screen changes.
    if (positionText().isEmpty()) {
        MessageBoxes::warning(kDuplicateNeedsStoredRecord, m_window);
        return false;
    }
    // The archive is opened (and created when missing) before anything on
    // screen changes: a failure leaves the stored record's position and its
    // attachments in place, so a later save cannot overwrite it with a copy.
    if (m_setup.duplicate == DuplicateStep::OpensArchive) {
        const bool ok = guarded(Command::Duplicate, [this]() {
            ArchiveFile file(m_setup.path(), layout().size());
            file.close();
        });
        if (!ok)
            return false;
    }
    // A failed clearForDuplicate returns before the label is emptied, so the stored position
    // remains and a later save still overwrites that record.
    if (!guarded(Command::Duplicate, [this]() { m_form.clearForDuplicate(); }))
        return false;
    // Emptying the label makes the next save append the copy instead of overwriting the original.
    setPosition(QString());
    focusFirstField();
    MessageBoxes::information(kDuplicated, m_window);
    return true;
}

bool ArchiveEditor::run(Command command)
{
    switch (command) {
    case Command::First:
        return first();
    case Command::Previous:
        return previous();
    case Command::Next:
        return next();
    case Command::Last:
        return last();
    case Command::Save:
        return save();
    case Command::New:
        return newRecord();
    case Command::Duplicate:
        return duplicate();
    }
    // Reached only by a Command value outside the enumerators.
    return false;
}

void ArchiveEditor::connectButton(QAbstractButton *button, Command command)
{
    if (command == Command::Save)
        EditKit::setSaveCommand(button);
    // The result of run is dropped here; each command reports its own failures in its boxes.
    connect(button, &QAbstractButton::clicked, this, [this, command]() { run(command); });
}

// Reuses Command::First for finishShow, so an afterShow failure is shown as a First failure would
// be, as a warning when First is listed in accessFailureAsWarning.
void ArchiveEditor::showRecord(const RecordBuffer &record, qint64 position)
{
    m_form.loadRecord(record);
    setPosition(QString::number(position));
    m_shown = position;
    finishShow(Command::First, true);
}

// Fields with an empty name, or with no child of that name, are skipped. A check box takes the
// field's flag only when record.flag gives one, so an unreadable flag leaves the box as it is.
// Every other control receives the field's text through ControlText.
void ArchiveEditor::loadControls(
    QWidget *window, const RecordBuffer &record, const std::function<QString(int)> &controlName)
{
    const RecordLayout &layout = record.layout();
    for (int field = 0; field < layout.fieldCount(); ++field) {
        const QString name = controlName(field);
        if (name.isEmpty())
            continue;
        QWidget *control = window->findChild<QWidget *>(name);
        if (!control)
            continue;
        if (auto box = qobject_cast<QCheckBox *>(control)) {
            if (const std::optional<bool> flag = record.flag(field))
                box->setChecked(*flag);
            continue;
        }
        ControlText::setText(control, record.text(field));
    }
}

// Mirrors loadControls: a check box writes its checked state as a flag, any other control writes
// its text, and fields without a named child keep what the record already holds.
void ArchiveEditor::storeControls(
    const QWidget *window, RecordBuffer &record, const std::function<QString(int)> &controlName)
{
    const RecordLayout &layout = record.layout();
    for (int field = 0; field < layout.fieldCount(); ++field) {
        const QString name = controlName(field);
        if (name.isEmpty())
            continue;
        const QWidget *control = window->findChild<QWidget *>(name);
        if (!control)
            continue;
        if (auto box = qobject_cast<const QCheckBox *>(control))
            record.setFlag(field, box->isChecked());
        else
            record.setText(field, ControlText::text(control));
    }
}
