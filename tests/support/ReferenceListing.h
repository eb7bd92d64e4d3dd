#pragma once

// The lines of an archive as one plain pass gives them, and their order as
// one plain sort gives it: the references that the tests hold the program's
// listings to.

#include "common/SearchMatch.h"

#include <QString>

#include <vector>

// One listed line and the record it came from (0-based index in its archive;
// -1 for a line that stands for no record).
struct ListLine {
    QString text;
    qint64 record = -1;
};
using ListLines = std::vector<ListLine>;

namespace TestSupport
{

// Reads every record of the archive at `path` once, in file order; for each
// record that `accept` takes (every record when it is empty) appends
// `line(record)` with its record index to `out`. A failure throws what the
// reading (ArchiveAccessError), `accept` or `line` threw and appends nothing.
// A missing archive is created empty.
void referenceLines(const QString &path, int recordSize, const SearchMatch::RecordTest &accept,
    const SearchMatch::LineBuilder &line, ListLines &out);

// Puts `lines` in list order as one stable sort by SearchMatch::lineLess
// does: lines that compare equal keep their order.
void sortLines(ListLines &lines);

} // namespace TestSupport
