#pragma once

#include "common/ui/WindowKit.h"
#include "planner/core/PlannerYear.h"

#include <QList>

#include <optional>
#include <utility>

class DayTile;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The planner window: one box's year as twelve rows of day tiles, the box's
// data in the header, the year on the right. It reads the planner file when
// it is shown and writes the whole year back when it is closed; the file path
// and the box come from the chooser (frmMenuDisponibili).
//
// The day controls are the year's model: memGen_01 .. memDic_31 (hidden labels
// holding the booking texts), libGen_01 .. (free tiles) and occGen_01 ..
// (booked tiles); setDay() keeps them in step (the booked tile shows exactly
// when the text is not empty).
class TfrmPlanning : public WindowKit::MainWindowBase
{
    Q_OBJECT
public:
    explicit TfrmPlanning(QWidget *parent = nullptr);

    static QString caption(); // " Kennora - Planner prenotazioni box"
    static QString tileHint();
    // The warning of a 29 February that does not exist in the year.
    static QString missingDateWarning(const QString &dateText);
    // The messages of a planner file of the wrong size.
    static QString shortFileWarning();
    static QString longerFileWarning();
    // Shown on leaving a visit whose planner file could not be read when it
    // began: the visit's bookings were not written.
    static QString unsavedVisitWarning();
    // Asked when the save on leaving failed: the message that names the
    // failure's cause, then whether to leave without this visit's bookings.
    static QString leaveUnsavedQuestion(const QString &causeMessage);

    // What the chooser's "Apri" writes into the planner before showing it,
    // with the stored year it read (`found`: how the read ended), which the
    // showing puts into the days instead of reading the file again.
    void openYear(const QString &year, const QString &box, const QString &dimensioni, const QString &capacita,
        const QString &prezzo, const PlannerYear &stored, PlannerYear::Load found);

    // The day model.
    QString dayText(int day) const;
    void setDay(int day, const QString &text);
    bool dayBooked(int day) const;
    QLabel *memDay(int day) const { return m_mem.at(day); }
    DayTile *libDay(int day) const { return m_lib.at(day); }
    DayTile *occDay(int day) const { return m_occ.at(day); }

    // A click on either tile of a day: 29 February is first tested against
    // the year (dayAccepted: a warning when it does not exist), then the day
    // dialog opens preloaded with the day.
    bool dayAccepted(int day);
    void dayTileClick(int day);
    // The interval dialog, preloaded with the year and the box.
    void cmdIntervalloClick();
    // The booking summary of the days as they are now.
    void cmdRiepilogoClick();
    // The grid of the year in the preview, or through the print dialog.
    void cmdAnteprimaClick();
    void cmdStampaClick();

    // Clear (every day free, no position), load (when shown) and save (when
    // closed). The save returns false when the year could not be written,
    // with the message that names the cause in `failure`; it shows no box
    // itself (leaving asks what to do).
    void cmdNuovoClick();
    void formShow();
    bool cmdSalvaClick(QString *failure = nullptr);

    QFrame *panContainer;
    // The background rectangles (made by the layout table).
    QWidget *shpContainer, *shpControlli01, *shpIntervallo, *shpControlli02, *shpControlli03, *shpControlli04,
        *shpControlli06, *bkgCamera, *shpSezione01, *shpInfo;
    QLabel *icoTitolo, *icoAnno, *txtAnno, *panInfo, *lblPosizione;
    QPushButton *cmdIntervallo, *cmdRiepilogo, *cmdAnteprima, *cmdStampa, *cmdNuovo, *cmdSalva;
    QLabel *cmdGuida, *cmdEsci;
    QLineEdit *txtBox, *txtDimensioni, *txtCapacita, *txtPrezzo;
    QWidget *panMemGiorni;
    QList<QLabel *> titMesi; // titGen .. titDic

protected:
    // Shown, the visit begins (formShow); until it is hidden again, an end of
    // the program that closes no window (the display gone) saves it first.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Leaving (the exit command or the window manager's close) saves the
    // year first; a save that fails asks whether to leave without it, and
    // "No" keeps the planner open with every booking. Ended by a signal, a
    // save that fails asks nothing: the file stays as it is and the planner
    // closes.
    void closeEvent(QCloseEvent *event) override;
    void onClosed() override;

private:
    void buildCalendar(WindowKit::HintLine *hints);
    void showStarts();

    QList<QLabel *> m_mem;
    QList<DayTile *> m_lib;
    QList<DayTile *> m_occ;
    // The load failed: nothing is written on leaving, and leaving says so.
    bool m_loadFailed = false;
    // The year the chooser read for the next showing, and how its read ended.
    std::optional<std::pair<PlannerYear, PlannerYear::Load>> m_handedYear;
};

extern TfrmPlanning *frmPlanning;
