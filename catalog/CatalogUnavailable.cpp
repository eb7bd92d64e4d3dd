/*
 * Builds a list window of the flagged records of one catalogue archive from a Twin. The Twin's
 * flagged and line functions fill the list from the archive, and ListWindow::tablePick over the
 * same archive handles picks.
 */
#include "catalog/CatalogUnavailable.h"

#include "catalog/core/ServiceRecord.h"

namespace
{

ListWindow::Setup unavailableSetup(const TCatalogUnavailable::Twin &twin)
{
    ListWindow::Setup s;
    s.caption = QString::fromUtf8(twin.caption);
    s.printTitle = s.caption.trimmed();
    s.lastSearchText = twin.lastSearchText;
    s.itemWidth = 1600;
    // The heading art is listino for the service layout and box for any other layout.
    s.headingArt = twin.layout == &ServiceRecord::layout() ? QStringLiteral("listino") : QStringLiteral("box");
    s.fillFromArchive(twin.path, twin.layout->size(), twin.flagged, twin.line);
    s.pick = ListWindow::tablePick(twin.path, twin.layout->size(), *twin.deliveries);
    return s;
}

} // namespace

TCatalogUnavailable::TCatalogUnavailable(const Twin &twin, QWidget *owner)
    : ListWindow(owner, unavailableSetup(twin))
{
}
