/*
 * Converts between UTF-16 and Windows-1252 one unit at a time through the kHigh table for bytes
 * 0x80..0x9F; encode and canEncode both rest on byteFor.
 */
#include "common/Cp1252.h"

namespace Cp1252
{

int byteFor(char16_t ch)
{
    // Below 0x80 and from 0xA0 to 0xFF the code point is the byte itself.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    if (ch >= 0x80 && ch <= 0x9F)
        return detail::kHigh[ch - 0x80] == 0 ? int(ch) : -1;
    // Any other character is searched among the 32 table entries.
    for (int i = 0; i < 32; ++i) {
        if (detail::kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.resize(text.size());
    char *p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane (an emoji) is two UTF-16 units
        // but one character: it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int b = byteFor(c.unicode());
        *p++ = char(b < 0 ? '?' : b);
    }
    // Drops the slots left unused by surrogate pairs, each of which wrote one byte for two units.
    out.truncate(p - out.data());
    return out;
}

QString decode(const char *bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar *p = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        p[i] = QChar(charFor(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace Cp1252
