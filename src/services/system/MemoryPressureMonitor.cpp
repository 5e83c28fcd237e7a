#include "services/system/MemoryPressureMonitor.h"

#include <QFile>
#include <QSocketNotifier>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vistrel {

namespace {

// Tried in order: 150 ms of stall in a 1 s window; kernels that let unprivileged processes set
// triggers only with windows in whole multiples of 2 s get the same share over 2 s.
constexpr const char *triggers[] = {"some 150000 1000000", "some 300000 2000000"};

} // namespace

MemoryPressureMonitor::MemoryPressureMonitor(const QString &pressureFile, QObject *parent)
    : QObject(parent)
{
    const QByteArray path = QFile::encodeName(pressureFile);
    for (const char *trigger : triggers) {
        const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        // The trigger string is written with its terminating zero, as the kernel expects.
        if (::write(fd, trigger, std::strlen(trigger) + 1) >= 0) {
            m_fd = fd;
            break;
        }
        ::close(fd);
    }
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MemoryPressureMonitor::memoryWarning);
}

MemoryPressureMonitor::~MemoryPressureMonitor()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vistrel
