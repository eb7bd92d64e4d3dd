/*
 * Builds and runs the booking planner for one box and year: a calendar where each day has a free
 * tile and a booked tile, only one of them visible, plus a hidden label holding that day's booking
 * text. The constructor creates the widgets under their object names, then lets the layout table
 * place them, and the table also makes the background shapes. On each show asked for by code,
 * formShow empties the calendar, copies the box data from the chooser's hidden labels and fills
 * the days from a year handed in by openYear or read from the chooser's file path. A failed read
 * clears lblPosizione and sets m_loadFailed. cmdSalvaClick writes the header and the day texts
 * back to that path only while lblPosizione is non-empty, and it runs on close and on an abrupt
 * end registered while the window is shown.
 */
#include "planner/Planning.h"

#include "app/dialogs/Guida.h"
#include "common/ArchiveFile.h"
#include "common/TextRoutines.h"
#include "common/ui/Art.h"
#include "common/ui/EditKit.h"
#include "common/ui/EndSignals.h"
#include "common/ui/Layout.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/Style.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowNames.h"
#include "planner/AnteprimaPlanning.h"
#include "planner/DayTile.h"
#include "planner/Disponibilita.h"
#include "planner/Giorno.h"
#include "planner/Intervallo.h"
#include "planner/MenuDisponibili.h"
#include "planner/StampaPlanning.h"
#include "planner/core/PlannerRecord.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <vector>

TfrmPlanning *frmPlanning = nullptr;

namespace
{

// Makes one of the four picture commands of the top strip, named so the layout table can place it;
// its sheet goes through Style::sheet for the @ colour names, and the disabled state has its own
// colours.
QPushButton *command(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    WindowKit::pictureCommand(button);
    button->setStyleSheet(Style::sheet(QStringLiteral(
        "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @BrandBlueLight, "
        "stop:1 @BrandBlue); border: 1px solid @CaptionInk; border-radius: 6px; }"
        "QPushButton:disabled { color: @PlannerCommandDisabledText; background: @PlannerCommandDisabledFill; "
        "border-color: @PlannerCommandDisabledEdge; }")));
    return button;
}

// The month captions keep the hint line as it is (the line changes only over
// the tiles, the commands and the background).
class KeepsHint : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns true for every mouse move, so the move is taken here and does not go on to
    // panContainer behind the title, which is a background of the hint line and would change the
    // hint; all other events pass through.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            event->accept();
            return true;
        }
        return false;
    }
};

// The names of the day tiles, kept for the life of the program (the layout
// table names its rows by pointer).
const std::vector<QByteArray> &tileNames()
{
    // Built once, on first use: for each day index, its free tile name and then its booked tile
    // name, so day d's names sit at 2*d and 2*d+1 (day 0 at 0 and 1). The vector is never resized,
    // so the pointers the table keeps into it stay valid.
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> all;
        all.reserve(2 * PlannerRecord::DayCount);
        for (int day = 0; day < PlannerRecord::DayCount; ++day) {
            all.push_back("lib" + PlannerRecord::dayName(day).toLatin1());
            all.push_back("occ" + PlannerRecord::dayName(day).toLatin1());
        }
        return all;
    }();
    return names;
}

// These must match the names buildCalendar gives the month titles ("tit" plus
// PlannerRecord::monthPart), since each table row is tied to its widget by name.
const char *const kMonthTitles[12] = { "titGen", "titFeb", "titMar", "titApr", "titMag", "titGiu", "titLug", "titAgo",
    "titSet", "titOtt", "titNov", "titDic" };

