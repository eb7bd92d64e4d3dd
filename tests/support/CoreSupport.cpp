/*
 * Test helpers that point the program folder at a temporary directory while a fixture lives, and
 * read, write, reverse or replace whole files.
 */
#include "tests/support/CoreSupport.h"

#include "common/ProgramFolder.h"

#include <QFile>

#include <cstdio>

namespace TestSupport
{

TempProgramFolder::TempProgramFolder()
{
    setProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    // The program folder is set back to an empty path when the fixture ends.
    setProgramFolder(QString());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray reversedRecords(const QByteArray &bytes, int recordSize)
{
    // For 10 bytes with recordSize 4, there are two whole records: the result is bytes 4–7, then
    // 0–3, then the tail 8–9.
    const qsizetype records = bytes.size() / recordSize;
    QByteArray reversed;
    reversed.reserve(bytes.size());
    for (qsizetype k = records - 1; k >= 0; --k)
        reversed += bytes.mid(k * recordSize, recordSize);
    return reversed + bytes.mid(records * recordSize);
}

void renameOver(const QString &path, const QByteArray &bytes)
{
    // The new content is written whole to a sibling file first, then renamed over the target in
    // one step.
    const QString renamed = path + QStringLiteral(".nuovo");
    writeFile(renamed, bytes);
    if (::rename(QFile::encodeName(renamed).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename %s over %s", qPrintable(renamed), qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace TestSupport
