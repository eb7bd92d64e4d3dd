#include "common/SideBySide.h"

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

QByteArray readSmall(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(256).trimmed();
}

// Whole processors for `quota` microseconds of every `period`; 0 for none.
int processorsFor(qint64 quota, qint64 period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    return int(qMin<qint64>((quota + period - 1) / period, 1 << 20));
}

// The quota set on one group folder, 0 for none.
int quotaAt(const QString &folder, bool v2)
{
    if (v2) {
        // "max 100000" or "<quota> <period>"
        const QList<QByteArray> words = readSmall(folder + QStringLiteral("/cpu.max")).split(' ');
        if (words.size() != 2 || words[0] == "max")
            return 0;
        bool quotaOk = false, periodOk = false;
        const qint64 quota = words[0].toLongLong(&quotaOk);
        const qint64 period = words[1].toLongLong(&periodOk);
        return quotaOk && periodOk ? processorsFor(quota, period) : 0;
    }
    bool quotaOk = false, periodOk = false;
    const qint64 quota = readSmall(folder + QStringLiteral("/cpu.cfs_quota_us")).toLongLong(&quotaOk); // -1: none
    const qint64 period = readSmall(folder + QStringLiteral("/cpu.cfs_period_us")).toLongLong(&periodOk);
    return quotaOk && periodOk ? processorsFor(quota, period) : 0;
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
        const int quota = quotaAt(mount + QString::fromUtf8(path), v2);
        if (quota > 0 && (smallest == 0 || quota < smallest))
            smallest = quota;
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
    const auto keep = [&](int quota) {
        if (quota > 0 && (smallest == 0 || quota < smallest))
            smallest = quota;
    };
    for (const QByteArray &line : cgroupLines.split('\n')) {
        // "<id>:<controllers>:<path>"; v2 is "0::<path>"
        const int first = line.indexOf(':');
        const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QByteArray path = line.mid(second + 1).trimmed();
        if (!path.startsWith('/'))
            continue;
        if (controllers.isEmpty()) {
            keep(smallestQuota(root, path, true));
            continue;
        }
        if (!controllers.split(',').contains("cpu"))
            continue;
        // v1: the cpu controller's own hierarchy, mounted under its names.
        for (const QString &mount : { QString::fromUtf8(controllers), QStringLiteral("cpu,cpuacct"),
                 QStringLiteral("cpuacct,cpu"), QStringLiteral("cpu") }) {
            const QString folder = root + QLatin1Char('/') + mount;
            if (QFile::exists(folder)) {
                keep(smallestQuota(folder, path, false));
                break;
            }
        }
    }
    return smallest;
}

int usableProcessors()
{
    // The quota is read once: reading it is a few files, and it rarely changes.
    static const int quota = [] {
        QFile self(QStringLiteral("/proc/self/cgroup"));
        if (!self.open(QIODevice::ReadOnly))
            return 0;
        return quotaProcessors(QStringLiteral("/sys/fs/cgroup"), self.read(64 * 1024));
    }();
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
