/*
 * Sets up the quote search and the delivery of a found quote to the editor. quoteSearchSetup fills
 * in the list settings, the ten filters (edit name, caption, record field, next edit) and how the
 * year file is read; the constructor then binds each filter edit to its member by name.
 * QuoteDelivery reaches the editor only through WindowRegistry and control names. yearFile reads
 * lblFile when called, editorRoute maps every record field to the control of that name, and pick
 * hands both to ListWindow::tablePick.
 */
#include "quotes/TrovaPreventivi.h"

#include "common/TextRoutines.h"
#include "common/ui/ControlText.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "quotes/QuoteControls.h"
#include "quotes/core/QuoteListing.h"
#include "quotes/core/QuoteRecord.h"

#include <QLabel>
#include <QLineEdit>

namespace
{

SearchWindow::Setup quoteSearchSetup(TfrmTrovaPreventivi *self)
{
    const RecordLayout &layout = QuoteRecord::layout();
    // Captures layout by reference and is used only while the filter table below is built.
    auto field = [&](int f) { return FieldRef::of(layout, f); };
    using namespace QuoteRecord;
    SearchWindow::Setup s;
    s.list.caption = QStringLiteral(" Trova preventivi in archivio");
    s.list.printTitle = QStringLiteral("Riepilogo preventivi emessi");
    s.list.lastSearchText = &TfrmTrovaPreventivi::lastSearchText();
    s.list.itemWidth = 1600;
    s.list.headingArt = QStringLiteral("preventivi");
    // self is only stored here; mode() runs when a line is picked, after the window is fully
    // built.
    s.list.pick = QuoteDelivery::pick(QuoteDelivery::searchTable(), [self] { return self->mode(); });
    // Each entry's last element names the next entry's edit, and txtNote names txtNumFatt, so the
    // ten filters form a ring.
    s.filters = {
        { "txtNumFatt", QStringLiteral("Preventivo n."), field(NumFatt), "txtData" },
        { "txtData", QStringLiteral("Data emissione (gg/mm/aaaa):"), field(Data), "txtCliente" },
        { "txtCliente", QStringLiteral("Cliente:"), field(Cliente), "txtViaCliente" },
        { "txtViaCliente", QStringLiteral("Via e numero civico:"), field(ViaCliente), "txtCittaCliente" },
        { "txtCittaCliente", QStringLiteral("Citt\u00E0:"), field(CittaCliente), "txtPagamento" },
        { "txtPagamento", QStringLiteral("Pagamento:"), field(Pagamento), "txtIvaCliente" },
        { "txtIvaCliente", QStringLiteral("Partita IVA:"), field(IvaCliente), "txtCodFiscCliente" },
        { "txtCodFiscCliente", QStringLiteral("Codice fiscale:"), field(CodFiscCliente), "txtRiferimenti" },
        { "txtRiferimenti", QStringLiteral("Riferimenti:"), field(Riferimenti), "txtNote" },
        { "txtNote", QStringLiteral("Note:"), field(Note), "txtNumFatt" },
    };
    // A function rather than a path, so the editor's lblFile is read anew whenever the search
    // needs the file.
    s.path = &QuoteDelivery::yearFile;
    s.recordSize = QuoteRecord::size();
    s.line = QuoteListing::lineShape();
    s.minLineChars = QuoteListing::kFixedChars;
    s.countBeginning = SearchMatch::kElencoBeginning;
    return s;
}

} // namespace

TfrmTrovaPreventivi::TfrmTrovaPreventivi(QWidget *owner)
    : SearchWindow(owner, quoteSearchSetup(this))
{
    setObjectName(QLatin1String(WindowNames::frmTrovaPreventivi));
    // Each member is the filter edit of its name: a filter renamed or left
    // out of the table fails here, not in a search that reads the wrong edit.
    const auto filter
        = [this](const char *name) { return WindowKit::named<QLineEdit>(panAvvio, name, Qt::FindDirectChildrenOnly); };
    txtNumFatt = filter("txtNumFatt");
    txtData = filter("txtData");
    txtCliente = filter("txtCliente");
    txtViaCliente = filter("txtViaCliente");
    txtCittaCliente = filter("txtCittaCliente");
    txtPagamento = filter("txtPagamento");
    txtIvaCliente = filter("txtIvaCliente");
    txtCodFiscCliente = filter("txtCodFiscCliente");
    txtRiferimenti = filter("txtRiferimenti");
    txtNote = filter("txtNote");
}

QString &TfrmTrovaPreventivi::lastSearchText()
{
    static QString text;
    return text;
}

void TfrmTrovaPreventivi::openPicker(QWidget *owner)
{
    WindowKit::openModalDialog<TfrmTrovaPreventivi>(
        owner, [](TfrmTrovaPreventivi &d) { d.lblMemory->setText(QStringLiteral("preventivi")); });
}

namespace QuoteDelivery
{

// Looked up by global name on every call, so it follows whichever year file the editor shows at
// that moment.
QString yearFile()
{
    return TrimText(
        ControlText::named(WindowRegistry::get(QLatin1String(WindowNames::frmPreventivi)), QStringLiteral("lblFile")));
}

Delivery::Route editorRoute(const QString &mode)
{
    Delivery::Route r { mode, WindowNames::frmPreventivi, {}, true, {} };
    // Each field index from 0 to FieldCount - 1 is paired with QuoteControls::name(f).
    for (int f = 0; f < QuoteRecord::FieldCount; ++f)
        r.fields.push_back({ f, QuoteControls::name(f) });
    return r;
}

const Delivery::Table &searchTable()
{
    // Built once, on first call.
    static const Delivery::Table t { &QuoteRecord::layout(), { editorRoute(QStringLiteral("preventivi")) } };
    return t;
}

std::function<void(qint64)> pick(const Delivery::Table &table, std::function<QString()> mode)
{
    // yearFile is passed as a function, so the file path is read when the pick runs, not when the
    // list is set up.
    return ListWindow::tablePick(&yearFile, QuoteRecord::size(), table, std::move(mode));
}

} // namespace QuoteDelivery
