/*
 * Stores and lists the costs of one dog. line() turns a record into the text the list shows, and
 * amountOf() and total() read amounts back out of those texts, so a total is computed from the
 * lines rather than from the file. save() writes one record, either over an existing one or at the
 * end.
 */
#include "dogs/core/DogCostRecord.h"

#include "common/ArchiveFile.h"
#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"

namespace DogCostRecord
{

const RecordLayout &layout()
{
    // Built once. line() pads to these same widths (10, 40, 26, 26), so a width changed here must
    // be changed there too.
    static const RecordLayout costs
        = RecordLayout::Builder()
              .add({ { "Data", 10 }, { "Causale", 40 }, { "Pagatore", 26 }, { "Beneficiario", 26 }, { "Importo", 15 } })
              .build();
    return costs;
}

QString path(const QString &position)
{
    // Only surrounding blanks are trimmed: position " 7 " gives Costi_Cane_7.pro in the program
    // folder.
    return programFile(QStringLiteral("Costi_Cane_") + position.trimmed() + QStringLiteral(".pro"));
}

QString line(const char *record)
{
    auto field = [](int f) { return FieldRef::of(layout(), f); };
    // The fields appear in another order than in the record: date, payer, payee and reason, then
    // the amount unpadded at the end of the line.
    QString out;
    out += QLatin1String("Data: ");
    field(Data).appendTo(out, record, 10);
    out += QLatin1String("   Da: ");
    field(Pagatore).appendTo(out, record, 26);
    out += QLatin1String("   A: ");
    field(Beneficiario).appendTo(out, record, 26);
    out += QLatin1String("  Causale: ");
    field(Causale).appendTo(out, record, 40);
    out += QStringLiteral("  Costo: \u20AC ");
    field(Importo).appendTo(out, record);
    return out;
}

SearchMatch::RecordListing list(const QString &path)
{
    SearchMatch::RecordListing listing;
    // Unsorted keeps file order, so the listing's rows follow the records as stored.
    listing.setSorted(false);
    const FieldRef amount = FieldRef::of(layout(), Importo);
    // A record whose amount is blank after trimming is left out of the listing.
    listing.collect(
        path, size(), [amount](const char *record) { return amount.trimmedLength(record) > 0; }, &line);
    return listing;
}

double amountOf(const QString &line)
{
    // Where the amount begins in every line: after the columns of fixed
    // width, as the line of a record with every field empty shows.
    static const qsizetype amountAt = DogCostRecord::line(QByteArray(size(), '\0').constData()).size();
    // Everything from amountAt to the end is parsed: a stored "12,50" reads as that number, while
    // text ParseNumber rejects, or an empty tail, counts as 0.
    return ParseNumber(QStringView(line).mid(amountAt)).value_or(0);
}

double total(const QStringList &lines)
{
    double sum = 0;
    for (const QString &l : lines)
        sum += amountOf(l);
    return sum;
}

QString totalText(double total)
{
    return QStringLiteral("\u20AC ") + AmountNormaliser(FormatGeneral(total), 2).trimmed();
}

qint64 save(const QString &path, RecordBuffer record, qint64 position)
{
    // record is a copy, so normalising its amount leaves the caller's buffer unchanged.
    record.setText(Importo, AmountNormaliser(record.text(Importo), 2));
    ArchiveFile file(path, size());
    if (position > 0) {
        // position is 1-based and seek 0-based: position 3 overwrites the third record.
        file.seek(position - 1);
        file.write(record.bytes());
        return position;
    }
    return file.append(record.bytes());
}

} // namespace DogCostRecord
