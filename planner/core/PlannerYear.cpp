/*
 * Holds one box's year in memory as four trimmed header texts and 366 trimmed day texts, and moves
 * it to and from record 0 of the planner file. load opens the file through ArchiveFile, reads only
 * the day fields and sorts the outcome into a Load value, keeping the failure's cause and message.
 * beginVisit checks the journal place and what stands at the path, then throws for the outcomes
 * that could not be opened or read. save writes the header and days back as one record built by
 * record().
 */
#include "planner/core/PlannerYear.h"

#include "common/ArchiveFile.h"
#include "common/SafeFile.h"
#include "common/TextRoutines.h"

#include <QFileInfo>

PlannerYear::PlannerYear()
    : m_header(PlannerRecord::HeaderCount)
    , m_days(PlannerRecord::DayCount)
{
}

void PlannerYear::clear()
{
    // The header is not touched, so the box texts survive a clear.
    for (QString &text : m_days)
        text.clear();
}

void PlannerYear::setHeader(int field, const QString &text)
{
    m_header[field] = TrimText(text);
}

void PlannerYear::setDay(int day, const QString &text)
{
    m_days[day] = TrimText(text);
}

int PlannerYear::bookedCount() const
{
    int count = 0;
    for (const QString &text : m_days)
        count += text.isEmpty() ? 0 : 1;
    return count;
}

bool PlannerYear::wasRead(Load load)
{
    // Read, Empty and ReadLonger are the outcomes after which writing the year back keeps nothing
    // of the file's record 0 that was not read.
    switch (load) {
    case Load::Read:
    case Load::Empty:
    case Load::ReadLonger:
        return true;
    case Load::Short:
    case Load::CannotOpen:
    case Load::Failed:
        return false;
    }
    return false;
}

PlannerYear::Load PlannerYear::load(const QString &path)
{
    // Clearing and resetting the failure first means every return leaves free days and no message
    // from an earlier load.
    clear();
    m_failureCause = ArchiveFailureCause::Other;
    m_failureMessage.clear();
    const RecordLayout &layout = PlannerRecord::layout();
    ArchiveFile file;
    try {
        file.open(path, layout.size());
    } catch (const ArchiveAccessError &) {
        m_failureCause = ArchiveFailure::cause();
        m_failureMessage = ArchiveFailure::message();
        return Load::CannotOpen;
    }
    try {
        if (file.count() == 0)
            return QFileInfo(path).size() == 0 ? Load::Empty : Load::Short;
        const bool longer = QFileInfo(path).size() > layout.size();
        RecordBuffer buffer(layout);
        file.seek(0);
        file.read(buffer.bytes());
        for (int day = 0; day < PlannerRecord::DayCount; ++day)
            m_days[day] = buffer.text(PlannerRecord::dayField(day));
        return longer ? Load::ReadLonger : Load::Read;
    } catch (const ArchiveAccessError &) {
        // Days read before the failure are dropped, so a Failed load leaves every day free.
        clear();
        m_failureCause = ArchiveFailure::cause();
        m_failureMessage = ArchiveFailure::message();
        return Load::Failed;
    }
}

PlannerYear::Load PlannerYear::beginVisit(const QString &path)
{
    clear();
    // Both checks run before load, which creates a missing file.
    ArchiveFile::checkJournalPlace(path, ArchiveFile::JournalUse::Reading);
    if (SafeFile::kindOf(path) == SafeFile::Kind::Other)
        throw ArchiveAccessError(ArchiveFailureCause::Other, entryInPlaceMessage(path));
    const Load found = load(path);
    // Short is returned rather than thrown; the caller decides on it.
    if (found == Load::CannotOpen || found == Load::Failed)
        throw ArchiveAccessError(failureCause(), failureMessage());
    return found;
}

QString PlannerYear::entryInPlaceMessage(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("Attenzione: il sistema non permette di leggere le prenotazioni di questo box e di questo "
                          "anno: nella cartella del programma si trova %1 di nome \"%2\", nome che il programma "
                          "riserva al file delle prenotazioni.\n\r\n\rTogliere \"%2\" dalla cartella del programma "
                          "e riprovare.")
        .arg(ArchiveFile::entryKind(path), name);
}

QByteArray PlannerYear::record() const
{
    RecordBuffer buffer(PlannerRecord::layout());
    // The record starts from a cleared buffer, then every header and day field is set from the
    // texts.
    buffer.clear();
    for (int field = 0; field < PlannerRecord::HeaderCount; ++field)
        buffer.setText(field, m_header.at(field));
    for (int day = 0; day < PlannerRecord::DayCount; ++day)
        buffer.setText(PlannerRecord::dayField(day), m_days.at(day));
    return buffer.bytes();
}

void PlannerYear::save(const QString &path) const
{
    ArchiveFile file(path, PlannerRecord::size());
    // Seeking to 0 rewrites only record 0, so bytes past it in a longer file are kept.
    file.seek(0);
    file.write(record());
    file.close();
}