// The planner in design units: the panel centred in the maximised window, the
// top strip of commands, the header strip with the box and the year, the
// calendar of twelve month rows of day tiles, the hint strip.
Layout::Table plannerTable()
{
    using Layout::Centre;
    using Layout::Kind;
    const char *const in = "panContainer";
    const Layout::Font caption { "Verdana", 9 };
    const Layout::Font header { "Verdana", 12, true };
    Layout::Table t;
    t.name = QStringLiteral("planner");
    t.backgroundTop = Style::SteelGround;
    t.backgroundBottom = Style::White;
    // White backing box behind each top-strip command, 57 high from y 16; the command lambda puts
    // its button 7 lower and 8 further right, e.g. shpIntervallo at 239 and cmdIntervallo at 247.
    const auto whiteBox = [in](const char *name, qreal x, qreal w) {
        return Layout::Item {
            .name = name, .in = in, .x = x, .y = 16, .w = w, .h = 57, .kind = Kind::Shape, .fill = Style::White
        };
    };
    const auto command = [in](const char *name, qreal x) {
        return Layout::Item {
            .name = name, .in = in, .x = x, .y = 23, .w = 135, .h = 43, .font = { "Verdana", 12, true }
        };
    };
    const auto headerCaption = [in, caption](const char *name, const char *text, qreal x, qreal w) {
        return Layout::Item { .name = name,
            .in = in,
            .x = x,
            .y = 82,
            .w = w,
            .h = 18,
            .kind = Kind::Text,
            .font = caption,
            .colour = Style::CaptionInk,
            .text = QString::fromUtf8(text) };
    };
    // The panel is 995 by 692 and centred in the window; shpContainer covers it exactly to give it
    // its section colour.
    t.items = {
        { .name = "panContainer", .x = Centre, .y = Centre, .w = 995, .h = 692 },
        { .name = "shpContainer",
            .in = in,
            .x = 0,
            .y = 0,
            .w = 995,
            .h = 692,
            .kind = Kind::Shape,
            .fill = Style::PlannerSectionFill },
        whiteBox("shpControlli01", 16, 215),
        { .name = "icoTitolo",
            .in = in,
            .x = 24,
            .y = 25,
            .w = 199,
            .h = 38,
            .font = { "Verdana", 24, true },
            .colour = Style::BrandBlue,
            .align = Qt::AlignCenter },
        whiteBox("shpIntervallo", 239, 151),
        command("cmdIntervallo", 247),
        whiteBox("shpControlli04", 398, 151),
        command("cmdRiepilogo", 406),
        whiteBox("shpControlli02", 557, 151),
        command("cmdAnteprima", 565),
        whiteBox("shpControlli03", 716, 151),
        command("cmdStampa", 724),
        whiteBox("shpControlli06", 875, 103),
        { .name = "cmdGuida", .in = in, .x = 884, .y = 25, .w = 37, .h = 39 },
        { .name = "cmdEsci", .in = in, .x = 932, .y = 25, .w = 37, .h = 39 },
        { .name = "bkgCamera",
            .in = in,
            .x = 16,
            .y = 80,
            .w = 962,
            .h = 58,
            .kind = Kind::Shape,
            .fill = Style::White },
        headerCaption("titBox", "Box n.", 28, 170),
        headerCaption("titDimensioni", "Dimensioni:", 214, 200),
        headerCaption("titCapacita", "Capacit\u00E0 ospitativa:", 424, 200),
        headerCaption("titPrezzo", "Prezzo: \u20AC", 634, 130),
        { .name = "txtBox", .in = in, .x = 24, .y = 102, .w = 176, .h = 30, .font = header },
        { .name = "txtDimensioni", .in = in, .x = 210, .y = 102, .w = 200, .h = 30, .font = header },
        { .name = "txtCapacita", .in = in, .x = 420, .y = 102, .w = 200, .h = 30, .font = header },
        { .name = "txtPrezzo",
            .in = in,
            .x = 630,
            .y = 102,
            .w = 130,
            .h = 30,
            .font = header,
            .align = Qt::AlignRight | Qt::AlignVCenter },
        { .name = "icoAnno",
            .in = in,
            .x = 780,
            .y = 81,
            .w = 190,
            .h = 56,
            .font = { "Verdana", 14, true },
            .colour = Style::White },
        { .name = "txtAnno",
            .in = "icoAnno",
            .x = 82,
            .y = 0,
            .w = 104,
            .h = 56,
            .font = { "Verdana", 23, true },
            .colour = Style::Yellow,
            .align = Qt::AlignCenter },
        { .name = "shpSezione01",
            .in = in,
            .x = 16,
            .y = 144,
            .w = 962,
            .h = 490,
            .kind = Kind::Shape,
            .fill = Style::PlannerPanelTop,
            .fillBottom = Style::PlannerPanelBottom },
    };
    const std::vector<QByteArray> &tiles = tileNames();
    for (int month = 1; month <= 12; ++month) {
        // Month m's row starts at y = 152 + 40*(m-1): January at 152, December at 592, ending at
        // 625, inside shpSezione01, which runs from 144 to 634.
        const qreal y = 152 + 40 * (month - 1);
        t.items.append({ .name = kMonthTitles[month - 1],
            .in = in,
            .x = 24,
            .y = y,
            .w = 136,
            .h = 33,
            .font = { "Verdana", 11, true },
            .colour = Style::White });
        for (int d = 1; d <= PlannerRecord::daysInMonth(month); ++d) {
            const int day = PlannerRecord::dayIndex(month, d);
            // Day d's tiles go at x = 166 + 26*(d-1), a 24-wide tile plus a 2 gap; day 31 lands at
            // 946 and ends at 970, inside the 16 to 978 section.
            const qreal x = 166 + 26 * (d - 1);
            // Both tiles of a day get the same rectangle, since setDay shows only one of them at a
            // time.
            for (int kind = 0; kind < 2; ++kind)
                t.items.append(
                    { .name = tiles.at(2 * day + kind).constData(), .in = in, .x = x, .y = y, .w = 24, .h = 33 });
        }
    }
    // shpInfo is the coloured band and panInfo the text over it, inset 12 on the left and 10 on
    // the right (28 + 940 = 968 against 978).
    t.items.append({ .name = "shpInfo",
        .in = in,
        .x = 16,
        .y = 642,
        .w = 962,
        .h = 32,
        .kind = Kind::Shape,
        .fill = Style::PlannerHintColour });
    t.items.append({ .name = "panInfo",
        .in = in,
        .x = 28,
        .y = 642,
        .w = 940,
        .h = 32,
        .font = { "Tahoma", 12 },
        .colour = Style::White,
        .align = Qt::AlignLeft | Qt::AlignVCenter });
    return t;
}

} // namespace

