/*
 * Describes the box archive: its record layout, built once, its path in the program folder and the
 * warning shown for a box number unfit for a file name.
 */
#include "catalog/core/BoxRecord.h"

#include "common/ProgramFolder.h"

namespace BoxRecord
{

const RecordLayout &layout()
{
    // A function-local static, built on the first call and returned by every later one; the widths
    // follow the Field enum, the two repeats standing for File01..File03 and Desc01..Desc03.
    static const RecordLayout box
        = RecordLayout::Builder()
              .add({ { "Box", 30 }, { "Dimensioni", 30 }, { "Capacita", 30 }, { "Prezzo", 15 }, { "Tipologia", 50 },
                  { "Taglia", 250 }, { "Descrizione", 250 }, { "Collocazione", 250 }, { "Accessori", 250 },
                  { "Note", 250 }, { "NonPrenotabile", 2 } })
              .repeat(3, { { "File", 250 } })
              .repeat(3, { { "Desc", 250 } })
              .build();
    return box;
}

QString path()
{
    return programFile(fileName());
}

QString numberWarning()
{
    return QStringLiteral("Attenzione: il numero del box contiene caratteri non ammessi nel nome di un file.\n\r\n\r"
                          "Per poter utilizzare il planner delle prenotazioni \u00E8 necessario correggere il numero "
                          "del box nell'apposito archivio.");
}

} // namespace BoxRecord
