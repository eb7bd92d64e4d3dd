/*
 * Sets up the list of pending quotes as a ListWindow. Its lines come from the year file open in
 * the editor, read in records of QuoteRecord's size, filtered by QuoteListing::isPending and laid
 * out by QuoteListing::lineShape(). A double click goes through QuoteDelivery::pick with this
 * window's own delivery table.
 */
#include "quotes/Sospesi.h"

#include "common/ui/WindowNames.h"
#include "quotes/TrovaPreventivi.h"
#include "quotes/core/QuoteListing.h"
#include "quotes/core/QuoteRecord.h"

namespace
{

ListWindow::Setup pendingSetup()
{
    ListWindow::Setup s;
    s.caption = QStringLiteral(" Riepilogo preventivi in sospeso");
    s.printTitle = QStringLiteral("Riepilogo preventivi in sospeso");
    // Points at a function-local static, so the text outlives each window and is shared by every
    // instance.
    s.lastSearchText = &TfrmSospesi::lastSearchText();
    s.itemWidth = 1600;
    s.headingArt = QStringLiteral("preventivi");
    s.sorted = false;
    s.fillFromArchive(
        &QuoteDelivery::yearFile, QuoteRecord::size(), &QuoteListing::isPending, QuoteListing::lineShape());
    s.pick = QuoteDelivery::pick(TfrmSospesi::deliveries());
    return s;
}

} // namespace

TfrmSospesi::TfrmSospesi(QWidget *owner)
    : ListWindow(owner, pendingSetup())
{
    setObjectName(QLatin1String(WindowNames::frmSospesi));
}

const Delivery::Table &TfrmSospesi::deliveries()
{
    // Built once, on first call; its one route has an empty mode, where the search uses
    // "preventivi".
    static const Delivery::Table t { &QuoteRecord::layout(), { QuoteDelivery::editorRoute(QString()) } };
    return t;
}

QString &TfrmSospesi::lastSearchText()
{
    static QString text;
    return text;
}
