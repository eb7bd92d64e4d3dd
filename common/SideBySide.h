#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

// Work cut into parts run on threads of their own.
namespace SideBySide
{

// Runs work(0) .. work(count - 1) side by side, work(0) on this thread, and
// waits for all of them; a part whose thread cannot be had runs here.
void run(size_t count, const std::function<void(size_t)> &work);

// The processors this process may run on at once: those of its affinity mask
// (what `taskset` sets), fewer when a CPU quota of its control group allows
// less; at least one. Work is cut by this, never by the machine's count.
int usableProcessors();

// The processors that the CPU quota of a control group allows, read from the
// cgroup file system mounted at `root` for the process's cgroup lines
// (`/proc/self/cgroup`): the smallest quota along the group's path up to the
// root, rounded up to whole processors (v2 `cpu.max`, v1 `cpu.cfs_quota_us`
// and `cpu.cfs_period_us`); 0 when no quota is set.
int quotaProcessors(const QString &root, const QByteArray &cgroupLines);

} // namespace SideBySide
