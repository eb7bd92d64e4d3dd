/*
 * Builds the modal summary lists of the deadlines. summarySetup fills a ListWindow setup for one
 * kind: its titles, the kind's remembered search text, and the rows of the archive reached through
 * DeadlineEditorLink::openFile that DeadlineListing::meets accepts for that kind. Its pick hands
 * the chosen row on through DeadlineEditorLink::summaryDeliveries. open builds one such window,
 * runs it and deletes it.
 */
#include "deadlines/Summaries.h"

#include "common/ui/WindowNames.h"
#include "deadlines/DeadlineEditorLink.h"
#include "deadlines/core/DeadlineRecord.h"

#include <QPointer>

namespace
{

ListWindow::Setup summarySetup(DeadlineSummary::Kind kind)
{
    ListWindow::Setup s;
    s.printTitle = DeadlineSummary::printTitle(kind);
    // The caption is the print title with one leading space.
    s.caption = QLatin1Char(' ') + s.printTitle;
    // The pointer reaches the static per-kind text, so the list finds the last search again the
    // next time it opens.
    s.lastSearchText = &DeadlineSummary::lastSearchText(kind);
    s.itemWidth = 1600;
    s.headingArt = QStringLiteral("scadenze");
    s.fillFromArchive(
        &DeadlineEditorLink::openFile, DeadlineRecord::size(),
        [kind](const char *record) { return DeadlineListing::meets(kind, record); }, DeadlineListing::summaryShape());
    s.pick = ListWindow::tablePick(
        &DeadlineEditorLink::openFile, DeadlineRecord::size(), DeadlineEditorLink::summaryDeliveries());
    return s;
}

} // namespace

DeadlineSummary::DeadlineSummary(QWidget *owner, Kind kind)
    : ListWindow(owner, summarySetup(kind))
    , m_kind(kind)
{
    setObjectName(QLatin1String(globalName(kind)));
}

QString DeadlineSummary::printTitle(Kind kind)
{
    switch (kind) {
    case Kind::PaymentsToMake:
        return QStringLiteral("Riepilogo pagamenti da effettuare");
    case Kind::PaymentsMade:
        return QStringLiteral("Riepilogo pagamenti effettuati");
    case Kind::ToConfirm:
        // ToConfirm and any value outside the switch fall through to the return below.
        break;
    }
    return QStringLiteral("Riepilogo appuntamenti da confermare");
}

const char *DeadlineSummary::globalName(Kind kind)
{
    switch (kind) {
    case Kind::PaymentsToMake:
        return WindowNames::frmConfermati;
    case Kind::PaymentsMade:
        return WindowNames::frmNonConfermati;
    case Kind::ToConfirm:
        break;
    }
    return WindowNames::frmDaConfermare;
}

QString &DeadlineSummary::lastSearchText(Kind kind)
{
    // One slot per kind, indexed by int(kind). The texts live for the whole program, so every
    // window of the same kind shares one.
    static QString texts[3];
    return texts[int(kind)];
}

void DeadlineSummary::open(QWidget *editor, Kind kind)
{
    // The QPointer becomes null if the window is destroyed during exec; delete on that null
    // pointer then does nothing.
    QPointer<DeadlineSummary> window = new DeadlineSummary(editor, kind);
    window->exec();
    delete window.data();
}
