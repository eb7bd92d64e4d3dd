/*
 * Builds and writes the dog sheet as rich text. fields() pairs each editor control with its label,
 * and document() writes the values it is given in that same index order, so the caller's list must
 * follow fields(). escaped() and the blanking of control characters stop any value from being read
 * as rich-text markup. write() hands the finished bytes to SafeFile.
 */
#include "dogs/core/DogSheetRtf.h"

#include "common/Cp1252.h"
#include "common/ProgramFolder.h"
#include "common/SafeFile.h"

namespace DogSheetRtf
{

const QList<Field> &fields()
{
    // Entry i here takes value i in document(). Inserting or moving an entry shifts every later
    // value onto a different label.
    static const QList<Field> list = {
        { "txtNome", "Nome cane:" },
        { "txtSesso", "Sesso:" },
        { "txtDataNasc", "Data nascita:" },
        { "txtGruppo", "Gruppo appartenenza:" },
        { "txtRazza", "Razza:" },
        { "txtMantello", "Colore mantello:" },
        { "txtPelo", "Tipologia pelo:" },
        { "txtSegni", "Segni particolari:" },
        { "txtAltezza", "Altezza:" },
        { "txtLunghezza", "Lunghezza:" },
        { "txtTaglia", "Taglia:" },
        { "txtPeso", "Peso:" },
        { "txtSterilizzato", "Sterilizzato:" },
        { "txtLibretto", "Libretto sanitario:" },
        { "txtMedico", "Medico veterinario:" },
        { "txtROI", "Numero ROI:" },
        { "txtMicrochip", "Codice microchip:" },
        { "txtDataApp", "Data applicazione:" },
        { "txtLocalizzazione", "Localizzazione microchip:" },
        { "txtTatuaggio", "Tatuaggio:" },
        { "txtPedigree", "Pedigree:" },
        { "txtAggressivo", "Comportamento verso persone o altri cani:" },
        { "txtGuinzaglio", "Comportamento al guinzaglio:" },
        { "txtGiochi", "Giochi preferiti:" },
        { "txtProprietario", "Proprietario attuale:" },
        { "txtRecapito", "Telefono preferenziale:" },
        { "txtCodFisc", "Codice fiscale:" },
        { "txtComuneRes", "Comune di residenza:" },
        { "txtInizioProp", "Data inizio possesso:" },
        { "txtAllevatore", "Allevatore:" },
        { "txtPassaggi", "Passaggi di possesso:" },
        { "txtPadre", "Padre:" },
        { "txtNonniPat", "Nonni paterni:" },
        { "txtBisnonniPat", "Bisnonni paterni:" },
        { "txtTrisnonniPat", "Trisnonni paterni:" },
        { "txtMadre", "Madre:" },
        { "txtNonniMat", "Nonni materni:" },
        { "txtBisnonniMat", "Bisnonni materni:" },
        { "txtTrisnonniMat", "Trisnonni materni:" },
        { "txtCampionatiIta", "Campionati italiani:" },
        { "txtCampionatiInt", "Campionati internazionali:" },
        { "txtTitoli", "Titoli e brevetti vari:" },
        { "txtAccompagnatori", "Accompagnatori:" },
        { "txtIscrizioni", "Iscrizioni a club:" },
        { "txtVaccinazioni", "Vaccinazioni:" },
        { "txtSverminazioni", "Sverminazioni:" },
        { "txtTrattamenti", "Trattamenti antiparassitari:" },
        { "txtAccertamenti", "Accertamenti diagnostici:" },
        { "txtMalattie", "Malattie pregresse:" },
        { "txtInterventi", "Interventi chirurgici:" },
        { "txtProfilassi", "Profilassi in corso:" },
        { "txtDifetti", "Difetti fisici:" },
        { "txtAlimentazione", "Alimentazione:" },
        { "txtNote", "Note:" },
    };
    return list;
}

QString path()
{
    return programFile(QStringLiteral("Scheda_Cane.rtf"));
}

QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QByteArray document(const QStringList &values)
{
    QByteArray out;
    // Code page 1252 is declared to match Cp1252::encode below. Font 0 is Verdana with charset 0,
    // font 1 is Verdana with none, and colour 1 is black.
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}"
           "{\\f1\\fnil Verdana;}}";
    out += "{\\colortbl ;\\red0\\green0\\blue0;}";
    // The title is centred and bold at \fs24, which is half-points, so 12 pt; the switch to
    // \f1\fs16 ends it.
    out += "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 SCHEDA ANAGRAFICA CANE\\f1\\fs16";
    // The rule under the title is 48 underscores, again at \fs24.
    out += "\\par \\fs24 " + QByteArray(48, '_');
    out += "\\par";
    const QList<Field> &list = fields();
    for (int i = 0; i < list.size(); ++i) {
        // The first field opens a fresh paragraph with \pard, ending the title's centring, and
        // sets the body size. Its label is bold only because the title's \b is still on. Later
        // fields start with \par, which follows the \par that closed the previous field, leaving
        // an empty paragraph between two fields.
        out += i == 0 ? "\\par \\pard\\f0\\fs20 " : "\\par \\b ";
        out += list.at(i).label;
        // Bold ends after the label. The separating blank is written in font 1, then font 0 is
        // taken up again for the value.
        out += "\\b0\\f1  \\f0 ";
        // A control character typed or pasted into a value (a line break,
        // BEL, ESC, VT, NEL, a line or paragraph separator, ...) is written
        // as a blank: the document stays one well-formed line.
        QString value = escaped(values.value(i));
        // This runs after escaping and only replaces control characters, so it can neither add nor
        // remove a backslash or brace.
        for (QChar &c : value) {
            if (Cp1252::writtenAsBlank(c.unicode()))
                c = QLatin1Char(' ');
        }
        out += Cp1252::encode(value);
        // After the last value bold is switched on again, before the closing paragraphs.
        if (i == list.size() - 1)
            out += "\\b";
        out += "\\par";
    }
    out += "\\par }";
    return out;
}

FileFailure write(const QString &target, const QStringList &values)
{
    // The document is built in full in memory and written in one call; the FileFailure that
    // SafeFile reports is returned unchanged.
    return SafeFile::writeWhole(target, document(values));
}

} // namespace DogSheetRtf
