#pragma once

#include "common/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class ArchiveFile;

// Searching and listing the records of an archive: the line of a record, the
// order of a list, the multi-filter match, the count sentence and the find
// command. No widget here; the search and list windows are built on it.

// Where a text field lies in the raw bytes of a record.
struct FieldRef {
    int offset = 0;
    int capacity = 0;

    static FieldRef of(const RecordLayout &layout, int field)
    {
        return { layout.offset(field), layout.capacity(field) };
    }
    // The trimmed text of the field in a raw record.
    QString load(const char *record) const { return RecordField::loadText(record + offset, capacity); }
    // Appends the trimmed text of the field to `line`, decoded on the fly;
    // with width >= 0 as a column of exactly `width` characters (see
    // SearchMatch::appendColumn). Returns the number of characters appended.
    qsizetype appendTo(QString &line, const char *record, int width = -1) const;
    // The length of the trimmed text (to size a line before building it).
    int trimmedLength(const char *record) const;
    // The stored Windows-1252 bytes of the trimmed text, undecoded (to test a
    // field against a fixed text without building a string).
    QByteArrayView trimmedBytes(const char *record) const;
};

namespace SearchMatch
{

// A column of a list line: the text followed by `width` blanks, cut to its
// first `width` characters, so the column is exactly `width` wide.
void appendColumn(QString &line, QStringView text, int width);
QString column(QStringView text, int width);

// The order of every sorted list: code units compared after folding a-z to
// A-Z; a line that is the beginning of another comes first.
bool lineLess(QStringView a, QStringView b);

// "<beginning><n> schede." ("Il presente riepilogo contiene 3 schede.").
QString countSentence(const QString &beginning, qint64 n);
extern const QString kRiepilogoBeginning; // "Il presente riepilogo contiene "
extern const QString kElencoBeginning; // "Il presente elenco contiene "

// The filters of a search window, in their order. A filter is set when its
// trimmed text is not empty; a set filter is matched as typed (blanks kept),
// ASCII letters compared without case, and must occur somewhere in its field's
// stored text as it is (blanks that a record holds around its text count).
// A record is listed when every set filter occurs in its field, so with no
// filter set every record is listed. A filter that holds only blanks is not
// set and is not matched at all.
class MultiFilter
{
public:
    MultiFilter(const QStringList &filterTexts, std::vector<FieldRef> fields);

    // The number of set filters (what the window shows as its count).
    int setCount() const { return int(m_active.size()); }
    // Matches on the raw bytes of a record, without decoding it.
    bool matches(const char *record) const;

private:
    struct Active {
        int filter;
        FieldRef field;
        QByteArray folded; // Windows-1252 bytes, a-z folded to A-Z
        bool encodable; // false: the text holds a character no record can hold
    };
    std::vector<Active> m_active;
};

// A listing that memory cannot hold: shown with kMemoryMessage, never with
// the archive access message (the archive itself is fine).
class ListingMemoryError : public std::runtime_error
{
public:
    ListingMemoryError()
        : std::runtime_error("not enough memory for the listing")
    {
    }
};
extern const QString kMemoryMessage; // "Attenzione: memoria insufficiente per completare la ricerca."
// Why a listing or its lines could not be made, for the failure being handled
// (inside a catch block): kMemoryMessage when memory ran out
// (ListingMemoryError, std::bad_alloc), else the cause that
// ArchiveFailure::message() names.
QString failureMessage();

// The bytes this process can still allocate (MemoryRoom::available()). A test
// may set a fixed figure for the listings' bound (a negative figure goes back
// to the measured one).
qint64 availableMemory();
void setAvailableMemoryForTest(qint64 bytes);
// How many parts a large listing or sort is cut into, side by side, is the
// machine's to say; a test may set it (0 goes back to the machine's).
void setSideBySideForTest(int parts);
// How many workers read a listing of `records` records of `recordSize` bytes
// (1: one pass on the calling thread).
int listingWorkers(qint64 records, int recordSize);

// What one listed line of at least `minChars` characters may cost, at the
// most a listing holds for it at once: its record number, its sort key while
// the listing is collected and sorted, its text while a find or a print reads
// every line (collect's `bytesPerLine` for a search).
qint64 lineBytes(int minChars);

// A line made of columns, each a fixed text followed by a field of the
// record: its trimmed text padded with blanks and cut to `width` characters,
// or whole (width < 0). A column may join a second field to the first (the
// first field, `between`, the second field), the whole then padded and cut to
// `width`. A shape is a LineBuilder (its call makes the line) and also writes
// a line's sort key straight from the record's bytes, with no line made.
class LineShape
{
public:
    struct Column {
        QString before;
        FieldRef field;
        int width = -1;
        QString between = {};
        FieldRef second = {};
    };
    explicit LineShape(std::vector<Column> columns);

