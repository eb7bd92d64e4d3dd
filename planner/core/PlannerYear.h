#pragma once

#include "common/ArchiveFile.h"
#include "planner/core/PlannerRecord.h"

#include <QString>
#include <QStringList>

// One box's year as the planner holds it: the four box texts of the header and
// the booking text of each of the 366 days (empty: free), and the planner file
// that keeps it as record 0.
class PlannerYear
{
public:
    // What a load found.
    enum class Load {
        Read, // record 0 read
        Empty, // an empty file (just created, or never saved): every day free
        ReadLonger, // record 0 read from a file longer than one record; the rest stays
        Short, // a file shorter than one record: nothing read, it must not be overwritten
        CannotOpen, // the file could be neither opened nor created: nothing read
        Failed, // the file was opened but its record could not be read
    };

    PlannerYear();

    // Whether a load read the stored year (or found a new, empty file): only
    // then may the year be written back; any other outcome keeps the file as
    // it is and the visit unsaved.
    static bool wasRead(Load load);

    void clear(); // every day free (the header is kept)

    QString header(int field) const { return m_header.at(field); }
    void setHeader(int field, const QString &text);
    QString day(int day) const { return m_days.at(day); }
    // Stores the text trimmed (the file keeps at most 50 characters of it).
    void setDay(int day, const QString &text);
    bool booked(int day) const { return !m_days.at(day).isEmpty(); }
    int bookedCount() const;

    // Opens the file (creating it empty when missing) and reads record 0 into
    // the days; the stored header is not read back. On anything but Read,
    // Empty and ReadLonger the days stay free; after CannotOpen and Failed,
    // failureCause() and failureMessage() tell why, as the user is told it.
    Load load(const QString &path);
    ArchiveFailureCause failureCause() const { return m_failureCause; }
    QString failureMessage() const { return m_failureMessage; }
    // Reads the file at `path` whole into the days as a visit to it begins
    // (the one read of the visit: the planner shows what it found), and
    // throws the failure that keeps the visit from beginning at all:
    // something other than a plain file at its journal's place (the message
    // speaks of reading), something other than a file (or a link to one) in
    // the file's own place (named in the message), the file kept busy by
    // another workstation, or any other failure to open or read it. A missing
    // file is created empty (Empty: a new box and year, every day free).
    // Returns what the read found: Read, Empty, ReadLonger, or Short for a
    // file shorter than one record (nothing read; the caller refuses the visit).
    Load beginVisit(const QString &path);
    // The message of something other than a file standing in the planner
    // file's place `path`.
    static QString entryInPlaceMessage(const QString &path);
    // Writes header and days as record 0 (the rest of a longer file stays as
    // it was). Throws ArchiveAccessError when the file cannot be written.
    void save(const QString &path) const;

    // The record bytes of header and days.
    QByteArray record() const;

private:
    QStringList m_header;
    QStringList m_days;
    ArchiveFailureCause m_failureCause = ArchiveFailureCause::Other;
    QString m_failureMessage;
};
