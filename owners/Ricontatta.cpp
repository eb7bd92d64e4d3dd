/*
 * Builds the list window of owners to call back. Its setup fills the list from the owner archive
 * with only the records that OwnerListing::isCallBack accepts, shaped by callBackShape, and opens
 * a picked record through the deliveries table. The search text and the table are function-local
 * statics, so they are made on first use and outlive each window.
 */
#include "owners/Ricontatta.h"

#include "owners/TrovaClienti.h"
#include "owners/core/OwnerListing.h"
#include "owners/core/OwnerRecord.h"

namespace
{

ListWindow::Setup callBackSetup()
{
    ListWindow::Setup s;
    s.caption = QStringLiteral(" Riepilogo proprietari da ricontattare");
    s.printTitle = QStringLiteral("Riepilogo proprietari da ricontattare");
    s.lastSearchText = &TfrmRicontatta::lastSearchText();
    s.itemWidth = 1600;
    s.headingArt = QStringLiteral("proprietari");
    s.fillFromArchive(
        &OwnerRecord::path, OwnerRecord::size(), &OwnerListing::isCallBack, OwnerListing::callBackShape());
    s.pick = ListWindow::tablePick(&OwnerRecord::path, OwnerRecord::size(), TfrmRicontatta::deliveries());
    return s;
}

} // namespace

TfrmRicontatta::TfrmRicontatta(QWidget *owner)
    : ListWindow(owner, callBackSetup())
{
}

const Delivery::Table &TfrmRicontatta::deliveries()
{
    static const Delivery::Table t { &OwnerRecord::layout(), { OwnerDelivery::ownerEditorRoute(QString()) } };
    return t;
}

QString &TfrmRicontatta::lastSearchText()
{
    static QString text;
    return text;
}