    QString operator()(const char *record) const;
    // Writes the sort key of the line (see RecordListing) to `out`, which
    // has room for maxKeyBytes(); returns the number of bytes written. A
    // fixed text that stands at the same place in every line (every column
    // before it of a fixed width) is left out: it never decides an order.
    size_t writeKey(const char *record, unsigned char *out) const;
    size_t maxKeyBytes() const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

using RecordTest = std::function<bool(const char *record)>;
using LineBuilder = std::function<QString(const char *record)>;

// The lines of a list window, kept lean: for each listed record only its
// number and, until the list is sorted, its sort key (the line folded into
// about one byte a character; a LineShape writes it from the record's bytes,
// any other LineBuilder through the line's text). A line's text is made from
// its record when it is asked for (drawn, found, printed), read again from
// the archive that stands at the listing's path then: when another file has
// taken the archive's place (renamed over it: a backup restored, a folder
// synchronised), the lines are those of that file, at the same record
// numbers, and nothing read from the old one is kept or shown. A few recent
// lines are kept for drawing; a find or a print reads its lines afresh
// (FreshLines). A line whose record cannot be read (the file cut or
// overwritten in place by another program, none at the path, a read that
// fails) throws and is never kept, so it is read again the next time it is
// asked for and comes back whole once the archive reads again.
// The lines and their order are those of one pass over the archive, in file
// order, sorted by lineLess when the list sorts (equal lines in file order).
// A list may instead be given its texts (a list that comes from no archive).
class RecordListing
{
public:
    RecordListing();
    ~RecordListing();
    RecordListing(RecordListing &&) noexcept;
    RecordListing &operator=(RecordListing &&) noexcept;

    // Whether collect keeps the sort keys that sort() needs (set first).
    void setSorted(bool sorted) { m_sorted = sorted; }
    bool isSorted() const { return m_sorted; }

    // Reads every record of the archive at `path` once, in large blocks,
    // keeping those that `accept` takes (every record when it is empty), in
    // file order; a line's text is made by `line` from the record's bytes.
    // A missing archive is created empty. A failure throws ArchiveAccessError
    // (or what `accept` or `line` threw) and leaves the listing empty. An
    // archive beyond the memory bound of every whole read (see
    // ArchiveFile::fitsInMemory) throws ListingMemoryError at once; so does,
    // with `bytesPerLine` > 0, an archive whose every record listed at that
    // cost would not fit in availableMemory(), before anything is read; and
    // memory that runs out while reading.
    void collect(const QString &path, int recordSize, const RecordTest &accept, const LineBuilder &line,
        qint64 bytesPerLine = 0);
    // A line that comes from no archive, with the number it stands for.
    void append(const QString &text, qint64 record);
    // Puts the lines in list order (lineLess, equal lines in file order).
    void sort();
    void clear();

    qsizetype size() const { return qsizetype(m_records.size()); }
    qint64 record(qsizetype row) const { return m_records[size_t(row)]; }
    // The size of a record of the archive listed (0 for a list given its
    // texts), and the line that a record of its bytes makes (a list of an
    // archive only). The program reads its lines through text() and
    // FreshLines; these two let the tests hold the drawn lines to the bytes
    // of the file that stands at the path.
    int recordSize() const { return m_recordSize; }
    QString lineOf(const char *record) const { return m_line(record); }
    // The line of `row`, as drawn. Throws ArchiveAccessError, with its cause,
    // when its record cannot be read now (a record the file no longer holds
    // included); nothing is kept of it. It never waits for a writer: a file
    // that has taken the archive's place while a journal lies beside it (a
    // write under way, or one that a crash cut short) is not read, and its
    // lines stay unread until the journal is gone; only a find, a print or a
    // pick, which wait for the lock, put right a journal that a crash left.
    QString text(qsizetype row) const;
    // Every line, top to bottom, as text() gives it: the lines drawn
    // recently as they were drawn, the others read from the file that stands
    // at the path now (never waiting for a writer). What the list draws, for
    // a figure shown beside it (the ledger's total). Throws as text() does;
    // nothing is kept.
    QStringList textsAsDrawn() const;
    // How often the lines have followed the archive's path to another file,
    // or to none, since they were listed: a window that shows a figure of
    // its lines reads it again when this changes.
    quint64 followed() const { return m_followed; }