// Widgets are created first with their object names and placed afterwards by Layout::apply; the
// hint line is made before buildCalendar, which registers every tile with it.
TfrmPlanning::TfrmPlanning(QWidget *parent)
    : MainWindowBase(caption(), parent)
{
    setObjectName(QLatin1String(WindowNames::frmPlanning));
    setWindowState(Qt::WindowMaximized);
    // The gradient is the window's palette (the layout table), not styled: a
    // window style sheet would put each of the 732 tiles through the style
    // sheet engine.

    panContainer = new QFrame(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));

    // Top strip: title, the four commands, help and exit.
    icoTitolo = new QLabel(QStringLiteral("PLANNER"), panContainer);
    icoTitolo->setObjectName(QStringLiteral("icoTitolo"));
    icoTitolo->setStyleSheet(QStringLiteral("background: transparent;"));
    cmdIntervallo = command(panContainer, "cmdIntervallo", QStringLiteral("Intervallo"));
    cmdRiepilogo = command(panContainer, "cmdRiepilogo", QStringLiteral("Riepilogo"));
    cmdAnteprima = command(panContainer, "cmdAnteprima", QStringLiteral("Anteprima"));
    cmdStampa = command(panContainer, "cmdStampa", QStringLiteral("Stampa"));
    // Help and exit are picture labels, not buttons, so they act through WindowKit::onClick at the
    // end of the constructor.
    cmdGuida = Art::pictureLabel(panContainer, "cmdGuida", QStringLiteral("guida"), QSize(37, 39));
    cmdGuida->setCursor(Qt::PointingHandCursor);
    cmdEsci = Art::pictureLabel(panContainer, "cmdEsci", QStringLiteral("esci"), QSize(37, 39));
    cmdEsci->setCursor(Qt::PointingHandCursor);

    // Header strip: the box's data and the year.
    const struct {
        const char *name;
        int capacity;
    } header[] = { { "txtBox", 30 }, { "txtDimensioni", 30 }, { "txtCapacita", 30 }, { "txtPrezzo", 15 } };
    for (const auto &row : header) {
        auto *edit = new QLineEdit(panContainer);
        edit->setReadOnly(true);
        EditKit::apply(edit,
            { row.name, row.capacity, nullptr, EditKit::Filter::None, EditKit::Casing::None, EditKit::Look::RestOnly });
    }
    const auto headerEdit = [this](const char *name) {
        // FindDirectChildrenOnly limits the search to panContainer's own children.
        return WindowKit::named<QLineEdit>(panContainer, name, Qt::FindDirectChildrenOnly);
    };
    txtBox = headerEdit("txtBox");
    txtDimensioni = headerEdit("txtDimensioni");
    txtCapacita = headerEdit("txtCapacita");
    txtPrezzo = headerEdit("txtPrezzo");
    icoAnno = new QLabel(QStringLiteral(" ANNO:"), panContainer);
    icoAnno->setObjectName(QStringLiteral("icoAnno"));
    icoAnno->setStyleSheet(Style::sheet(QStringLiteral("background: @BrandBlue; border-radius: 6px;")));
    // txtAnno is a child of icoAnno, and the table places it at x 82 inside that label, to the
    // right of its " ANNO:" text.
    txtAnno = new QLabel(icoAnno);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setStyleSheet(QStringLiteral("background: transparent;"));

    // Hint strip.
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), panContainer);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setStyleSheet(QStringLiteral("background: transparent;"));

    // Hidden: the position, the clear and save commands, the day texts.
    lblPosizione = WindowKit::hiddenLabel(panContainer, "lblPosizione");
    cmdNuovo = new QPushButton(panContainer);
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    cmdNuovo->hide();
    cmdSalva = new QPushButton(panContainer);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdSalva->hide();
    connect(cmdIntervallo, &QPushButton::clicked, this, [this] { cmdIntervalloClick(); });
    connect(cmdRiepilogo, &QPushButton::clicked, this, [this] { cmdRiepilogoClick(); });
    connect(cmdAnteprima, &QPushButton::clicked, this, [this] { cmdAnteprimaClick(); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampaClick(); });
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovoClick(); });
    // The hidden save command shows a failed save in an error box, with the cause that
    // cmdSalvaClick wrote.
    connect(cmdSalva, &QPushButton::clicked, this, [this] {
        QString failure;
        if (!cmdSalvaClick(&failure))
            MessageBoxes::error(failure, this);
    });

    auto *hints = new WindowKit::HintLine(panInfo);
    buildCalendar(hints);
    // The table also creates the shapes, so they are looked up only after this call; the tiles and
    // titles were made by buildCalendar beforehand, so the table finds them to place.
    Layout::apply(this, plannerTable());
    const auto shape = [this](const char *name) {
        return WindowKit::named<QWidget>(panContainer, name, Qt::FindDirectChildrenOnly);
    };
    shpContainer = shape("shpContainer");
    shpControlli01 = shape("shpControlli01");
    shpIntervallo = shape("shpIntervallo");
    shpControlli04 = shape("shpControlli04");
    shpControlli02 = shape("shpControlli02");
    shpControlli03 = shape("shpControlli03");
    shpControlli06 = shape("shpControlli06");
    bkgCamera = shape("bkgCamera");
    shpSezione01 = shape("shpSezione01");
    shpInfo = shape("shpInfo");

    hints->addCommand(cmdIntervallo, QStringLiteral("Prenota intervallo di tempo."));
    hints->addCommand(cmdRiepilogo, QStringLiteral("Visualizza il riepilogo delle prenotazioni registrate."));
    hints->addCommand(cmdAnteprima, QStringLiteral("Visualizza l'anteprima di stampa del planning corrente."));
    hints->addCommand(cmdStampa, QStringLiteral("Stampa il planning corrente."));
    hints->addCommand(cmdGuida, QStringLiteral("Visualizza la guida in linea."));
    hints->addCommand(cmdEsci, QStringLiteral("Esci da questa schermata di lavoro."));
    // Mouse moves over these backgrounds reach the hint line; the month titles are not among them,
    // and KeepsHint keeps their moves away from panContainer.
    for (QWidget *background :
        std::initializer_list<QWidget *> { this, panContainer, shpContainer, shpSezione01, bkgCamera, icoTitolo,
            shpControlli01, shpIntervallo, shpControlli04, shpControlli02, shpControlli03, shpControlli06 })
        hints->addBackground(background);

    WindowKit::onClick(cmdGuida, [this] { ShowHelp(this, HelpTopic::Planner); });
    WindowKit::onClick(cmdEsci, [this] { close(); });
    WindowKit::prepareButtons(this);
}

