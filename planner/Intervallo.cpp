/*
 * Dialog that books one box over a span of days. The user picks a start and an end day and month,
 * preload supplies the year and the box, and the edit holds the name. Every widget is created
 * first and then placed by Layout::apply from intervalTable, matching on object name; the shapes
 * exist only after that call. btnChiudiClick hands all the entries to IntervalBooking::check. When
 * the check fails, it shows the returned message and focuses the field the check names. Otherwise
 * it asks for confirmation and writes the trimmed name into each day of the span on the planner.
 * Until preload runs, the year labels hold their placeholder caption, and that caption is what
 * check would receive.
 */
#include "planner/Intervallo.h"

#include "common/TextRoutines.h"
#include "common/ui/Art.h"
#include "common/ui/EditKit.h"
#include "common/ui/Layout.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/PickList.h"
#include "common/ui/Style.h"
#include "planner/Planning.h"
#include "planner/core/IntervalBooking.h"
#include "planner/core/PlannerRecord.h"

#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmIntervallo *frmIntervallo = nullptr;

namespace
{

// The transparent background lets a shape laid under the label show through. For example,
// infCamera takes the same rectangle as recCamera.
QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    return l;
}

// The dialog in design units: the grey panel with the box band, the two date
// groups, the booking band with the edit and its two pictures; the two
// buttons under it.
Layout::Table intervalTable()
{
    using Layout::Kind;
    // Every panel item names this frame as its parent, so its coordinates are relative to the
    // frame's corner at 12,12.
    const char *const in = "panContainer";
    const Layout::Font plain { "Verdana", 9 };
    const Layout::Font picker { "Verdana", 12, true };
    const Layout::Font year { "Verdana", 18, true };
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    Layout::Table t;
    t.name = QStringLiteral("interval");
    // Keep this in step with the finishLayout size at the end of the constructor.
    t.client = QSize(778, 366);
    t.backgroundTop = Style::IntervalBackground;
    t.backgroundBottom = Style::IntervalBackground;
    // Each shape shares its rectangle with the item listed after it: recCamera with infCamera,
    // bkgDataInizio with grpDataInizio, and bkgDataFine with grpDataFine.
    t.items = {
        { .name = "panContainer", .x = 12, .y = 12, .w = 754, .h = 300 },
        { .name = "shpSfondo",
            .in = in,
            .x = 0,
            .y = 0,
            .w = 754,
            .h = 300,
            .kind = Kind::Shape,
            .fill = Style::IntervalPanel,
            .stroke = Style::White },
        { .name = "recCamera",
            .in = in,
            .x = 20,
            .y = 12,
            .w = 714,
            .h = 32,
            .kind = Kind::Shape,
            .fill = Style::Navy,
            .stroke = Style::White },
        { .name = "infCamera",
            .in = in,
            .x = 20,
            .y = 12,
            .w = 714,
            .h = 32,
            .font = { "Verdana", 14 },
            .colour = Style::White,
            .align = Qt::AlignCenter },
        { .name = "lblCampo03", .in = in, .x = 20, .y = 52, .w = 714, .h = 20, .font = plain, .align = left },
        { .name = "bkgDataInizio",
            .in = in,
            .x = 20,
            .y = 78,
            .w = 349,
            .h = 115,
            .kind = Kind::Shape,
            .fill = Style::IntervalField,
            .stroke = Style::White },
        { .name = "grpDataInizio", .in = in, .x = 20, .y = 78, .w = 349, .h = 115, .font = { "Verdana", 9, true } },
        { .name = "bkgDataFine",
            .in = in,
            .x = 385,
            .y = 78,
            .w = 349,
            .h = 115,
            .kind = Kind::Shape,
            .fill = Style::IntervalField,
            .stroke = Style::White },
        { .name = "grpDataFine", .in = in, .x = 385, .y = 78, .w = 349, .h = 115, .font = { "Verdana", 9, true } },
        { .name = "lblCampo02", .in = in, .x = 20, .y = 204, .w = 714, .h = 20, .font = plain, .align = left },
        { .name = "effPrenotazione",
            .in = in,
            .x = 20,
            .y = 232,
            .w = 714,
            .h = 43,
            .kind = Kind::Shape,
            .fill = Style::IntervalFrameFill,
            .stroke = Style::Yellow },
        { .name = "txtPrenotazione", .in = in, .x = 30, .y = 242, .w = 636, .h = 22, .font = Layout::ShortEditFont },
        { .name = "cmdClipboard", .in = in, .x = 674, .y = 242, .w = 22, .h = 22 },
        { .name = "cmdCancella", .in = in, .x = 702, .y = 242, .w = 22, .h = 22 },
        { .name = "btnAnnulla", .x = 12, .y = 324, .w = 160, .h = 30, .font = plain },
        { .name = "btnChiudi", .x = 606, .y = 324, .w = 160, .h = 30, .font = plain },
    };
    // Each group: "Giorno:" over the day, "Mese:" over the month, the year.
    const struct {
        // These are object names, matched to the widgets that the pickers lambda creates inside
        // each group box.
        const char *group, *titDay, *titMonth, *day, *month, *year;
    } groups[] = {
        { "grpDataInizio", "titGiornoInizio", "titMeseInizio", "txtGiornoInizio", "txtMeseInizio", "lblAnnoInizio" },
        { "grpDataFine", "titGiornoFine", "titMeseFine", "txtGiornoFine", "txtMeseFine", "lblAnnoFine" },
    };
    // All five items are placed relative to their own group box, so both groups reuse the same
    // offsets. For example, the day picker at 16,54 lands at 36,132 in the panel for the start
    // group (20+16, 78+54) and at 401,132 for the end group.
    for (const auto &g : groups) {
        t.items.append(
            { .name = g.titDay, .in = g.group, .x = 16, .y = 30, .w = 80, .h = 18, .font = plain, .align = left });
        t.items.append(
            { .name = g.titMonth, .in = g.group, .x = 104, .y = 30, .w = 128, .h = 18, .font = plain, .align = left });
        t.items.append({ .name = g.day, .in = g.group, .x = 16, .y = 54, .w = 72, .h = 24, .font = picker });
        t.items.append({ .name = g.month, .in = g.group, .x = 104, .y = 54, .w = 128, .h = 24, .font = picker });
        t.items.append({ .name = g.year,
            .in = g.group,
            .x = 244,
            .y = 48,
            .w = 96,
            .h = 34,
            .font = year,
            .align = Qt::AlignCenter });
    }
    // This follows the same chain as the successors given to the pickers and the edit: start day,
    // start month, end day, end month, name, apply, then cancel.
    t.tabOrder = { "txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine", "txtPrenotazione", "btnChiudi",
        "btnAnnulla" };
    return t;
}

} // namespace

