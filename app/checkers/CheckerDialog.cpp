/*
 * Shows a fixed-size dialog with one instruction, one edit and two buttons, and passes the edit's
 * text to a verdict callback when btnControlla is clicked. dialogTable sizes and places the four
 * widgets by object name, so the constructor names each widget before Layout::apply runs. A Retry
 * verdict warns and keeps the dialog open; Wrong and Valid show their message and then accept the
 * dialog; btnChiudi closes it.
 */
#include "app/checkers/CheckerDialog.h"

#include "common/ui/Layout.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/Style.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

const Layout::Font kInstructionFont { "Arial", 12 };
const Layout::Font kInputFont { "Courier New", 20, true };

// The instruction on its one line, the edit under it, and the two commands at
// the right under the edit. The dialog is as wide as the wider of the
// instruction and an edit wide enough for the longest text it takes.
Layout::Table dialogTable(const QString &instruction, const EditKit::EditRow &inputRow)
{
    using namespace Layout;
    const QFontMetrics metrics(Style::font(QString::fromLatin1(kInputFont.family), kInputFont.points, true));
    const QFontMetrics instructionMetrics(
        Style::font(QString::fromLatin1(kInstructionFont.family), kInstructionFont.points, kInstructionFont.bold));
    // The edit is wide enough for maxLength + 2 'W' glyphs in the bold input font plus 24 pixels;
    // for example, maxLength 11 measures 13 Ws. If the instruction is wider, its width plus 2 is
    // used, and the edit grows to match it.
    const int width = qMax(metrics.horizontalAdvance(QString(inputRow.maxLength + 2, QLatin1Char('W'))) + 24,
        instructionMetrics.horizontalAdvance(instruction) + 2);
    Table t;
    t.name = QStringLiteral("checker");
    // The client width is width + 40, which leaves 20 pixels of margin on each side of the column.
    t.client = QSize(width + 40, 160);
    // btnChiudi ends at width + 20, the edit's right edge. btnControlla ends at width - 104, which
    // leaves a 14-pixel gap before btnChiudi.
    t.items = {
        { .name = "lblTitolo", .x = 20, .y = 18, .w = qreal(width), .h = 18, .font = kInstructionFont },
        { .name = inputRow.name, .x = 20, .y = 50, .w = qreal(width), .h = 44, .font = kInputFont },
        { .name = "btnControlla", .x = width - 214.0, .y = 112, .w = 110, .h = 32 },
        { .name = "btnChiudi", .x = width - 90.0, .y = 112, .w = 110, .h = 32 },
    };
    t.tabOrder = { inputRow.name, "btnControlla", "btnChiudi" };
    return t;
}

} // namespace

CheckerDialog::CheckerDialog(QWidget *owner, const QString &caption, const QString &instruction,
    const EditKit::EditRow &inputRow, Verdict verdict)
    : WindowKit::FixedDialog(owner, caption)
    , m_verdict(std::move(verdict))
{
    lblTitolo = new QLabel(instruction, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));

    m_input = EditKit::makeEdit(this, inputRow);
    m_input->setTextMargins(6, 3, 6, 3);

    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));

    // The table refers to the widgets by the object names set above, so the layout is applied only
    // after all of them exist.
    Layout::apply(this, dialogTable(instruction, inputRow));
    connect(btnControlla, &QPushButton::clicked, this, &CheckerDialog::btnControllaClick);
    WindowKit::closeOnClick(btnChiudi, this);
    WindowKit::focusFirstField(this, m_input);
    finishLayout(size());
}

void CheckerDialog::btnControllaClick()
{
    const CheckerVerdict verdict = m_verdict(m_input->text());
    switch (verdict.kind) {
    // Retry returns before accept(), so the dialog stays open for another try with the cursor back
    // in the edit.
    case CheckerVerdict::Kind::Retry:
        MessageBoxes::warning(verdict.text, this);
        m_input->setFocus();
        return;
    case CheckerVerdict::Kind::Wrong:
        MessageBoxes::warning(verdict.text, this);
        break;
    case CheckerVerdict::Kind::Valid:
        MessageBoxes::information(verdict.text, this);
        break;
    }
    // Only Wrong and Valid reach this line, each after its message box.
    accept();
}
