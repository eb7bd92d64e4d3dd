#pragma once

#include "common/FileFailure.h"

#include <QByteArray>
#include <QString>

#include <functional>

// An overwrite of one record in place that either happens whole or not at all,
// for a process killed or a machine stopped half way through it.
//
// Before the record goes in place, a journal beside the archive
// ("<archive>.jnl") is written and synced: the record's offset, the archive's
// size, the record that stands there (the old one), the new record and a
// checksum of all that; then the new record is written in place and synced,
// and the journal removed. The archive's own format does not change, and no
// reader ever looks at the journal.
//
// When the archive is opened again with a journal beside it, the journal is
// completed (the new record written in place once more) only when it is whole
// (its checksum right) and belongs to this archive: the archive has the size
// the journal gives, and every byte of the record at its offset is the old
// record's or the new one's (the old record, the new one, or a write cut short
// between them). Any other journal is dropped and the archive kept as it is: a
// torn journal (nothing was written in place before the journal was whole), a
// journal of another archive (copied or restored beside this one), a journal
// made before the archive was restored from a copy, and a journal of the
// earlier form, which carried nothing that tied it to its archive.
//
// Every step runs under the archive's lock (FileLock, waited for a few seconds
// at most), so another program at work on the same archive never sees a
// journal half made; a writer puts right a journal left beside the archive
// before it writes anything itself. A lock not had in time fails with
// FileFailure::locked() and nothing written.
namespace RecordJournal
{

// <archive path>.jnl
QString pathFor(const QString &archivePath);
// Whether a journal (a plain file) lies beside the archive: an overwrite
// under way, or one that a crash cut short. Anything else at its place, a
// symbolic link too, is none of ours.
bool liesBeside(const QString &archivePath);

// Writes `record` at `offset` of the open archive `fd` (the path names it) as
// described above; no failure when it was done. On a failure the record in
// place is the old one, unless putting it back failed as well, and the journal
// left behind completes the new one on the next open. Something other than a
// plain file at the journal's place (a folder, a pipe, any symbolic link,
// whatever it leads to) is never followed, written through or removed: the
// overwrite fails with FileFailure::notRegular() before anything is written.
FileFailure overwrite(int fd, const QString &archivePath, qint64 offset, const QByteArray &record);

// Puts right what an overwrite cut short: completes a journal of this archive
// left beside it (records of `recordSize` bytes), drops any other. No failure
// when the archive is whole (also when there was no journal, or something
// other than a plain file, a symbolic link included, stands at the journal's
// place: never followed, it is none of ours); a failure when the
// lock was not had in time or a journal could not be written in place.
FileFailure recover(int fd, const QString &archivePath, int recordSize);
// The same, for a caller that already holds a FileLock on `fd`.
FileFailure recoverLocked(int fd, const QString &archivePath, int recordSize);

// A seam for the tests: called after each step of an overwrite. A hook that
// throws stops the overwrite right there, as a process killed at that point,
// leaving the files as they are.
enum class Step {
    JournalSynced, // the journal is whole on the disk; nothing written in place yet
    RecordSynced, // the record is in place; the journal not yet removed
};
void setStepHook(std::function<void(Step)> hook);

} // namespace RecordJournal
