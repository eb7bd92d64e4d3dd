#pragma once

// Test helpers that need no widget: a temporary program folder and whole-file
// reads and writes. The core library's tests link only these.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport
{

// A temporary program folder for the duration of a test.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const; // with trailing '/'
    QString file(const QString &name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

// Writes bytes to a file (creating or replacing it); reads a whole file.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// The records of `bytes` (whole records of `recordSize` bytes, then any
// shorter tail) in reverse order, the tail left where it is.
QByteArray reversedRecords(const QByteArray &bytes, int recordSize);
// Puts a new file holding `bytes` in place of the file at `path` by renaming
// it over that one, as a backup restored or a folder synchronised does: the
// old file stays whole for whoever has it open.
void renameOver(const QString &path, const QByteArray &bytes);

} // namespace TestSupport
