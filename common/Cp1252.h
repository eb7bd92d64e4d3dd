#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of every file the program keeps.
// A character with no equivalent is written as one '?' (also one outside
// the basic plane, which UTF-16 holds in two units). The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same value, so they survive a round trip.
namespace Cp1252
{
namespace detail
{
// Code points of bytes 0x80..0x9F; 0 marks the undefined ones (mapped to themselves).
inline constexpr char16_t kHigh[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};
} // namespace detail

QByteArray encode(QStringView text);
QString decode(const char *bytes, qsizetype length);
inline QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}
// True when every character of the text has an equivalent in the code page.
bool canEncode(QStringView text);
// The byte for one character, or -1 when it has none.
int byteFor(char16_t ch);
// The character a byte decodes to.
constexpr char16_t charFor(unsigned char b)
{
    return b >= 0x80 && b <= 0x9F && detail::kHigh[b - 0x80] != 0 ? detail::kHigh[b - 0x80] : char16_t(b);
}
// True for a character that the one-line outputs (the spreadsheet exports and
// the rich-text dog sheet) write as a blank: the control characters (codes
// below 32, DEL, and every C1 control, NEL among them and the five that stand
// for the undefined bytes) and the line and paragraph separators U+2028 and
// U+2029.
constexpr bool writtenAsBlank(char16_t ch)
{
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0x2028 || ch == 0x2029;
}
// The same for a stored byte: what writtenAsBlank says of the character it
// decodes to (codes below 32, DEL and the five undefined bytes).
constexpr bool byteWrittenAsBlank(unsigned char b)
{
    return writtenAsBlank(charFor(b));
}
} // namespace Cp1252
