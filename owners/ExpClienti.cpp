/*
 * Sets up the owner-archive export to a spreadsheet in the same shape as the dog export. A static
 * column table and a constructor pass that table, the owner record layout and path, the window
 * size and the open and help actions to the ExportWindow base. Row order is column order. Each row
 * gives the grid header and width, the file title and width, the record fields it reads and its
 * flags.
 */
#include "owners/ExpClienti.h"

#include "app/dialogs/Guida.h"
#include "app/dialogs/OpenURL.h"
#include "common/ui/WindowNames.h"
#include "owners/core/OwnerRecord.h"

// colNum is the only row without a file title, file width or fields. Two rows read two fields
// each: colComuneNasc takes ComuneNasc and ProvNasc, and colComuneRes takes ComuneRes and ProvRes.
// The birth-place grid header is longer than its file title. Nine of the 26 rows carry ed, and
// file widths may be narrower than grid widths, as for colScadeCarta (160 against 150).
const QList<ExportWindow::Column> &TfrmExpClienti::columns()
{
    using namespace OwnerRecord;
    // ro sets no flag, and ed sets Editable only.
    constexpr ColumnFlags ro;
    constexpr ColumnFlags ed = Editable;
    // Kept once as a QString because it is both the grid header and the file title of colEstremi,
    // so the two always agree. Its non-ASCII character is written directly in the literal rather
    // than as an escape.
    const QString pagamento = QStringLiteral("Modalità di pagamento");
    // clang-format off
    static const QList<Column> table{
        // control          grid header                           width  title in the file          width  fields                   flags
        {"colNum",          "N.",                                  60,   {},                          0,   {},                      ro},
        {"colCliente",      "Cognome e nome",                     250,   "Cognome e nome",          250,   {Cliente},               ro},
        {"colDataNasc",     "Data di nascita",                    120,   "Data di nascita",         200,   {DataNasc},              ro},
        {"colComuneNasc",   "Comune / Stato estero di nascita",   250,   "Comune di nascita",       250,   {ComuneNasc, ProvNasc},  ro},
        {"colRecapito",     "Telefono preferenziale",             200,   "Telefono preferenziale",  250,   {Recapito},              ro},
        {"colIndirizzoRes", "Indirizzo di residenza",             250,   "Indirizzo di residenza",  300,   {IndirizzoRes},          ro},
        {"colComuneRes",    "Comune di residenza",                250,   "Comune di residenza",     250,   {ComuneRes, ProvRes},    ed},
        {"colEstremi",      pagamento,                            250,   pagamento,                 250,   {Estremi},               ro},
        {"colTelCasa",      "Tel. casa",                          200,   "Tel. casa",               250,   {TelCasa},               ro},
        {"colTelUff",       "Tel. ufficio",                       200,   "Tel. ufficio",            250,   {TelUff},                ro},
        {"colTelCel",       "Tel. cellulare",                     200,   "Tel. cellulare",          250,   {TelCel},                ro},
        {"colFax",          "Fax",                                200,   "Fax",                     250,   {Fax},                   ro},
        {"colEmail",        "E-mail",                             250,   "E-mail",                  250,   {Email},                 ro},
        {"colCodFisc",      "Codice fiscale",                     150,   "Codice fiscale",          250,   {CodFisc},               ro},
        {"colPartitaIva",   "Partita IVA",                        150,   "Partita IVA",             250,   {PartitaIva},            ed},
        {"colCarta",        "Carta di credito n.",                250,   "Carta di credito n.",     300,   {Carta},                 ro},
        {"colScadeCarta",   "Scadenza",                           160,   "Scadenza",                150,   {ScadeCarta},            ed},
        {"colIban",         "IBAN",                               250,   "IBAN",                    300,   {Iban},                  ed},
        {"colDocumento",    "Estremi documento",                  280,   "Estremi documento",       280,   {Documento},             ed},
        {"colOccupazione",  "Occupazione",                        250,   "Occupazione",             250,   {Occupazione},           ed},
        {"colCivile",       "Stato civile",                       250,   "Stato civile",            250,   {Civile},                ro},
        {"colTitoli",       "Titoli e qualifiche",                280,   "Titoli e qualifiche",     280,   {Titoli},                ed},
        {"colCaniOra",      "Cani posseduti attualmente",         300,   "Cani posseduti attualmente", 300, {CaniOra},              ro},
        {"colCaniPrima",    "Cani posseduti in passato",          300,   "Cani posseduti in passato", 300,  {CaniPrima},             ro},
        {"colQuestioni",    "Questioni in sospeso",               300,   "Questioni in sospeso",    300,   {Questioni},             ed},
        {"colNote",         "Note",                               350,   "Note",                    300,   {Note},                  ed},
    };
    // clang-format on
    return table;
}

// Setup is filled by position, in the order the struct declares its entries. Unlike the dog
// export, the path is passed as the function &OwnerRecord::path itself rather than through a
// lambda, and the window calls it whenever it needs the path.
TfrmExpClienti::TfrmExpClienti(QWidget *owner)
    : ExportWindow(owner,
        Setup {
            QStringLiteral(" Esporta archivio proprietari in Microsoft Excel"),
            QSize(862, 560),
            columns(),
            10,
            fileName(),
            sheetName(),
            &OwnerRecord::layout(),
            &OwnerRecord::path,
            [](const QString &target) { TMisc::Open(target); },
            [](QWidget *window) { ShowHelp(window, HelpTopic::OwnersExport); },
        })
{
    // The name comes from WindowNames rather than a literal, so it matches every other use of that
    // constant.
    setObjectName(QLatin1String(WindowNames::frmExpClienti));
}
