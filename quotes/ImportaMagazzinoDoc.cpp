/*
 * Shows a modal list of price-list services for one row of the quote window. ListWindow fills it
 * from the service archive with only the services QuoteListing::isOfferedService accepts, and a
 * pick delivers the chosen service's code, description and price into that row. openForRow writes
 * the row's key into the hidden lblMemory before the dialog shows. The pick reads that key back to
 * choose among the routes, and each route's after-step empties the row's amount and the five
 * totals.
 */
#include "quotes/ImportaMagazzinoDoc.h"

#include "catalog/core/CatalogListing.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ui/ControlText.h"
#include "common/ui/WindowNames.h"
#include "quotes/QuoteControls.h"
#include "quotes/core/QuoteListing.h"
#include "quotes/core/QuoteRecord.h"

#include <QLabel>
#include <QShowEvent>

namespace
{

ListWindow::Setup importSetup(TfrmImportaMagazzinoDoc *self)
{
    ListWindow::Setup s;
    s.caption = QStringLiteral(" Importazione dati da listino prezzi");
    s.printTitle = QStringLiteral("Servizi in listino prezzi");
    // A static text shared by every instance, so the search survives between openings of the
    // dialog.
    s.lastSearchText = &TfrmImportaMagazzinoDoc::lastSearchText();
    s.itemWidth = 1600;
    s.headingArt = QStringLiteral("listino");
    s.fillFromArchive(
        &ServiceRecord::path, ServiceRecord::size(), &QuoteListing::isOfferedService, CatalogListing::serviceShape());
    s.pick = ListWindow::tablePick(&ServiceRecord::path, ServiceRecord::size(), TfrmImportaMagazzinoDoc::deliveries(),
        [self] { return WindowKit::callerMode(self->lblMemory); });
    return s;
}

} // namespace

TfrmImportaMagazzinoDoc::TfrmImportaMagazzinoDoc(QWidget *owner)
    : ListWindow(owner, importSetup(this))
{
    setObjectName(QLatin1String(WindowNames::frmImportaMagazzinoDoc));
    lblMemory = WindowKit::hiddenLabel(this, "lblMemory");
}

QString &TfrmImportaMagazzinoDoc::lastSearchText()
{
    static QString text;
    return text;
}

QString TfrmImportaMagazzinoDoc::rowKey(int row)
{
    // rowKey(3) gives "pre_art_03": two digits, zero-padded.
    return QStringLiteral("pre_art_%1").arg(row, 2, 10, QLatin1Char('0'));
}

QStringList TfrmImportaMagazzinoDoc::emptiedControls(int row)
{
    using namespace QuoteRecord;
    // The price just delivered makes the old row amount and the totals stale, so they are emptied
    // until the next calculation.
    QStringList names { QuoteControls::name(rowField(Importo01, row)) };
    for (int f : { TotImponibile, TotImposta, TotIva, TotEsente, TotFattura })
        names << QuoteControls::name(f);
    return names;
}

const Delivery::Table &TfrmImportaMagazzinoDoc::deliveries()
{
    // Built once by an immediately invoked lambda: one route per row from 1 to RowCount, keyed by
    // rowKey, each mapping code, description and price to that row's controls.
    static const Delivery::Table t = [] {
        using namespace QuoteRecord;
        Delivery::Table table { &ServiceRecord::layout(), {} };
        for (int row = 1; row <= RowCount; ++row) {
            const QStringList emptied = emptiedControls(row);
            table.routes.push_back({ rowKey(row), WindowNames::frmPreventivi,
                { { ServiceRecord::Codice, QuoteControls::name(rowField(Codice01, row)) },
                    { ServiceRecord::Descrizione, QuoteControls::name(rowField(Desc01, row)) },
                    { ServiceRecord::Prezzo, QuoteControls::name(rowField(Prezzo01, row)) } },
                false, [emptied](QWidget *target, const RecordBuffer &, qint64) {
                    // Runs on the target window after the fields are written, emptying each named
                    // control.
                    for (const QString &name : emptied)
                        ControlText::setNamed(target, name, QString());
                } });
        }
        return table;
    }();
    return t;
}

void TfrmImportaMagazzinoDoc::showEvent(QShowEvent *event)
{
    // Read before the base showEvent so the first show can be told apart. Only a show the program
    // asks for, not a spontaneous one from the window system, centres the dialog, and only once.
    const bool first = !m_centred;
    ListWindow::showEvent(event);
    if (first && !event->spontaneous()) {
        m_centred = true;
        WindowKit::centreOn(this, nullptr);
    }
}

void TfrmImportaMagazzinoDoc::openForRow(QWidget *owner, int row)
{
    // The setup lambda writes the row's key into lblMemory, which the pick later reads.
    WindowKit::openModalDialog<TfrmImportaMagazzinoDoc>(
        owner, [row](TfrmImportaMagazzinoDoc &d) { d.lblMemory->setText(rowKey(row)); });
}