// For each day of each month, creates a free tile, a booked tile and a memory label holding the
// day's booking text. m_lib, m_occ and m_mem are read by day index (at(day)), so this append
// order, month by month and day by day, is what ties each position to a day.
void TfrmPlanning::buildCalendar(WindowKit::HintLine *hints)
{
    panMemGiorni = new QWidget(panContainer);
    panMemGiorni->setObjectName(QStringLiteral("panMemGiorni"));
    // panMemGiorni is hidden, so the memory labels are never drawn; they only store text.
    panMemGiorni->hide();

    // One filter object, owned by the window, serves all twelve titles.
    auto *keepsHint = new KeepsHint(this);
    const QString titleSheet = Style::sheet(QStringLiteral(
        "background: @MonthTitleFill; border: 2px solid @MonthTitleEdge; border-radius: 4px; padding-left: 6px;"));
    const QString hint = tileHint();
    m_mem.reserve(PlannerRecord::DayCount);
    m_lib.reserve(PlannerRecord::DayCount);
    m_occ.reserve(PlannerRecord::DayCount);
    for (int month = 1; month <= 12; ++month) {
        auto *title = new QLabel(PlannerRecord::monthWord(month).toUpper() + QStringLiteral(" :"), panContainer);
        title->setObjectName(QStringLiteral("tit") + PlannerRecord::monthPart(month));
        title->setStyleSheet(titleSheet);
        // Mouse tracking makes the title receive moves with no button held, so the filter sees and
        // takes them.
        title->setMouseTracking(true);
        title->installEventFilter(keepsHint);
        titMesi.append(title);
        for (int d = 1; d <= PlannerRecord::daysInMonth(month); ++d) {
            const int day = PlannerRecord::dayIndex(month, d);
            const QString name = PlannerRecord::dayName(day);
            auto *lib = new DayTile(panContainer, day, d, DayTile::Kind::Free);
            lib->setObjectName(QStringLiteral("lib") + name);
            auto *occ = new DayTile(panContainer, day, d, DayTile::Kind::Booked);
            occ->setObjectName(QStringLiteral("occ") + name);
            // A day starts free: only its lib tile shows until setDay marks it booked.
            occ->hide();
            auto *mem = new QLabel(panMemGiorni);
            mem->setObjectName(QStringLiteral("mem") + name);
            for (DayTile *tile : { lib, occ }) {
                // Both tiles of a day go to the same handler, which passes on the value the tile
                // sends, so the free and the booked tile open the same day dialog.
                connect(tile, &DayTile::clicked, this, [this](int clicked) { dayTileClick(clicked); });
                hints->addCommand(tile, hint);
            }
            m_lib.append(lib);
            m_occ.append(occ);
            m_mem.append(mem);
        }
    }
}

