/*
 * Builds reference listings for tests: one scan of an archive filtered into lines with their
 * record indexes, and a stable sort of those lines.
 */
#include "tests/support/ReferenceListing.h"

#include "common/ArchiveFile.h"

#include <algorithm>

namespace TestSupport
{

void referenceLines(const QString &path, int recordSize, const SearchMatch::RecordTest &accept,
    const SearchMatch::LineBuilder &line, ListLines &out)
{
    ArchiveFile file(path, recordSize);
    // Lines gather here and reach `out` only after the whole scan, so a throw from the reading,
    // `accept` or `line` leaves `out` unchanged.
    ListLines lines;
    file.scan([&](qint64 index, const char *record) {
        if (!accept || accept(record))
            lines.push_back({ line(record), index });
    });
    out.insert(out.end(), lines.begin(), lines.end());
}

void sortLines(ListLines &lines)
{
    std::stable_sort(lines.begin(), lines.end(),
        [](const ListLine &a, const ListLine &b) { return SearchMatch::lineLess(a.text, b.text); });
}

} // namespace TestSupport
