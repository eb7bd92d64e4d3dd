/*
 * Sets up the window that exports the quotes archive to a Microsoft Excel file. A static column
 * table gives, for each grid control, its header and width in the grid, its title and width in the
 * file, the quote record fields it shows and its flags. The constructor hands that table to
 * ExportWindow together with the caption, the window size, the file and sheet names, the quote
 * record layout, the yearly archive path, an opener for the finished file and the help topic.
 */
#include "quotes/ExpPreventivi.h"

#include "app/dialogs/Guida.h"
#include "app/dialogs/OpenURL.h"
#include "common/ui/WindowNames.h"
#include "quotes/TrovaPreventivi.h"
#include "quotes/core/QuoteRecord.h"

// The table is a function-local static, built on the first call and returned by reference
// afterwards. colNum has no file title, a file width of 0 and no field. colCapCliente is 100 wide
// in the grid but 70 in the file, and colCliente's file title is shorter than its grid header.
const QList<ExportWindow::Column> &TfrmExpPreventivi::columns()
{
    using namespace QuoteRecord;
    // Default flags: neither right-aligned numbers nor editable.
    constexpr ColumnFlags ro;
    // Given to the six money and rate columns, colTotImponibile through colTotFattura.
    constexpr ColumnFlags amount = AlignRight | Numbers;
    // Editable marks only the last six columns, colTotImposta through colSaldata; colTotImponibile
    // and colPercIva stay read-only.
    constexpr ColumnFlags ed = Editable;
    // One text with the escaped accented letter serves as grid header and file title of both city
    // columns.
    const QString citta = QStringLiteral("Citt\u00E0");
    // clang-format off
    static const QList<Column> table{
        // control            grid header                                   width  title in the file           width  fields            flags
        {"colNum",            "N.",                                          60,   {},                           0,   {},               ro},
        {"colNumFatt",        "Preventivo n.",                              160,   "Preventivo n.",            160,   {NumFatt},        ro},
        {"colData",           "Data emissione",                             120,   "Data emissione",           120,   {Data},           ro},
        {"colDitta",          "Ditta emittente",                            250,   "Ditta emittente",          250,   {Ditta},          ro},
        {"colCittaDitta",     citta,                                        250,   citta,                      250,   {CittaDitta},     ro},
        {"colIvaDitta",       "Partita IVA",                                150,   "Partita IVA",              150,   {IvaDitta},       ro},
        {"colCodFiscDitta",   "Codice fiscale",                             150,   "Codice fiscale",           150,   {CodFiscDitta},   ro},
        {"colCliente",        "Cognome e nome o ragione sociale Cliente",   250,   "Cognome e nome Cliente",   250,   {Cliente},        ro},
        {"colViaCliente",     "Via e numero civico",                        250,   "Via e numero civico",      250,   {ViaCliente},     ro},
        {"colCapCliente",     "CAP",                                        100,   "CAP",                       70,   {CapCliente},     ro},
        {"colCittaCliente",   citta,                                        250,   citta,                      250,   {CittaCliente},   ro},
        {"colProvCliente",    "Prov.",                                       50,   "Prov.",                     50,   {ProvCliente},    ro},
        {"colIvaCliente",     "Partita IVA Cliente",                        150,   "Partita IVA Cliente",      150,   {IvaCliente},     ro},
        {"colCodFiscCliente", "Codice fiscale Cliente",                     150,   "Codice fiscale Cliente",   150,   {CodFiscCliente}, ro},
        {"colRiferimenti",    "Riferimenti",                                250,   "Riferimenti",              250,   {Riferimenti},    ro},
        {"colPagamento",      "Pagamento",                                  250,   "Pagamento",                250,   {Pagamento},      ro},
        {"colBanca",          "Banca d'appoggio",                           250,   "Banca d'appoggio",         250,   {Banca},          ro},
        {"colIban",           "IBAN",                                       250,   "IBAN",                     250,   {Iban},           ro},
        {"colTotImponibile",  "Totale imponibile",                          150,   "Totale imponibile",        150,   {TotImponibile},  amount},
        {"colPercIva",        "% IVA",                                      100,   "% IVA",                    100,   {PercIva},        amount},
        {"colTotImposta",     "Totale imposta",                             150,   "Totale imposta",           150,   {TotImposta},     ed | amount},
        {"colTotIva",         "Totale IVA inclusa",                         150,   "Totale IVA inclusa",       150,   {TotIva},         ed | amount},
        {"colTotEsente",      "Totale esente",                              150,   "Totale esente",            150,   {TotEsente},      ed | amount},
        {"colTotFattura",     "TOTALE PREVENTIVO",                          150,   "TOTALE PREVENTIVO",        150,   {TotFattura},     ed | amount},
        {"colNote",           "Note",                                       350,   "Note",                     350,   {Note},           ed},
        {"colSaldata",        "In sospeso",                                 100,   "In sospeso",               100,   {Saldata},        ed},
    };
    // clang-format on
    return table;
}

// The Setup is filled in member order. The finished file opens through TMisc::Open, and the help
// opens on HelpTopic::QuotesExport for the window that asks.
TfrmExpPreventivi::TfrmExpPreventivi(QWidget *owner)
    : ExportWindow(owner,
        Setup {
            QStringLiteral(" Esporta archivio preventivi in Microsoft Excel"),
            QSize(862, 560),
            columns(),
            10,
            fileName(),
            sheetName(),
            &QuoteRecord::layout(),
            &QuoteDelivery::yearFile,
            [](const QString &target) { TMisc::Open(target); },
            [](QWidget *window) { ShowHelp(window, HelpTopic::QuotesExport); },
        })
{
    // The name comes from WindowNames, the same list by which the price-list import's delivery
    // routes name the quote window.
    setObjectName(QLatin1String(WindowNames::frmExpPreventivi));
}