QString TfrmPlanning::caption()
{
    return QStringLiteral(" Kennora - Planner prenotazioni box");
}

QString TfrmPlanning::tileHint()
{
    return QStringLiteral("Fai clic sul numero del giorno per inserire o cancellare una prenotazione.");
}

QString TfrmPlanning::missingDateWarning(const QString &dateText)
{
    // For example, "29/02/2023" gives "Attenzione: la data 29/02/2023 non esiste." followed by the
    // line asking for a valid date.
    return QStringLiteral("Attenzione: la data ") + TrimText(dateText) + QStringLiteral(" non esiste.")
        + QStringLiteral("\n\r\n\r")
        + QStringLiteral("Per poter effettuare la prenotazione \u00E8 necessario indicare una data valida.");
}

QString TfrmPlanning::shortFileWarning()
{
    return QStringLiteral("Attenzione: il file delle prenotazioni di questo box e di questo anno \u00E8 incompleto "
                          "e non pu\u00F2 essere letto.\n\r\n\r"
                          "Il file resta com'\u00E8: le prenotazioni registrate in questa sessione non verranno "
                          "salvate.");
}

QString TfrmPlanning::longerFileWarning()
{
    return QStringLiteral(
        "Attenzione: il file delle prenotazioni di questo box e di questo anno \u00E8 pi\u00F9 "
        "lungo del previsto.\n\r\n\r"
        "Vengono lette e salvate solo le prenotazioni dell'anno; il resto del file resta com'\u00E8.");
}