// caption() is static, so it can be called before the base class is built.
TfrmIntervallo::TfrmIntervallo(QWidget *parent)
    : FixedDialog(parent, caption())
{
    // Used only by the two hidden date labels.
    const QFont plain = Style::verdana(9);
    setObjectName(QStringLiteral("TfrmIntervallo"));

    panContainer = new QFrame(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    infCamera = label(panContainer, "infCamera", QStringLiteral("Box per cane"));
    lblCampo03 = label(
        panContainer, "lblCampo03", QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da prenotare."));
    const auto group = [this](const char *name, const QString &caption) {
        auto *box = new QGroupBox(caption, panContainer);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    grpDataInizio = group("grpDataInizio", QStringLiteral(" Data inizio intervallo: "));
    grpDataFine = group("grpDataFine", QStringLiteral(" Data fine intervallo: "));

    // The last six parameters are references to member pointers, so one call fills every member of
    // a group.
    const auto pickers
        = [&](QGroupBox *box, const char *titG, const char *titM, const QString &day, const QString &month,
              const QString &dayNext, const QString &monthNext, const char *anno, const char *data, QLabel *&tG,
              QLabel *&tM, PickList *&g, PickList *&m, QLabel *&year, QLabel *&date) {
              tG = label(box, titG, QStringLiteral("Giorno:"));
              tM = label(box, titM, QStringLiteral("Mese:"));
              // The last argument names the widget that follows. Each day picker leads to its
              // month picker, the start month leads to the end day, and the end month leads to the
              // name edit.
              g = new PickList(box, day, PickList::days(), PickList::Compare::CaseIncluded, dayNext);
              m = new PickList(box, month, PickList::months(), PickList::Compare::LowerCased, monthNext);
              // Twelve rows show before the popup scrolls.
              for (PickList *p : { g, m })
                  p->setMaxVisibleItems(12);
              // This placeholder stays until preload writes the year.
              year = label(box, anno, QStringLiteral("ANNO"));
              // The working date of the apply command: hidden, never placed.
              date = label(box, data, QString());
              // btnChiudiClick fills these labels with the start and end texts returned by the
              // check.
              date->setFont(plain);
              date->setStyleSheet(Style::sheet(QStringLiteral("color: @DarkBlue; background: transparent;")));
              date->hide();
          };
    pickers(grpDataInizio, "titGiornoInizio", "titMeseInizio", QStringLiteral("txtGiornoInizio"),
        QStringLiteral("txtMeseInizio"), QStringLiteral("txtMeseInizio"), QStringLiteral("txtGiornoFine"),
        "lblAnnoInizio", "lblDataInizio", titGiornoInizio, titMeseInizio, txtGiornoInizio, txtMeseInizio, lblAnnoInizio,
        lblDataInizio);
    pickers(grpDataFine, "titGiornoFine", "titMeseFine", QStringLiteral("txtGiornoFine"), QStringLiteral("txtMeseFine"),
        QStringLiteral("txtMeseFine"), QStringLiteral("txtPrenotazione"), "lblAnnoFine", "lblDataFine", titGiornoFine,
        titMeseFine, txtGiornoFine, txtMeseFine, lblAnnoFine, lblDataFine);

    lblCampo02
        = label(panContainer, "lblCampo02", QStringLiteral("Indicare il nome del cliente nel campo sottostante."));
    txtPrenotazione = new QLineEdit(panContainer);
    // The length is capped at PlannerRecord::DayWidth, and the trimmed text is what setDay later
    // receives for each day. Enter moves on to the apply button.
    EditKit::apply(txtPrenotazione,
        { .name = "txtPrenotazione",
            .maxLength = PlannerRecord::DayWidth,
            .successor = "btnChiudi",
            .look = EditKit::Look::None });
    // These picture labels act as buttons through WindowKit::onClick below.
    cmdClipboard = Art::pictureLabel(panContainer, "cmdClipboard", QStringLiteral("copia"), QSize(22, 22));
    cmdCancella = Art::pictureLabel(panContainer, "cmdCancella", QStringLiteral("cancella"), QSize(22, 22));
    for (QLabel *command : { cmdClipboard, cmdCancella })
        command->setCursor(Qt::PointingHandCursor);

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnChiudi = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    for (QPushButton *button : { btnAnnulla, btnChiudi })
        button->setCursor(Qt::PointingHandCursor);

    // This must come after every named widget exists, because it places widgets by object name and
    // makes the shape items. The lookups that follow depend on it.
    Layout::apply(this, intervalTable());
    const auto shape = [this](const char *name) { return panContainer->findChild<QWidget *>(QLatin1String(name)); };
    shpSfondo = shape("shpSfondo");
    recCamera = shape("recCamera");
    bkgDataInizio = shape("bkgDataInizio");
    bkgDataFine = shape("bkgDataFine");
    effPrenotazione = shape("effPrenotazione");

    WindowKit::onClick(cmdClipboard, [this] { cmdClipboardClick(); });
    WindowKit::onClick(cmdCancella, [this] { cmdCancellaClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, [this] { btnChiudiClick(); });
    WindowKit::closeOnClick(btnAnnulla, this);
    // The first focus goes to the name edit, not to the first entry of the tab order.
    WindowKit::focusFirstField(this, txtPrenotazione);
    finishLayout(QSize(778, 366));
}

QString TfrmIntervallo::caption()
{
    return QStringLiteral(" Prenotazione box per intervallo di tempo");
}

QString TfrmIntervallo::emptyCopyWarning()
{
    return QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da copiare in memoria.");
}

QString TfrmIntervallo::copiedNotice()
{
    return QStringLiteral("Il contenuto del campo di testo \u00E8 stato copiato in memoria.");
}

// Both the year and the box are trimmed before they are shown.
void TfrmIntervallo::preload(const QString &year, const QString &box)
{
    lblAnnoInizio->setText(TrimText(year));
    lblAnnoFine->setText(TrimText(year));
    infCamera->setText(QStringLiteral("Box n. ") + TrimText(box));
    // Both the selection and the typed text are cleared, so no earlier visit's date remains and
    // currentText() is empty until the user chooses.
    for (PickList *p : { txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine }) {
        p->setCurrentIndex(-1);
        p->setEditText(QString());
    }
}

void TfrmIntervallo::cmdClipboardClick()
{
    // A name made only of spaces counts as empty and triggers the warning. When text is present,
    // the untrimmed text is what gets copied.
    if (TrimText(txtPrenotazione->text()).isEmpty()) {
        MessageBoxes::warning(emptyCopyWarning(), this);
        txtPrenotazione->setFocus(Qt::OtherFocusReason);
        return;
    }
    // If there is no clipboard, nothing is copied and no notice appears.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(txtPrenotazione->text());
        MessageBoxes::information(copiedNotice(), this);
    }
}

void TfrmIntervallo::cmdCancellaClick()
{
    txtPrenotazione->clear();
    txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

// The parent is preferred when it is a planning window; otherwise the global is used, and that may
// be null.
TfrmPlanning *TfrmIntervallo::planner() const
{
    if (auto *owner = qobject_cast<TfrmPlanning *>(parentWidget()))
        return owner;
    return frmPlanning;
}

void TfrmIntervallo::btnChiudiClick()
{
    // Clearing first means that a check returning empty texts leaves no earlier dates behind.
    lblDataInizio->clear();
    lblDataFine->clear();
    // The order must match IntervalBooking::Entries: start day, month, year, then end day, month,
    // year, then the name.
    const IntervalBooking::Entries entries { txtGiornoInizio->currentText(), txtMeseInizio->currentText(),
        lblAnnoInizio->text(), txtGiornoFine->currentText(), txtMeseFine->currentText(), lblAnnoFine->text(),
        txtPrenotazione->text() };
    const IntervalBooking::Outcome outcome = IntervalBooking::check(entries);
    lblDataInizio->setText(outcome.startText);
    lblDataFine->setText(outcome.endText);
    // On failure the dialog stays open. The message kind picks the box style, and Field::None
    // leaves the focus where it is.
    if (!outcome.ok) {
        if (outcome.kind == IntervalBooking::Message::Warning)
            MessageBoxes::warning(outcome.message, this);
        else
            MessageBoxes::plain(outcome.message, this);
        QWidget *focus = nullptr;
        switch (outcome.focus) {
        case IntervalBooking::Field::GiornoInizio:
            focus = txtGiornoInizio;
            break;
        case IntervalBooking::Field::MeseInizio:
            focus = txtMeseInizio;
            break;
        case IntervalBooking::Field::GiornoFine:
            focus = txtGiornoFine;
            break;
        case IntervalBooking::Field::MeseFine:
            focus = txtMeseFine;
            break;
        case IntervalBooking::Field::Prenotazione:
            focus = txtPrenotazione;
            break;
        case IntervalBooking::Field::None:
            break;
        }
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Declining the confirmation leaves the dialog open with the entries intact.
    if (!MessageBoxes::confirmation(IntervalBooking::confirmation(outcome.startText, outcome.endText), this))
        return;
    const QString text = TrimText(txtPrenotazione->text());
    // The day numbers come from the start year and the two checked texts. With no planner, nothing
    // is written but the dialog still closes.
    if (TfrmPlanning *target = planner())
        for (int day : IntervalBooking::days(lblAnnoInizio->text(), outcome.startText, outcome.endText))
            target->setDay(day, text);
    // The dialog is accepted only after every day has been written.
    accept();
}
