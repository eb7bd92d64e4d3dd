/*
 * Describes the dog-archive export to a spreadsheet. columns() holds one static row per column,
 * used both by the dialog's grid and by the written file. The constructor hands that table to the
 * ExportWindow base, together with the dog record layout, the archive path, the window size and
 * the open and help actions. The table is built on the first call and its reference is returned
 * for the rest of the program, so the base may keep it. Row order is column order, and each row
 * names the record fields its column draws from.
 */
#include "dogs/ExpCani.h"

#include "app/dialogs/Guida.h"
#include "app/dialogs/OpenURL.h"
#include "common/ui/WindowNames.h"
#include "dogs/core/DogRecord.h"

// Of the 26 rows, colNum is the only one with no file title, a file width of 0 and no fields;
// eight rows carry ed, the rest ro.
const QList<ExportWindow::Column> &TfrmExpCani::columns()
{
    using namespace DogRecord;
    // ro is a default ColumnFlags with no flag set, and ed carries Editable only; the short names
    // keep the table's last column narrow.
    constexpr ColumnFlags ro;
    constexpr ColumnFlags ed = Editable;
    // The label holds a non-ASCII character, so it is kept as a QString. The one value serves as
    // both the grid header and the file title of colInizioProp, so the two cannot drift apart. It
    // is read only while the static table is first built.
    const QString inizio = QStringLiteral("Data inizio propriet\u00E0");
    // clang-format off
    static const QList<Column> table{
        // control            grid header                 width  title in the file         width  fields            flags
        {"colNum",            "N.",                        60,   {},                         0,    {},               ro},
        {"colNome",           "Nome cane",                250,   "Nome cane",              250,    {Nome},           ro},
        {"colSesso",          "Sesso",                     80,   "Sesso",                  100,    {Sesso},          ro},
        {"colDataNasc",       "Data nascita",             150,   "Data nascita",           200,    {DataNasc},       ro},
        {"colGruppo",         "Gruppo appartenenza",      250,   "Gruppo appartenenza",    250,    {Gruppo},         ro},
        {"colRazza",          "Razza",                    250,   "Razza",                  250,    {Razza},          ro},
        {"colMantello",       "Colore mantello",          250,   "Colore mantello",        250,    {Mantello},       ed},
        {"colSegni",          "Segni particolari",        250,   "Segni particolari",      250,    {Segni},          ro},
        {"colSterilizzato",   "Sterilizzato",             150,   "Sterilizzato",           250,    {Sterilizzato},   ro},
        {"colLibretto",       "Libretto sanitario",       250,   "Libretto sanitario",     250,    {Libretto},       ro},
        {"colMedico",         "Medico veterinario",       250,   "Medico veterinario",     250,    {Medico},         ro},
        {"colROI",            "Numero ROI",               200,   "Numero ROI",             250,    {ROI},            ro},
        {"colMicrochip",      "Codice microchip",         200,   "Codice microchip",       250,    {Microchip},      ro},
        {"colDataApp",        "Data applicazione",        150,   "Data applicazione",      200,    {DataApp},        ro},
        {"colLocalizzazione", "Localizzazione",           250,   "Localizzazione",         250,    {Localizzazione}, ed},
        {"colTatuaggio",      "Tatuaggio",                250,   "Tatuaggio",              250,    {Tatuaggio},      ro},
        {"colPedigree",       "Pedigree",                 250,   "Pedigree",               250,    {Pedigree},       ed},
        {"colProprietario",   "Proprietario attuale",     250,   "Proprietario attuale",   250,    {Proprietario},   ed},
        {"colRecapito",       "Telefono preferenziale",   200,   "Telefono preferenziale", 250,    {Recapito},       ed},
        {"colCodFisc",        "Codice fiscale",           200,   "Codice fiscale",         250,    {CodFisc},        ed},
        {"colComuneRes",      "Comune di residenza",      250,   "Comune di residenza",    250,    {ComuneRes},      ro},
        {"colInizioProp",     inizio,                     180,   inizio,                   200,    {InizioProp},     ed},
        {"colAllevatore",     "Allevatore",               250,   "Allevatore",             250,    {Allevatore},     ro},
        {"colVaccinazioni",   "Vaccinazioni",             300,   "Vaccinazioni",           350,    {Vaccinazioni},   ro},
        {"colAlimentazione",  "Alimentazione",            300,   "Alimentazione",          350,    {Alimentazione},  ed},
        {"colNote",           "Note",                     350,   "Note",                   350,    {Note},           ro},
    };
    // clang-format on
    return table;
}

// Setup is filled by position, so these entries must keep the order the struct declares: the title
// with its leading blank, the fixed window size, the column table, the number 10, the file and
// sheet names, the record layout, then three callbacks. The path is wrapped in a lambda, so
// DogRecord::path() runs each time the window calls it, not once here.
TfrmExpCani::TfrmExpCani(QWidget *owner)
    : ExportWindow(owner,
        Setup {
            QStringLiteral(" Esporta archivio anagrafico cani in Microsoft Excel"),
            QSize(862, 560),
            columns(),
            10,
            fileName(),
            sheetName(),
            &DogRecord::layout(),
            [] { return DogRecord::path(); },
            [](const QString &target) { TMisc::Open(target); },
            [](QWidget *window) { ShowHelp(window, HelpTopic::DogsExport); },
        })
{
    // The name comes from the WindowNames constant rather than a literal, so it stays equal to
    // every other use of that constant.
    setObjectName(QLatin1String(WindowNames::frmExpCani));
}
