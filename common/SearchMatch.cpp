#include "common/SearchMatch.h"

#include "common/ArchiveFile.h"
#include "common/Cp1252.h"
#include "common/MemoryRoom.h"
#include "common/SideBySide.h"
#include "common/TextRoutines.h"

#include <QList>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>

#include <unistd.h>

namespace SearchMatch
{
const QString kRiepilogoBeginning = QStringLiteral("Il presente riepilogo contiene ");
const QString kElencoBeginning = QStringLiteral("Il presente elenco contiene ");
const QString kFindNotApplicable = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString kMemoryMessage = QStringLiteral("Attenzione: memoria insufficiente per completare la ricerca.");

QString failureMessage()
{
    try {
        throw;
    } catch (const ListingMemoryError &) {
        return kMemoryMessage;
    } catch (const std::bad_alloc &) {
        return kMemoryMessage;
    } catch (...) {
        return ArchiveFailure::message();
    }
}
} // namespace SearchMatch

namespace
{

inline char16_t foldUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

inline unsigned char foldByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// True when `needle` (already folded) occurs in the first `length` bytes of
// `hay`, hay folded on the fly.
bool containsFolded(const unsigned char *hay, int length, const QByteArray &needle)
{
    const int n = int(needle.size());
    if (n == 0 || n > length)
        return false;
    const auto *pattern = reinterpret_cast<const unsigned char *>(needle.constData());
    const unsigned char first = pattern[0];
    const int last = length - n;
    for (int i = 0; i <= last; ++i) {
        if (foldByte(hay[i]) != first)
            continue;
        int j = 1;
        while (j < n && foldByte(hay[i + j]) == pattern[j])
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

// Windows-1252 byte -> UTF-16, built once from the codec.
const char16_t *decodeTable()
{
    static const auto table = [] {
        std::array<char16_t, 256> t {};
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        const QString all = Cp1252::decode(bytes, 256);
        Q_ASSERT(all.size() == 256);
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = all.at(i).unicode();
        return t;
    }();
    return table.data();
}

// The stored text of a raw field: bytes [1, 1 + length) of the field (a
// length byte above the capacity counts as the capacity).
int storedLength(const unsigned char *field, int capacity)
{
    return qMin(int(field[0]), capacity);
}

// The trimmed text of a raw field: bytes [begin, end) of the field. Bytes up
// to 32 decode to the same codes, so trimming the bytes trims the text.
void trimmedSpan(const unsigned char *field, int capacity, int &begin, int &end)
{
    begin = 1;
    end = 1 + storedLength(field, capacity);
    while (begin < end && field[begin] <= 32)
        ++begin;
    while (end > begin && field[end - 1] <= 32)
        --end;
}

// Three-way lineLess. Runs of code units that are the same in both lines
// fold the same, so they are skipped a block at a time; only a block where
// the lines differ is compared unit by unit.
int lineCompare(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    const QChar *x = a.data();
    const QChar *y = b.data();
    constexpr qsizetype kBlockUnits = 16;
    for (qsizetype i = 0; i < n; i += kBlockUnits) {
        const qsizetype units = qMin(kBlockUnits, n - i);
        if (std::memcmp(x + i, y + i, size_t(units) * sizeof(QChar)) == 0)
            continue;
        for (qsizetype k = i; k < i + units; ++k) {
            const char16_t p = foldUpper(x[k].unicode());
            const char16_t q = foldUpper(y[k].unicode());
            if (p != q)
                return p < q ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Lists from this many lines on are sorted in parts side by side.
constexpr size_t kPartLines = 16384;
// Archives from this many bytes on are read in parts side by side.
constexpr qint64 kPartRecordBytes = qint64(4) << 20;
// The records a worker takes at a time when a listing is read side by side.
constexpr qint64 kChunkBytes = qint64(2) << 20;
// The sort key of a listed line: its whole text folded (a-z as A-Z) into
// bytes that sort as the text does: a code unit below U+00FF as one byte, any
// other as 0xFF and its two bytes, high first. Keys compare (bytes, then the
// shorter first) exactly as their lines do under lineLess, and equal keys
// belong to lines that lineLess holds equal, so the record (or the line's
// place) settles the rest without looking at the lines again.
// A key lives in its part's byte store at `at`.
struct KeyRef {
    quint64 at;
    qint64 record;
    quint32 length;
};

// The bytes of a part's keys, grown without clearing bytes that are about to
// be written anyway.
class KeyStore
{
public:
    // Room for `n` more bytes after those kept.
    unsigned char *room(size_t n)
    {
        if (m_size + n > m_capacity) {
            const size_t capacity = std::max({ 2 * m_capacity, m_size + n, m_hint, size_t(1) << 16 });
            std::unique_ptr<unsigned char[]> bytes(new unsigned char[capacity]);
            if (m_size > 0)
                std::memcpy(bytes.get(), m_bytes.get(), m_size);
            m_bytes = std::move(bytes);
            m_capacity = capacity;
        }
        return m_bytes.get() + m_size;
    }
    void keep(size_t n) { m_size += n; }
    size_t size() const { return m_size; }
    const unsigned char *data() const { return m_bytes.get(); }
    // The size to take at the first growth (an estimate of the whole).
    void hint(size_t bytes) { m_hint = bytes; }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_hint = 0;
};

// Cp1252 byte -> its folded key bytes (one, or 0xFF and two), built once.
struct KeyBytes {
    unsigned char count;
    unsigned char bytes[3];
};
const KeyBytes *keyTable()
{
    static const auto table = [] {
        std::array<KeyBytes, 256> t {};
        const char16_t *decode = decodeTable();
        for (int i = 0; i < 256; ++i) {
            const char16_t f = foldUpper(decode[i]);
            if (f < 0xFF)
                t[size_t(i)] = { 1, { static_cast<unsigned char>(f), 0, 0 } };
            else
                t[size_t(i)]
                    = { 3, { 0xFF, static_cast<unsigned char>(f >> 8), static_cast<unsigned char>(f & 0xFF) } };
        }
        return t;
    }();
    return table.data();
}

size_t writeTextKey(QStringView text, unsigned char *out)
{
    size_t k = 0;
    for (const QChar c : text) {
        const char16_t f = foldUpper(c.unicode());
        if (f < 0xFF) {
            out[k++] = static_cast<unsigned char>(f);
        } else {
            out[k++] = 0xFF;
            out[k++] = static_cast<unsigned char>(f >> 8);
            out[k++] = static_cast<unsigned char>(f & 0xFF);
        }
    }
    return k;
}

void appendKey(KeyStore &store, KeyRef &ref, QStringView text)
{
    const size_t start = store.size();
    const size_t k = writeTextKey(text, store.room(3 * size_t(text.size())));
    store.keep(k);
    ref.at = start;
    ref.length = quint32(k);
}

bool keyLess(const unsigned char *storeA, const KeyRef &a, const unsigned char *storeB, const KeyRef &b)
{
    const quint32 common = qMin(a.length, b.length);
    if (const int c = std::memcmp(storeA + a.at, storeB + b.at, common); c != 0)
        return c < 0;
    if (a.length != b.length)
        return a.length < b.length;
    return a.record < b.record;
}

// The number of bytes at which two runs of `n` bytes first differ (n if none).
size_t commonPrefix(const unsigned char *a, const unsigned char *b, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return i + size_t(qCountTrailingZeroBits(qFromLittleEndian(x) ^ qFromLittleEndian(y)) / 8);
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Sorts the keys of one store by keyLess. A string sort that looks at each
// key's bytes a few at a time from the depth where its group of keys starts
// to differ: eight bytes of every key of a group are loaded once into a
// compact array and sorted there; keys that agree on them form a smaller
// group sorted from eight bytes further. Lines share long beginnings (padded
// columns, fixed texts), which a comparison sort would compare again and
// again from the first byte.
class KeySorter
{
public:
    explicit KeySorter(const unsigned char *store)
        : m_store(store)
    {
    }
    void sort(KeyRef *refs, size_t n)
    {
        m_cached.resize(n);
        m_scratch.resize(n);
        sortFrom(refs, n, 0);
    }

private:
    struct Cached {
        quint64 bytes; // big-endian: compares as the bytes do
        quint32 avail; // how many of the eight bytes the key has
        quint32 index;
    };
    static bool cachedLess(const Cached &a, const Cached &b)
    {
        return a.bytes != b.bytes ? a.bytes < b.bytes : a.avail < b.avail;
    }
    static bool sameCached(const Cached &a, const Cached &b) { return a.bytes == b.bytes && a.avail == b.avail; }

    Cached load(const KeyRef &ref, quint32 depth, quint32 index) const
    {
        const quint32 avail = ref.length > depth ? qMin<quint32>(ref.length - depth, 8) : 0;
        const unsigned char *p = m_store + ref.at + depth;
        quint64 v = 0;
        if (avail == 8) {
            v = qFromBigEndian<quint64>(p);
        } else {
            for (quint32 i = 0; i < avail; ++i)
                v |= quint64(p[i]) << (56 - 8 * i);
        }
        return { v, avail, index };
    }

    static void byRecord(KeyRef *refs, size_t n)
    {
        std::sort(refs, refs + n, [](const KeyRef &a, const KeyRef &b) { return a.record < b.record; });
    }

    void sortFrom(KeyRef *refs, size_t n, quint32 depth)
    {
        constexpr size_t kSmall = 24;
        while (n > 1) {
            if (n <= kSmall) {
                std::sort(refs, refs + n,
                    [this](const KeyRef &a, const KeyRef &b) { return keyLess(m_store, a, m_store, b); });
                return;
            }
            Cached *cached = m_cached.data();
            for (size_t i = 0; i < n; ++i) {
                if (i + 8 < n)
                    __builtin_prefetch(m_store + refs[i + 8].at + depth);
                cached[i] = load(refs[i], depth, quint32(i));
            }
            bool same = true;
            for (size_t i = 1; i < n && same; ++i)
                same = sameCached(cached[i], cached[0]);
            if (same) {
                if (cached[0].avail < 8) { // every key ends here: equal keys
                    byRecord(refs, n);
                    return;
                }
                // Every key holds these eight bytes: go on from where the
                // keys first differ.
                const KeyRef &first = refs[0];
                size_t common = first.length - depth;
                for (size_t i = 1; i < n && common > 8; ++i) {
                    const size_t room = qMin(first.length, refs[i].length) - depth;
                    common = commonPrefix(m_store + first.at + depth, m_store + refs[i].at + depth, qMin(common, room));
                }
                depth += quint32(qMax<size_t>(common, 8));
                continue;
            }
            std::sort(cached, cached + n, cachedLess);
            KeyRef *scratch = m_scratch.data();
            for (size_t i = 0; i < n; ++i)
                scratch[i] = refs[cached[i].index];
            std::copy(scratch, scratch + n, refs);
            // The groups of keys that agree on these bytes, then each sorted on.
            std::vector<std::pair<size_t, size_t>> groups; // (start, size) of groups with more to see
            std::vector<std::pair<size_t, size_t>> ended; // groups of equal keys
            for (size_t i = 0; i < n;) {
                size_t j = i + 1;
                while (j < n && sameCached(cached[j], cached[i]))
                    ++j;
                if (j - i > 1)
                    (cached[i].avail == 8 ? groups : ended).emplace_back(i, j - i);
                i = j;
            }
            for (const auto &[at, size] : ended)
                byRecord(refs + at, size);
            for (const auto &[at, size] : groups)
                sortFrom(refs + at, size, depth + 8);
            return;
        }
    }

    const unsigned char *m_store;
    std::vector<Cached> m_cached;
    std::vector<KeyRef> m_scratch;
};

void sortKeys(const unsigned char *store, std::vector<KeyRef> &refs)
{
    if (refs.size() > 1)
        KeySorter(store).sort(refs.data(), refs.size());
}

// How many parts side by side for `count` items of which `partFrom` make one
// part worth its thread: one for each processor this process may use, up to
// six; from five processors on, two are left to the rest of the desktop (the
// display server draws while a window fills). On one processor, one pass on
// this thread.
int g_testParts = 0;

size_t workersFor(size_t usable)
{
    return std::min<size_t>(6, std::max(usable > 2 ? usable - 2 : 0, std::min<size_t>(usable, 2)));
}

size_t partsFor(size_t count, size_t partFrom)
{
    const size_t parts = g_testParts > 0 ? size_t(g_testParts) : workersFor(size_t(SideBySide::usableProcessors()));
    return count >= partFrom ? parts : 1;
}

qint64 g_testAvailable = -1;

} // namespace

int FieldRef::trimmedLength(const char *record) const
{
    int begin, end;
    trimmedSpan(reinterpret_cast<const unsigned char *>(record + offset), capacity, begin, end);
    return end - begin;
}

QByteArrayView FieldRef::trimmedBytes(const char *record) const
{
    int begin, end;
    trimmedSpan(reinterpret_cast<const unsigned char *>(record + offset), capacity, begin, end);
    return QByteArrayView(record + offset + begin, end - begin);
}

qsizetype FieldRef::appendTo(QString &line, const char *record, int width) const
{
    const auto *field = reinterpret_cast<const unsigned char *>(record + offset);
    int begin, end;
    trimmedSpan(field, capacity, begin, end);
    int take = end - begin;
    if (width >= 0)
        take = qMin(take, width);
    const char16_t *table = decodeTable();
    const qsizetype start = line.size();
    const qsizetype total = width >= 0 ? width : take;
    line.resize(start + total);
    QChar *out = line.data() + start;
    for (int i = 0; i < take; ++i)
        out[i] = QChar(table[field[begin + i]]);
    for (qsizetype i = take; i < total; ++i)
        out[i] = QLatin1Char(' ');
    return total;
}

namespace SearchMatch
{

void appendColumn(QString &line, QStringView text, int width)
{
    const qsizetype take = qMin<qsizetype>(text.size(), width);
    line.append(text.left(take));
    for (qsizetype i = take; i < width; ++i)
        line.append(QLatin1Char(' '));
}

QString column(QStringView text, int width)
{
    QString out;
    out.reserve(width);
    appendColumn(out, text, width);
    return out;
}

struct LineShape::Data {
    struct Column {
        LineShape::Column column;
        QByteArray beforeKey; // the folded key bytes of the fixed texts
        QByteArray betweenKey;
        // Whether the text before the column goes into the key: not when it
        // stands at the same place in every line (every column before it is
        // of a fixed width), where it can never decide an order.
        bool keyBefore = true;
    };
    std::vector<Column> columns;
    qsizetype fixedChars = 0;
    size_t maxKeyBytes = 0;
};

LineShape::LineShape(std::vector<Column> columns)
{
    auto data = std::make_shared<Data>();
    const auto key = [](const QString &text) {
        QByteArray bytes(3 * text.size(), Qt::Uninitialized);
        bytes.truncate(qsizetype(writeTextKey(text, reinterpret_cast<unsigned char *>(bytes.data()))));
        return bytes;
    };
    bool samePlace = true; // every column so far of a fixed width
    for (Column &c : columns) {
        const bool keyBefore = !samePlace;
        if (c.width < 0)
            samePlace = false;
        data->fixedChars += c.before.size() + qMax(0, c.width);
        data->maxKeyBytes += size_t(3 * c.before.size());
        if (c.width >= 0)
            data->maxKeyBytes += size_t(3 * c.width);
        else
            data->maxKeyBytes += size_t(3 * (c.field.capacity + c.between.size() + c.second.capacity));
        Data::Column d { std::move(c), {}, {}, keyBefore };
        d.beforeKey = key(d.column.before);
        d.betweenKey = key(d.column.between);
        data->columns.push_back(std::move(d));
    }
    m_data = std::move(data);
}

size_t LineShape::maxKeyBytes() const
{
    return m_data->maxKeyBytes;
}

QString LineShape::operator()(const char *record) const
{
    QString out;
    const Data::Column &last = m_data->columns.back();
    out.reserve(m_data->fixedChars + (last.column.width < 0 ? last.column.field.trimmedLength(record) : 0));
    for (const Data::Column &d : m_data->columns) {
        const Column &c = d.column;
        out += c.before;
        if (c.second.capacity == 0) {
            c.field.appendTo(out, record, c.width);
            continue;
        }
        const qsizetype start = out.size();
        c.field.appendTo(out, record);
        out += c.between;
        c.second.appendTo(out, record);
        if (c.width < 0)
            continue;
        if (out.size() > start + c.width)
            out.truncate(start + c.width);
        else
            out.append(QString(start + c.width - out.size(), QLatin1Char(' ')));
    }
    return out;
}

size_t LineShape::writeKey(const char *record, unsigned char *out) const
{
    const KeyBytes *table = keyTable();
    size_t k = 0;
    // The trimmed text of a field, at most `budget` characters of it; the
    // characters written are taken from the budget.
    const auto field = [&](const FieldRef &f, qsizetype &budget) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(record + f.offset);
        int begin, end;
        trimmedSpan(bytes, f.capacity, begin, end);
        const qsizetype take = qMin<qsizetype>(end - begin, budget);
        for (qsizetype i = 0; i < take; ++i) {
            const KeyBytes &b = table[bytes[begin + i]];
            out[k] = b.bytes[0];
            if (b.count == 1) {
                ++k;
            } else {
                out[k + 1] = b.bytes[1];
                out[k + 2] = b.bytes[2];
                k += 3;
            }
        }
        budget -= take;
    };
    const auto fixed = [&](const QByteArray &key) {
        std::memcpy(out + k, key.constData(), size_t(key.size()));
        k += size_t(key.size());
    };
    constexpr qsizetype kWhole = std::numeric_limits<qsizetype>::max() / 2;
    for (const Data::Column &d : m_data->columns) {
        const Column &c = d.column;
        if (d.keyBefore)
            fixed(d.beforeKey);
        qsizetype budget = c.width < 0 ? kWhole : c.width;
        field(c.field, budget);
        if (c.second.capacity > 0) {
            if (budget >= c.between.size()) {
                fixed(d.betweenKey);
                budget -= c.between.size();
            } else {
                // The joining text cut inside: its first characters only.
                k += writeTextKey(QStringView(c.between).left(budget), out + k);
                budget = 0;
            }
            field(c.second, budget);
        }
        if (c.width >= 0) {
            std::memset(out + k, ' ', size_t(budget));
            k += size_t(budget);
        }
    }
    return k;
}

bool lineLess(QStringView a, QStringView b)
{
    return lineCompare(a, b) < 0;
}

qint64 availableMemory()
{
    if (g_testAvailable >= 0)
        return g_testAvailable;
    return MemoryRoom::available();
}

void setAvailableMemoryForTest(qint64 bytes)
{
    g_testAvailable = bytes;
}

void setSideBySideForTest(int parts)
{
    g_testParts = qMax(0, parts);
}

int listingWorkers(qint64 records, int recordSize)
{
    return int(partsFor(size_t(qMax<qint64>(0, records)), size_t(kPartRecordBytes / qMax(1, recordSize))));
}

qint64 lineBytes(int minChars)
{
    // The most a listing holds at once for one line, whichever time that is:
    // - collected and sorted: its sort key (a byte a character, three for one
    //   above U+00FF, the fixed texts left out) with its KeyRef (24 bytes),
    //   half as much again reserved while the archive is read side by side,
    //   the sorter's 40 bytes while each worker sorts its keys, then its
    //   record number and, while sort() merges, its new place (8 bytes each):
    //   about 88 bytes and one and a half a character;
    // - listed unsorted: its record number, about 20 bytes with the workers'
    //   copies;
    // - read together with all the others for a find or a print
    //   (FreshLines): its text (two bytes a character, with the string's
    //   header) and its place (twice for a print), beside its record number:
    //   about 90 bytes and two a character.
    // The lines kept for drawing are a fixed few (kRecentLines). The figure
    // stands above each of these, with room for keys longer than those that
    // sized their store.
    return 198 + 2 * qint64(minChars);
}

QString countSentence(const QString &beginning, qint64 n)
{
    return beginning + QString::number(n) + QStringLiteral(" schede.");
}

MultiFilter::MultiFilter(const QStringList &filterTexts, std::vector<FieldRef> fields)
{
    Q_ASSERT(filterTexts.size() == qsizetype(fields.size()));
    for (qsizetype i = 0; i < filterTexts.size(); ++i) {
        const QString &typed = filterTexts.at(i);
        if (TrimText(typed).isEmpty())
            continue;
        Active a;
        a.filter = int(i);
        a.field = fields[size_t(i)];
        a.encodable = Cp1252::canEncode(typed);
        a.folded = Cp1252::encode(typed);
        for (char &c : a.folded)
            c = char(foldByte(static_cast<unsigned char>(c)));
        m_active.push_back(std::move(a));
    }
}

bool MultiFilter::matches(const char *record) const
{
    for (const Active &a : m_active) {
        if (!a.encodable)
            return false;
        // The field's stored text as it is, blanks around it included.
        const auto *field = reinterpret_cast<const unsigned char *>(record + a.field.offset);
        if (!containsFolded(field + 1, storedLength(field, a.field.capacity), a.folded))
            return false;
    }
    return true;
}

// The keys that collect makes, one array per part of the archive read side
// by side (each in file order).
struct RecordListing::Keys {
    struct Part {
        KeyStore store;
        std::vector<KeyRef> refs;
        bool sorted = false;
    };
    std::vector<Part> parts;
};

RecordListing::RecordListing() = default;
RecordListing::~RecordListing() = default;
RecordListing::RecordListing(RecordListing &&) noexcept = default;
RecordListing &RecordListing::operator=(RecordListing &&) noexcept = default;

void RecordListing::clear()
{
    m_records = {};
    m_texts = {};
    m_recent = {};
    m_keys.reset();
    m_file.reset();
    m_followed = 0;
    m_path.clear();
    m_line = {};
    m_recordSize = 0;
}

void RecordListing::append(const QString &text, qint64 record)
{
    Q_ASSERT(given());
    m_records.push_back(record);
    m_texts.push_back(text);
}

void RecordListing::collect(
    const QString &path, int recordSize, const RecordTest &accept, const LineBuilder &line, qint64 bytesPerLine)
{
    clear();
    m_file = std::make_unique<ArchiveFile>(path, recordSize);
    m_path = path;
    m_recordSize = recordSize;
    m_line = line;
    const ArchiveFile &file = *m_file;
    const qint64 records = file.count();
    if (!file.fitsInMemory()) {
        clear();
        throw ListingMemoryError();
    }
    if (bytesPerLine > 0) {
        const qint64 room = availableMemory();
        if (records > 0 && (records > room / bytesPerLine))
            throw ListingMemoryError();
    }
    // A large archive is read by a few workers side by side, each taking the
    // next chunk of records as it comes free (so a worker that starts late or
    // runs slow takes fewer chunks) and keeping its own records (and keys).
    // A chunk that fails fails the whole listing, which then keeps nothing;
    // the failure thrown is that of the first failing chunk in file order, as
    // one pass would meet it.
    const size_t workers = partsFor(size_t(records), size_t(kPartRecordBytes / recordSize));
    const qint64 perChunk = workers == 1 ? qMax<qint64>(1, records) : qMax<qint64>(1, kChunkBytes / recordSize);
    const qint64 chunks = (records + perChunk - 1) / perChunk;
    // The records a worker took from one chunk: [from, to) of its records or keys.
    struct Span {
        qint64 chunk;
        size_t from, to;
    };
    struct WorkerOut {
        std::vector<qint64> records;
        KeyStore store; // the worker's keys
        std::vector<KeyRef> refs;
        std::vector<Span> spans;
        QByteArray block;
        std::exception_ptr failure; // that of its first failing chunk
        qint64 failedChunk = std::numeric_limits<qint64>::max();
        std::exception_ptr sortFailure;
    };
    std::vector<WorkerOut> outs(workers);
    try {
        for (WorkerOut &out : outs) {
            out.block.reserve(qMax(1 << 20, recordSize));
            out.spans.reserve(size_t(chunks));
        }
    } catch (const std::bad_alloc &) {
        clear();
        throw ListingMemoryError();
    }
    const bool keyed = m_sorted;
    const LineShape *shape = line.target<LineShape>();
    const size_t maxKey = shape ? shape->maxKeyBytes() : 0;
    std::atomic<qint64> nextChunk { 0 };
    std::atomic<qint64> firstFailure { std::numeric_limits<qint64>::max() };
    // About a worker's share, with room to spare: memory never touched costs nothing.
    const size_t share = workers == 1 ? size_t(records)
                                      : size_t(records) / workers + size_t(records) / (2 * workers) + size_t(perChunk);
    SideBySide::run(workers, [&](size_t worker) {
        WorkerOut &out = outs[worker];
        try {
            if (keyed)
                out.refs.reserve(share);
            else
                out.records.reserve(share);
        } catch (const std::bad_alloc &) {
            out.failure = std::current_exception();
            out.failedChunk = -1;
            firstFailure.store(-1);
            return;
        }
        for (;;) {
            const qint64 chunk = nextChunk.fetch_add(1);
            // Chunks after a failed one are not needed.
            if (chunk >= chunks || chunk > firstFailure.load())
                break;
            const qint64 first = chunk * perChunk;
            const qint64 last = qMin(records, first + perChunk);
            const size_t from = keyed ? out.refs.size() : out.records.size();
            try {
                file.scanRange(
                    first, last,
                    [&](qint64 index, const char *record) {
                        if (accept && !accept(record))
                            return;
                        if (!keyed) {
                            out.records.push_back(index);
                            return;
                        }
                        KeyRef &key = out.refs.emplace_back();
                        key.record = index;
                        if (shape) {
                            if (out.refs.size() == 1) // the keys are about as long as the first
                                out.store.hint(share * (shape->writeKey(record, out.store.room(maxKey)) + 8));
                            key.at = out.store.size();
                            key.length = quint32(shape->writeKey(record, out.store.room(maxKey)));
                            out.store.keep(key.length);
                        } else {
                            appendKey(out.store, key, line(record));
                        }
                    },
                    out.block);
            } catch (...) {
                if (chunk < out.failedChunk) {
                    out.failure = std::current_exception();
                    out.failedChunk = chunk;
                }
                qint64 seen = firstFailure.load();
                while (chunk < seen && !firstFailure.compare_exchange_weak(seen, chunk)) { }
            }
            out.spans.push_back({ chunk, from, keyed ? out.refs.size() : out.records.size() });
        }
        out.block = QByteArray();
        // The worker's keys sorted here, while they are at hand.
        if (keyed) {
            try {
                sortKeys(out.store.data(), out.refs);
            } catch (...) {
                out.sortFailure = std::current_exception();
            }
        }
    });
    // The first failure in file order; any failure leaves the listing empty.
    const WorkerOut *failed = nullptr;
    for (const WorkerOut &out : outs)
        if (out.failure && (!failed || out.failedChunk < failed->failedChunk))
            failed = &out;
    std::exception_ptr failure = failed ? failed->failure : nullptr;
    if (!failure)
        for (const WorkerOut &out : outs)
            if (out.sortFailure)
                failure = out.sortFailure;
    if (failure) {
        outs.clear();
        clear(); // give the memory back before anything else runs
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc &) {
            throw ListingMemoryError();
        }
    }
    try {
        if (keyed) {
            // Each worker's keys stay one sorted run.
            m_keys = std::make_unique<Keys>();
            size_t total = 0;
            for (const WorkerOut &out : outs)
                total += out.refs.size();
            m_records.reserve(total);
            for (WorkerOut &out : outs) {
                for (const KeyRef &key : out.refs)
                    m_records.push_back(key.record);
                m_keys->parts.push_back({ std::move(out.store), std::move(out.refs), true });
            }
        } else {
            // The chunks joined in file order.
            std::vector<std::pair<qint64, std::pair<const WorkerOut *, Span>>> order;
            size_t total = 0;
            for (const WorkerOut &out : outs)
                for (const Span &span : out.spans) {
                    order.push_back({ span.chunk, { &out, span } });
                    total += span.to - span.from;
                }
            std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            m_records.reserve(total);
            for (const auto &[chunk, where] : order) {
                const auto &[out, span] = where;
                for (size_t i = span.from; i < span.to; ++i)
                    m_records.push_back(out->records[i]);
            }
        }
    } catch (const std::bad_alloc &) {
        outs.clear();
        clear(); // give the memory back before anything else runs
        throw ListingMemoryError();
    }
}

void RecordListing::sort()
{
    const size_t n = m_records.size();
    const bool given = this->given();
    std::vector<Keys::Part> parts;
    if (m_keys) {
        parts = std::move(m_keys->parts);
        m_keys.reset();
    } else if (given && n > 1) {
        Keys::Part &part = parts.emplace_back();
        part.refs.resize(n);
        for (size_t i = 0; i < n; ++i) {
            part.refs[i].record = qint64(i);
            appendKey(part.store, part.refs[i], m_texts[i]);
        }
    }
    if (n < 2 || parts.empty())
        return;
    // Each part sorted on its own thread (collect sorts the parts it reads;
    // a part with many lines is sorted here in pieces side by side), then
    // the sorted runs merged in one pass; the order is total (the record
    // decides last), so the result is that of one sort.
    struct Run {
        const unsigned char *store;
        std::vector<KeyRef> refs;
    };
    std::vector<Run> runs;
    for (Keys::Part &part : parts) {
        if (part.sorted)
            runs.push_back({ part.store.data(), std::move(part.refs) });
    }
    const size_t sortedRuns = runs.size();
    std::vector<Run *> unsorted;
    for (Keys::Part &part : parts) {
        if (part.sorted)
            continue;
        const size_t count = part.refs.size();
        const size_t pieces = partsFor(count, kPartLines);
        for (size_t p = 0; p < pieces; ++p)
            runs.push_back({ part.store.data(),
                std::vector<KeyRef>(part.refs.begin() + std::ptrdiff_t(count * p / pieces),
                    part.refs.begin() + std::ptrdiff_t(count * (p + 1) / pieces)) });
        std::vector<KeyRef>().swap(part.refs);
    }
    for (size_t r = sortedRuns; r < runs.size(); ++r)
        unsorted.push_back(&runs[r]);
    if (!unsorted.empty())
        SideBySide::run(unsorted.size(), [&](size_t u) { sortKeys(unsorted[u]->store, unsorted[u]->refs); });
    // The merge: the smallest head of the runs, each time. A long list is
    // merged in slices side by side: keys of the longest run at even steps
    // cut every run, and slice j of the list is the merge of the runs' slices
    // j (the order is total, so the cuts agree across the runs).
    std::vector<qint64> order(n);
    size_t longest = 0;
    for (size_t r = 1; r < runs.size(); ++r)
        if (runs[r].refs.size() > runs[longest].refs.size())
            longest = r;
    const size_t slices = runs.size() > 1 ? partsFor(n, kPartLines) : 1;
    // cuts[j][r]: where slice j begins in run r.
    std::vector<std::vector<size_t>> cuts(slices + 1, std::vector<size_t>(runs.size(), 0));
    for (size_t r = 0; r < runs.size(); ++r)
        cuts[slices][r] = runs[r].refs.size();
    for (size_t j = 1; j < slices; ++j) {
        const Run &big = runs[longest];
        const KeyRef &cut = big.refs[big.refs.size() * j / slices];
        for (size_t r = 0; r < runs.size(); ++r) {
            const Run &run = runs[r];
            cuts[j][r]
                = size_t(std::lower_bound(run.refs.begin(), run.refs.end(), cut, [&](const KeyRef &a, const KeyRef &b) {
                      return keyLess(run.store, a, big.store, b);
                  }) - run.refs.begin());
        }
    }
    // Every slice's memory taken here: nothing is allocated on the helper threads.
    std::vector<std::vector<size_t>> headsOf(cuts.begin(), cuts.end() - 1);
    std::vector<std::vector<size_t>> queues(slices);
    for (std::vector<size_t> &queue : queues)
        queue.reserve(runs.size());
    SideBySide::run(slices, [&](size_t j) {
        size_t at = 0;
        for (size_t r = 0; r < runs.size(); ++r)
            at += cuts[j][r];
        std::vector<size_t> &heads = headsOf[j];
        const std::vector<size_t> &ends = cuts[j + 1];
        const auto greater = [&](size_t a, size_t b) { // a heap's "less" for the smallest on top
            return keyLess(runs[b].store, runs[b].refs[heads[b]], runs[a].store, runs[a].refs[heads[a]]);
        };
        std::vector<size_t> &queue = queues[j];
        for (size_t r = 0; r < runs.size(); ++r)
            if (heads[r] < ends[r])
                queue.push_back(r);
        std::make_heap(queue.begin(), queue.end(), greater);
        constexpr size_t kAhead = 8;
        while (!queue.empty()) {
            std::pop_heap(queue.begin(), queue.end(), greater);
            const size_t r = queue.back();
            order[at++] = runs[r].refs[heads[r]].record;
            if (heads[r] + kAhead < ends[r])
                __builtin_prefetch(runs[r].store + runs[r].refs[heads[r] + kAhead].at);
            if (++heads[r] < ends[r])
                std::push_heap(queue.begin(), queue.end(), greater);
            else
                queue.pop_back();
        }
    });
    runs.clear();
    parts.clear();
    if (given) {
        std::vector<qint64> records(n);
        std::vector<QString> texts(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t from = size_t(order[i]);
            records[i] = m_records[from];
            texts[i] = std::move(m_texts[from]);
        }
        m_records.swap(records);
        m_texts.swap(texts);
    } else {
        m_records.swap(order);
    }
    m_recent = {};
}

std::unique_ptr<ArchiveFile> RecordListing::openArchive() const
{
    return std::make_unique<ArchiveFile>(m_path, m_recordSize, ArchiveFile::IfMissing::Fail);
}

void RecordListing::followArchive() const
{
    if (m_file && m_file->standsAtItsPath())
        return;
    // Another file has taken the archive's place, or none stands there:
    // nothing read from the old one is shown again.
    if (m_file) {
        m_recent = {};
        m_file.reset();
        ++m_followed;
    }
    // Drawing never waits for a writer: while a journal lies beside the new
    // file (a write under way), its lines are unread; find, print and pick
    // wait for the write as readers do.
    m_file = std::make_unique<ArchiveFile>(
        m_path, m_recordSize, ArchiveFile::IfMissing::Fail, ArchiveFile::IfJournal::Refuse);
    ++m_followed;
}

QString RecordListing::makeText(const ArchiveFile &file, qint64 record) const
{
    // The record is read into `bytes` itself; a file that no longer holds it
    // (cut short since it was listed) throws.
    QByteArray bytes;
    file.scanRange(
        record, record + 1, [](qint64, const char *) {}, bytes);
    return m_line(bytes.constData());
}

QString RecordListing::text(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QString();
    if (given())
        return m_texts[size_t(row)];
    followArchive();
    if (m_recent.empty())
        m_recent.assign(kRecentLines, { qsizetype(-1), QString() });
    auto &slot = m_recent[size_t(row) % kRecentLines];
    if (slot.first != row) {
        QString made = makeText(*m_file, m_records[size_t(row)]); // a failure keeps the slot as it was
        slot = { row, std::move(made) };
    }
    return slot.second;
}

QStringList RecordListing::textsAsDrawn() const
{
    if (given())
        return QStringList(m_texts.begin(), m_texts.end());
    if (m_records.empty())
        return {};
    followArchive();
    const std::vector<QString> texts = readTexts(*m_file, true);
    return QStringList(texts.begin(), texts.end());
}

std::vector<QString> RecordListing::readTexts(const ArchiveFile &file, bool asDrawn) const
{
    const size_t n = m_records.size();
    std::vector<QString> out(n);
    if (n == 0)
        return out;
    // The rows in file order, so that the archive is read forwards once;
    // as drawn, a line kept for drawing stands as it was drawn.
    std::vector<std::pair<qint64, quint32>> byRecord;
    byRecord.reserve(n);
    for (size_t row = 0; row < n; ++row) {
        if (asDrawn && !m_recent.empty()) {
            const auto &[keptRow, kept] = m_recent[row % kRecentLines];
            if (keptRow == qsizetype(row)) {
                out[row] = kept;
                continue;
            }
        }
        byRecord.emplace_back(m_records[row], quint32(row));
    }
    if (byRecord.empty())
        return out;
    std::sort(byRecord.begin(), byRecord.end());
    const qint64 count = file.count();
    // A record the file no longer holds (cut short since it was listed).
    if (byRecord.back().first >= count)
        throw ArchiveAccessError();
    if (qint64(byRecord.size()) * 32 < count) {
        // A few lines of a large archive: each read on its own.
        for (const auto &[record, row] : byRecord)
            out[row] = makeText(file, record);
        return out;
    }
    const qint64 first = byRecord.front().first;
    const qint64 last = byRecord.back().first + 1;
    const size_t parts = partsFor(size_t(last - first), size_t(kPartRecordBytes / m_recordSize));
    std::vector<std::exception_ptr> failures(parts);
    SideBySide::run(parts, [&](size_t part) {
        const qint64 from = first + (last - first) * qint64(part) / qint64(parts);
        const qint64 to = first + (last - first) * qint64(part + 1) / qint64(parts);
        auto at = std::lower_bound(byRecord.begin(), byRecord.end(), std::pair<qint64, quint32>(from, 0));
        QByteArray block;
        try {
            file.scanRange(
                from, to,
                [&](qint64 index, const char *record) {
                    while (at != byRecord.end() && at->first == index) {
                        out[at->second] = m_line(record);
                        ++at;
                    }
                },
                block);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    });
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return out;
}

RecordListing::FreshLines::FreshLines(const RecordListing &listing)
    : m_listing(listing)
{
    if (!listing.given() && listing.size() > 0)
        m_file = listing.openArchive();
}

RecordListing::FreshLines::~FreshLines() = default;

void RecordListing::FreshLines::readAll()
{
    if (m_allRead)
        return;
    if (m_listing.given())
        m_all = m_listing.m_texts;
    else if (m_file) // none for an empty list
        m_all = m_listing.readTexts(*m_file);
    m_allRead = true;
}

QString RecordListing::FreshLines::text(qsizetype row)
{
    if (row < 0 || row >= m_listing.size())
        return QString();
    // A find that ends within its first lines reads only those.
    constexpr int kOneByOne = 64;
    if (!m_allRead && !m_listing.given() && ++m_asked < kOneByOne)
        return m_listing.makeText(*m_file, m_listing.m_records[size_t(row)]);
    readAll();
    return m_all[size_t(row)];
}

QStringList RecordListing::FreshLines::all()
{
    readAll();
    return QStringList(m_all.begin(), m_all.end());
}

QStringList RecordListing::texts() const
{
    return FreshLines(*this).all();
}

void readRecord(const QString &path, int recordSize, qint64 index, QByteArray &record)
{
    ArchiveFile file(path, recordSize, ArchiveFile::IfMissing::Fail);
    if (index < 0 || index >= file.count())
        throw ArchiveAccessError();
    file.seek(index);
    record.resize(recordSize);
    file.read(record);
    file.close();
}

FindOutcome findNext(
    int count, const std::function<QString(int)> &lineAt, int selected, const QString &typed, const QString &lastSearch)
{
    Q_ASSERT(count > 0);
    if (selected < 0 || selected >= count)
        selected = 0;
    const QString t = AsciiLower(typed);
    FindOutcome outcome { selected, t };
    if (t.isEmpty())
        return outcome;
    auto hit = [&](int i) { return ContainsNoCase(lineAt(i), t); };
    int start;
    if (t != lastSearch) {
        start = 0;
        if (hit(0)) {
            outcome.selected = 0;
            return outcome;
        }
    } else {
        start = selected;
    }
    int i = start;
    do {
        i = (i + 1) % count;
        if (hit(i)) {
            outcome.selected = i;
            return outcome;
        }
    } while (i != start);
    return outcome;
}

} // namespace SearchMatch
