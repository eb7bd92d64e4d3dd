#include "common/SideBySide.h"

#include "common/ControlGroup.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace SideBySide
{

namespace
{

// Whole processors for `quota` microseconds of every `period`; 0 for none.
int processorsFor(qint64 quota, qint64 period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    return int(qMin<qint64>((quota + period - 1) / period, 1 << 20));
}

// The smaller of two quotas, 0 standing for none.
int smaller(int a, int b)
{
    return a == 0 || (b > 0 && b < a) ? b : a;
}

// The quota set on one group folder, 0 for none.
int quotaAt(const QString &folder, bool v2)
{
    if (v2) {
        // "max 100000" or "<quota> <period>"
        const QList<QByteArray> words = ControlGroup::text(folder + QStringLiteral("/cpu.max")).split(' ');
        if (words.size() != 2 || words[0] == "max")
            return 0;
        bool quotaOk = false, periodOk = false;
        const qint64 quota = words[0].toLongLong(&quotaOk);
        const qint64 period = words[1].toLongLong(&periodOk);
        return quotaOk && periodOk ? processorsFor(quota, period) : 0;
    }
    return processorsFor(ControlGroup::number(folder + QStringLiteral("/cpu.cfs_quota_us")), // -1: none
        ControlGroup::number(folder + QStringLiteral("/cpu.cfs_period_us")));
}

// The smallest quota from the group's own folder up to the mount's root
// (which, in a container, is the container's own group).
int smallestQuota(const QString &mount, const QByteArray &groupPath, bool v2)
{
    int smallest = 0;
    QByteArray path = groupPath;
    for (;;) {
        if (path.contains("/../") || path.endsWith("/..") || path.startsWith("../"))
            return smallest; // no folder of ours to read
        smallest = smaller(smallest, quotaAt(mount + QString::fromUtf8(path), v2));
        if (path.isEmpty() || path == "/")
            return smallest;
        const int slash = path.lastIndexOf('/');
        path = slash <= 0 ? QByteArray() : path.left(slash);
    }
}

} // namespace

void run(size_t count, const std::function<void(size_t)> &work)
{
    std::vector<std::thread> helpers;
    for (size_t p = 1; p < count; ++p) {
        try {
            helpers.emplace_back(work, p);
        } catch (const std::system_error &) {
            work(p); // no thread to be had: done here
        }
    }
    work(0);
    for (std::thread &helper : helpers)
        helper.join();
}

int quotaProcessors(const QString &root, const QByteArray &cgroupLines)
{
    int smallest = 0;
    for (const ControlGroup::Membership &group : ControlGroup::memberships(cgroupLines)) {
        if (!group.path.startsWith('/'))
            continue;
        if (group.unified()) {
            smallest = smaller(smallest, smallestQuota(root, group.path, true));
            continue;
        }
        if (!group.holds("cpu"))
            continue;
        // v1: the cpu controller's own hierarchy, mounted under its names.
        for (const QString &mount : { QString::fromUtf8(group.controllers), QStringLiteral("cpu,cpuacct"),
                 QStringLiteral("cpuacct,cpu"), QStringLiteral("cpu") }) {
            const QString folder = root + QLatin1Char('/') + mount;
            if (QFile::exists(folder)) {
                smallest = smaller(smallest, smallestQuota(folder, group.path, false));
                break;
            }
        }
    }
    return smallest;
}

int usableProcessors()
{
    // The quota is read once: reading it is a few files, and it rarely changes.
    static const int quota = quotaProcessors(QStringLiteral("/sys/fs/cgroup"), ControlGroup::ownLines());
    // The affinity mask is asked each time: `taskset -p` may change it.
    int usable = 0;
    for (int size = 1024; size <= (1 << 20) && usable == 0; size *= 2) {
        cpu_set_t *set = CPU_ALLOC(size);
        if (!set)
            break;
        const size_t bytes = CPU_ALLOC_SIZE(size);
        const bool read = ::sched_getaffinity(0, bytes, set) == 0;
        const int error = errno;
        if (read)
            usable = CPU_COUNT_S(bytes, set);
        CPU_FREE(set);
        if (!read && error != EINVAL) // EINVAL: a mask larger than this set
            break;
    }
    if (usable <= 0)
        usable = int(std::max(1u, std::thread::hardware_concurrency()));
    if (quota > 0 && quota < usable)
        usable = quota;
    return std::max(1, usable);
}

} // namespace SideBySide