    // The lines read afresh for one command that walks them (a find, a
    // print), never from the lines kept for drawing: the archive that stands
    // at the listing's path is opened as readRecord opens it for a pick (by
    // the readers' rule: a write under way, its journal beside the archive,
    // is waited for, and a lock not had in time throws ArchiveBusyError; no
    // file at the path throws ArchiveAccessError and none is created), and
    // every line is read through it; the listing keeps none of them. A list
    // given its texts gives them.
    class FreshLines
    {
    public:
        explicit FreshLines(const RecordListing &listing);
        ~FreshLines();
        FreshLines(const FreshLines &) = delete;
        FreshLines &operator=(const FreshLines &) = delete;

        // The line of `row`: the first few one by one (a find that ends soon
        // reads little), then every line in one read of the archive. Throws
        // as RecordListing::text does.
        QString text(qsizetype row);
        // Every line, top to bottom; throws when any of them cannot be read.
        QStringList all();

    private:
        void readAll();

        const RecordListing &m_listing;
        std::unique_ptr<ArchiveFile> m_file;
        std::vector<QString> m_all; // every line, once read
        bool m_allRead = false;
        int m_asked = 0;
    };
    // Every line, top to bottom, read afresh (see FreshLines).
    QStringList texts() const;

private:
    // A list given its texts, not read from an archive.
    bool given() const { return !m_line; }
    // Opens the file at the listing's path, which must stand there.
    std::unique_ptr<ArchiveFile> openArchive() const;
    // Makes m_file the file that stands at the listing's path now; when
    // another has taken its place, the recent lines of the old one go.
    void followArchive() const;
    QString makeText(const ArchiveFile &file, qint64 record) const;
    // Every line, by row, read from `file` in file order; `asDrawn`, the
    // lines kept for drawing as they were drawn.
    std::vector<QString> readTexts(const ArchiveFile &file, bool asDrawn = false) const;

    bool m_sorted = true;
    std::vector<qint64> m_records; // by row
    QString m_path; // the archive the lines come from
    mutable std::unique_ptr<ArchiveFile> m_file; // the file that stood at m_path when last read
    mutable quint64 m_followed = 0; // see followed()
    int m_recordSize = 0;
    LineBuilder m_line;
    // The texts of a list given its texts, by row.
    std::vector<QString> m_texts;
    // The lines drawn most recently, by row.
    static constexpr int kRecentLines = 256;
    mutable std::vector<std::pair<qsizetype, QString>> m_recent;
    // The sort keys made by collect (file order) until sort() uses them.
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};

// Reads record `index` (0-based) of an archive into `record`, for the pick
// of a listed line: by the readers' rule (a write under way is waited for).
// Throws ArchiveAccessError when it fails or the archive no longer holds it;
// an archive that is gone is not created again (the line was read from a
// file that stood there): the pick fails.
void readRecord(const QString &path, int recordSize, qint64 index, QByteArray &record);

// The find command of every search and list window.
extern const QString kFindNotApplicable; // plain box shown on an empty list
struct FindOutcome {
    int selected; // the line to select (unchanged when nothing was found)
    QString lastSearch; // what LastSearchText holds afterwards
};
// `lineAt(i)` gives line i of `count` (count > 0). `selected` is -1 when no
// line is selected; line 0 is then selected before the search. A text that
// differs from `lastSearch` is searched from the top, line 0 first; the same
// text again searches on from the line after the selection, wrapping round,
// the selected line tested last. An empty text never matches.
FindOutcome findNext(int count, const std::function<QString(int)> &lineAt, int selected, const QString &typed,
    const QString &lastSearch);

} // namespace SearchMatch
