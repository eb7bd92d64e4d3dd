#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The control groups (cgroup v1 and v2) this process belongs to, and the
// files in which they set its limits.
namespace ControlGroup
{

// One line of /proc/self/cgroup ("<id>:<controllers>:<path>").
struct Membership {
    QByteArray controllers; // "cpu,cpuacct", "memory", ...; empty for the unified (v2) hierarchy
    QByteArray path; // the group's path in its hierarchy ("/" for its root)

    bool unified() const { return controllers.isEmpty(); }
    bool holds(const char *controller) const { return controllers.split(',').contains(controller); }
};

// The memberships that the lines of /proc/self/cgroup give.
QList<Membership> memberships(const QByteArray &lines);
// This process's lines of /proc/self/cgroup (empty when they cannot be read).
QByteArray ownLines();

// What a small file of the control group file system holds, trimmed; empty
// when it cannot be read.
QByteArray text(const QString &file);
// The number such a file holds; -1 when it cannot be read or holds none
// ("max").
qint64 number(const QString &file);

} // namespace ControlGroup
