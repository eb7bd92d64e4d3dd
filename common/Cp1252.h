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
// True for a character that the one-line outputs (the spreadsheet exports and
// the rich-text dog sheet) write as a blank: the control characters (codes
// below 32, DEL, and every C1 control, NEL among them and the five that stand
// for the undefined bytes) and the line and paragraph separators U+2028 and
// U+2029.
bool writtenAsBlank(char16_t ch);
// The same for a stored byte (what writtenAsBlank says of the character it
// decodes to): codes below 32, DEL and the five undefined bytes.
constexpr bool byteWrittenAsBlank(unsigned char b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}
} // namespace Cp1252
