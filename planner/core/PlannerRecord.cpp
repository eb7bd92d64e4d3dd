/*
 * Describes the planner record and its days. A month table drives a layout of four header fields
 * followed by one field per day of a leap year. Small functions convert between a day index from 0
 * to 365, a month with its day of month, the day's field name and its lower-case key. Two more
 * check year texts and box numbers before they go into a planner file name.
 */
#include "planner/core/PlannerRecord.h"

#include "common/TextRoutines.h"

#include <array>

namespace PlannerRecord
{

namespace
{

struct Month {
    const char *part;
    const char *word;
    int days;
};

// February has 29 entries, so every year, leap or not, gets the same 366 day fields, and 29
// February keeps index 59.
constexpr std::array<Month, 12> kMonths = { {
    { "Gen", "gennaio", 31 },
    { "Feb", "febbraio", 29 },
    { "Mar", "marzo", 31 },
    { "Apr", "aprile", 30 },
    { "Mag", "maggio", 31 },
    { "Giu", "giugno", 30 },
    { "Lug", "luglio", 31 },
    { "Ago", "agosto", 31 },
    { "Set", "settembre", 30 },
    { "Ott", "ottobre", 31 },
    { "Nov", "novembre", 30 },
    { "Dic", "dicembre", 31 },
} };

RecordLayout makeLayout()
{
    RecordLayout::Builder builder;
    builder.add({ { "Box", 30 }, { "Dimensioni", 30 }, { "Capacita", 30 }, { "Prezzo", 15 } });
    for (const Month &month : kMonths)
        builder.repeat(month.days, { { QLatin1String(month.part) + QStringLiteral("_%1"), DayWidth } });
    return builder.build();
}

} // namespace

const RecordLayout &layout()
{
    // Function-local static: built on the first call, then the same layout is returned by
    // reference.
    static const RecordLayout planner = makeLayout();
    return planner;
}

int daysInMonth(int month)
{
    // std::array::at throws std::out_of_range for a month outside 1..12.
    return kMonths.at(size_t(month - 1)).days;
}

QString monthPart(int month)
{
    return QLatin1String(kMonths.at(size_t(month - 1)).part);
}

QString monthWord(int month)
{
    return QLatin1String(kMonths.at(size_t(month - 1)).word);
}

int firstDay(int month)
{
    // Sums the months before it: firstDay(3) is 31 + 29 = 60, so 1 March is day 60.
    int day = 0;
    for (int m = 1; m < month; ++m)
        day += daysInMonth(m);
    return day;
}

int monthOf(int day)
{
    int month = 1;
    // Day 59 stays in February because firstDay(3) is 60; any index past the last month's start
    // ends at 12.
    while (month < 12 && day >= firstDay(month + 1))
        ++month;
    return month;
}

int dayOfMonth(int day)
{
    // dayOfMonth(59) is 59 - 31 + 1 = 29.
    return day - firstDay(monthOf(day)) + 1;
}

int dayIndex(int month, int dayOfMonth)
{
    return firstDay(month) + dayOfMonth - 1;
}

QString dayName(int day)
{
    return layout().name(dayField(day));
}

QString dayKey(int day)
{
    return dayName(day).toLower();
}

int dayOfKey(QStringView key)
{
    // Case is normalised so a key and a name both match: "GEN_01" becomes "Gen_01"; a name not
    // found or a header name falls out at the HeaderCount test.
    if (key.size() != 6 || key.at(3) != QLatin1Char('_'))
        return -1;
    QString name = key.toString().toLower();
    name[0] = name.at(0).toUpper();
    const int field = layout().indexOf(name);
    return field >= HeaderCount ? field - HeaderCount : -1;
}

bool isYearText(QStringView year)
{
    if (year.size() != 4)
        return false;
    for (QChar c : year) {
        // Only ASCII '0'..'9' pass; other Unicode digits are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool boxFitsFileName(QStringView box)
{
    return box != QLatin1String(".") && BoxNumberFaults(box) == 0;
}

QString fileName(const QString &box, const QString &year)
{
    return QStringLiteral("Prenotazioni box ") + box + QStringLiteral(" anno ") + year + QStringLiteral(".pln");
}

} // namespace PlannerRecord