QString TfrmPlanning::unsavedVisitWarning()
{
    return QStringLiteral(
        "Attenzione: il file delle prenotazioni di questo box e di questo anno non \u00E8 stato letto "
        "all'apertura del planner.\n\r\n\r"
        "Le prenotazioni registrate in questa sessione non sono state salvate: il file resta "
        "com'\u00E8.");
}

QString TfrmPlanning::leaveUnsavedQuestion(const QString &causeMessage)
{
    // The cause text from the failed save comes first, then the question of leaving without
    // saving.
    return causeMessage + QStringLiteral("\n\r\n\r")
        + QStringLiteral("Uscire comunque dal planner senza salvare le prenotazioni registrate in questa visita?");
}

void TfrmPlanning::openYear(const QString &year, const QString &box, const QString &dimensioni, const QString &capacita,
    const QString &prezzo, const PlannerYear &stored, PlannerYear::Load found)
{
    // The read year and how it was read are kept until the next show asked for by code, where
    // formShow uses them once instead of reading the file; the header texts set here are replaced
    // by the chooser's labels in formShow when a chooser exists.
    m_handedYear.emplace(stored, found);
    setWindowTitle(QStringLiteral(" Kennora - Planner prenotazioni box anno ") + year);
    txtAnno->setText(year);
    txtBox->setText(box);
    txtDimensioni->setText(dimensioni);
    txtCapacita->setText(capacita);
    txtPrezzo->setText(prezzo);
    showStarts();
}

// QLineEdit::setText leaves the cursor at the end, which scrolls a text longer than its field to
// its tail; moving the cursor to 0 brings the start back.
void TfrmPlanning::showStarts()
{
    // Header texts are shown from their start.
    for (QLineEdit *edit : { txtBox, txtDimensioni, txtCapacita, txtPrezzo })
        edit->setCursorPosition(0);
}

QString TfrmPlanning::dayText(int day) const
{
    // An empty result means the day is free.
    return TrimText(m_mem.at(day)->text());
}

// The one place that keeps a day's three widgets in step: the trimmed text goes into the memory
// label, and exactly one of the free and booked tiles shows. A text of only blanks trims to empty
// and so frees the day.
void TfrmPlanning::setDay(int day, const QString &text)
{
    const QString trimmed = TrimText(text);
    m_mem.at(day)->setText(trimmed);
    const bool booked = !trimmed.isEmpty();
    m_lib.at(day)->setVisible(!booked);
    m_occ.at(day)->setVisible(booked);
}

bool TfrmPlanning::dayBooked(int day) const
{
    // isHidden reflects the explicit setVisible calls of setDay, so the answer holds even while
    // the window itself is not shown.
    return !m_occ.at(day)->isHidden();
}

