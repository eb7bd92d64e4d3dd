/*
 * Holds the rules for the text of the quote editor's number fields, apart from any widget.
 * parsed() widens ParseNumber so that a comma with no digits reads as zero, and the two
 * normalisers turn a left edit's text into its kept form. amountKey judges a single key press,
 * clamped cuts a text to a length, and cutLosesValue tells whether cutting a number to its field's
 * width changes it to the cent.
 */
#include "quotes/core/QuoteFields.h"

#include "common/TextRoutines.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>

#include <limits>

namespace QuoteFields
{

namespace
{

// A number text as the edits take it: ParseNumber's grammar, where a comma
// without digits ("," or "-,") also reads as zero.
std::optional<double> parsed(const QString &text)
{
    std::optional<double> number = ParseNumber(text);
    // Only a text with no digit at all gets a second try, and only at its first comma: "," becomes
    // "0," and "-," becomes "-0,". A text such as "abc" has no comma and stays unread.
    if (!number && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        QString zero = text;
        const qsizetype comma = zero.indexOf(QLatin1Char(','));
        if (comma >= 0)
            number = ParseNumber(zero.insert(comma, QLatin1Char('0')));
    }
    return number;
}

} // namespace

QString quantityNormalised(const QString &text)
{
    if (TrimmedView(text).isEmpty())
        return text;
    const std::optional<double> number = parsed(text);
    // A parsed infinity or NaN is treated like text that does not parse.
    if (!number || !std::isfinite(*number))
        return QString();
    return FormatGeneral(RoundToDecimals(*number, 4));
}

QString priceNormalised(const QString &text)
{
    if (TrimmedView(text).isEmpty())
        return QString();
    // Plain ParseNumber is used here, not parsed(), so "," fails and becomes "0,00". A valid text
    // goes on to AmountNormaliser as text, not as the parsed number.
    const std::optional<double> number = ParseNumber(text);
    if (!number || !std::isfinite(*number))
        return QStringLiteral("0,00");
    return AmountNormaliser(text, 4);
}

AmountKey amountKey(int key, QStringView text, int modifiers)
{
    // Enter and the editing keys are judged before the modifiers, so Ctrl+Left still passes and
    // Ctrl+Enter still moves on.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AmountKey::Successor;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return AmountKey::Pass;
    default:
        break;
    }
    // A shortcut is refused whatever character it carries.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return AmountKey::Refuse;
    // A key with no text, such as Home or Up, or with more than one character, is refused.
    if (text.size() != 1)
        return AmountKey::Refuse;
    const QChar c = text.front();
    if (c == QLatin1Char(',') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return AmountKey::Pass;
    return AmountKey::Refuse;
}

QString clamped(const QString &text, int limit)
{
    return text.size() > limit ? text.left(limit) : text;
}

bool cutLosesValue(QStringView text, int capacity)
{
    // Capacity is compared with the trimmed text, and any 'e' or 'E' counts as exponent form even
    // when the text is not a number.
    const QStringView t = TrimmedView(text);
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return true;
    if (t.size() <= capacity)
        return false;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const qsizetype integerEnd = comma < 0 ? t.size() : comma;
    // With no comma the whole text is integer part, which is already longer than capacity here, so
    // the loop after this always has a comma. For example, "12345679,01" in capacity 10 has its
    // comma at 8, and of the cent positions 9 and 10 only 10 falls past the cut; it holds '1', so
    // the result is true, while "12345679,10" gives false.
    if (integerEnd > capacity)
        return true;
    // The value to the cent: a cent digit that the cut drops must be a zero.
    for (qsizetype i = std::max<qsizetype>(capacity, comma + 1); i < std::min<qsizetype>(t.size(), comma + 3); ++i)
        if (t[i] != QLatin1Char('0'))
            return true;
    return false;
}

} // namespace QuoteFields
