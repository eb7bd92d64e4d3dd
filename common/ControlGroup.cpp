/*
 * Reads this process's control group lines and the small files of that file system; memberships()
 * splits the lines, and number() turns a file's text into a number or -1.
 */
#include "common/ControlGroup.h"

#include <QFile>

namespace ControlGroup
{

QList<Membership> memberships(const QByteArray &lines)
{
    QList<Membership> out;
    for (const QByteArray &line : lines.split('\n')) {
        const qsizetype first = line.indexOf(':');
        const qsizetype second = first < 0 ? -1 : line.indexOf(':', first + 1);
        // A line with fewer than two colons is skipped; everything after the second colon is the
        // path, so "0::/user.slice" gives empty controllers (unified) and path "/user.slice".
        if (second < 0)
            continue;
        out.append({ line.mid(first + 1, second - first - 1), line.mid(second + 1).trimmed() });
    }
    return out;
}

QByteArray ownLines()
{
    return text(QStringLiteral("/proc/self/cgroup"));
}

QByteArray text(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Files under /proc and /sys show a size of 0: read them whole, never test atEnd().
    return f.read(64 * 1024).trimmed();
}

qint64 number(const QString &file)
{
    bool ok = false;
    const qint64 n = text(file).toLongLong(&ok);
    // Empty text or "max" fails toLongLong, giving -1.
    return ok ? n : -1;
}

} // namespace ControlGroup