bool TfrmPlanning::dayAccepted(int day)
{
    // Only February 29 is checked, as 29/02 with the shown year; a year in which that date is not
    // valid gives the warning and false, and every other day is accepted.
    if (day == PlannerRecord::Feb29) {
        const QString date = QStringLiteral("29/02/") + TrimText(txtAnno->text());
        if (!IsValidDate(date)) {
            MessageBoxes::warning(missingDateWarning(date), this);
            return false;
        }
    }
    return true;
}

void TfrmPlanning::dayTileClick(int day)
{
    // A refused day opens no dialog.
    if (!dayAccepted(day))
        return;
    // The dialog writes the day's new state itself; nothing is read back.
    WindowKit::openModalDialog<TfrmGiorno>(
        this, [this, day](TfrmGiorno &dialog) { dialog.preload(day, txtAnno->text(), txtBox->text(), dayText(day)); });
}

void TfrmPlanning::cmdIntervalloClick()
{
    // The range dialog gets the shown year and box.
    WindowKit::openModalDialog<TfrmIntervallo>(
        this, [this](TfrmIntervallo &dialog) { dialog.preload(txtAnno->text(), txtBox->text()); });
}

void TfrmPlanning::cmdRiepilogoClick()
{
    WindowKit::openModalDialog<TfrmDisponibilita>(this);
}

void TfrmPlanning::cmdAnteprimaClick()
{
    WindowKit::openModalDialog<TfrmAnteprimaPlanning>(this);
}

void TfrmPlanning::cmdStampaClick()
{
    WindowKit::openModalDialog<TfrmStampaPlanning>(this);
}

void TfrmPlanning::cmdNuovoClick()
{
    // Frees every day and clears lblPosizione, so no save writes until something sets it again;
    // focus then goes to the box field.
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        setDay(day, QString());
    lblPosizione->clear();
    txtBox->setFocus();
}

void TfrmPlanning::formShow()
{
    // Reset first so a failed read from an earlier visit does not carry over; cmdNuovoClick then
    // empties the calendar, so a failed read leaves every day free.
    m_loadFailed = false;
    cmdNuovoClick();
    TfrmMenuDisponibili *chooser = frmMenuDisponibili;
    if (chooser) {
        txtBox->setText(TrimText(chooser->lblBox->text()));
        txtDimensioni->setText(TrimText(chooser->lblDimensioni->text()));
        txtCapacita->setText(TrimText(chooser->lblCapacita->text()));
        txtPrezzo->setText(TrimText(chooser->lblPrezzo->text()));
        showStarts();
    }
    lblPosizione->setText(QStringLiteral("1"));
    // The year the chooser read as the visit began; shown any other way, the
    // planner reads its file.
    PlannerYear year;
    PlannerYear::Load found;
    // A handed year is used once and dropped, so a later show without openYear reads the file
    // named in the chooser's lblFile; with no chooser an empty path goes to load.
    if (m_handedYear) {
        year = m_handedYear->first;
        found = m_handedYear->second;
        m_handedYear.reset();
    } else {
        found = year.load(chooser ? TrimText(chooser->lblFile->text()) : QString());
    }
    // Clearing lblPosizione stops every later save, the one on close included, and m_loadFailed
    // makes onClosed tell the user. A short file gets its own warning; any other cause goes
    // through the chooser's reportFailure, as a warning or an error by cause.
    if (!PlannerYear::wasRead(found)) {
        // The stored year could not be read: whatever the file holds is kept,
        // never overwritten, not even when the file can be reached again
        // before leaving; leaving says that the visit was not saved.
        lblPosizione->clear();
        m_loadFailed = true;
        if (found == PlannerYear::Load::Short)
            MessageBoxes::warning(shortFileWarning(), this);
        else
            TfrmMenuDisponibili::reportFailure(year.failureCause(), year.failureMessage(), this);
        return;
    }
    // A longer file is still used: the warning shows and the days are filled as for a normal read.
    if (found == PlannerYear::Load::ReadLonger)
        MessageBoxes::warning(longerFileWarning(), this);
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        setDay(day, year.day(day));
    // Set again only after every day is filled, marking the calendar as savable.
    lblPosizione->setText(QStringLiteral("1"));
}

// Returns true when there is nothing to save (lblPosizione empty) or the save succeeded, and false
// with the cause in failure otherwise. The year is built fresh from what is shown: the four header
// fields and each day's memory text, for all DayCount days.
bool TfrmPlanning::cmdSalvaClick(QString *failure)
{
    if (TrimText(lblPosizione->text()).isEmpty())
        return true;
    TfrmMenuDisponibili *chooser = frmMenuDisponibili;
    // The path is read from the chooser at save time; with no chooser or an empty label, the empty
    // path is thrown as an archive failure and takes the same route as a failed save.
    const QString path = chooser ? TrimText(chooser->lblFile->text()) : QString();
    PlannerYear year;
    year.setHeader(PlannerRecord::Box, txtBox->text());
    year.setHeader(PlannerRecord::Dimensioni, txtDimensioni->text());
    year.setHeader(PlannerRecord::Capacita, txtCapacita->text());
    year.setHeader(PlannerRecord::Prezzo, txtPrezzo->text());
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        year.setDay(day, dayText(day));
    try {
        if (path.isEmpty())
            throw ArchiveAccessError();
        year.save(path);
    } catch (const ArchiveAccessError &) {
        // failure may be null, as in the abrupt-end save, and then only false reports the failure.
        if (failure)
            *failure = ArchiveFailure::message();
        return false;
    }
    // A successful save leaves the switch on, so later saves write again.
    lblPosizione->setText(QStringLiteral("1"));
    return true;
}

void TfrmPlanning::showEvent(QShowEvent *event)
{
    MainWindowBase::showEvent(event);
    // Shows that come from the window system neither reload the year nor register again; only a
    // show asked for by code starts a visit.
    if (event->spontaneous())
        return;
    formShow();
    // Should the display go away now, the process ends with no window
    // closed: the visit is then saved as a signal's end saves it, nothing
    // asked, nothing drawn (the save shows no box, and its position label is
    // hidden), and a save that fails leaves the file as it is.
    EndSignals::keepUntilAbruptEnd([planner = QPointer<TfrmPlanning>(this)] {
        // QPointer turns null once the planner is destroyed, so the hook then does nothing.
        if (planner)
            planner->cmdSalvaClick();
    });
}

void TfrmPlanning::hideEvent(QHideEvent *event)
{
    // The counterpart of showEvent: a hide asked for by code drops the abrupt-end save, while a
    // spontaneous hide, such as minimising, keeps it.
    MainWindowBase::hideEvent(event);
    if (!event->spontaneous())
        EndSignals::dropAbruptEnd();
}

void TfrmPlanning::closeEvent(QCloseEvent *event)
{
    // Ended by a signal, nobody may be there to answer: a failed save leaves
    // the file as it is and the planner closes. A signal that comes while the
    // question stands dismisses it (No); the signal's own close follows and
    // tries the save once more.
    QString failure;
    // The save is always tried first, and the user is asked only when it fails and no signal is
    // ending the program; answering no ignores the close and the planner stays. A visit whose read
    // failed has lblPosizione empty, so it closes without the question.
    if (!cmdSalvaClick(&failure) && !EndSignals::ending()
        && !MessageBoxes::question(leaveUnsavedQuestion(failure), this)) {
        event->ignore();
        return;
    }
    MainWindowBase::closeEvent(event);
}

void TfrmPlanning::onClosed()
{
    // The warning shows once, since the flag is reset first, and never while a signal ends the
    // program; the start menu comes back either way.
    if (m_loadFailed) {
        m_loadFailed = false;
        if (!EndSignals::ending())
            MessageBoxes::warning(unsavedVisitWarning(), this);
    }
    WindowKit::returnToStartMenu(this);
}
