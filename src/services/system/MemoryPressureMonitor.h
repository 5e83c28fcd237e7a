#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace vistrel {

// Raises memoryWarning() when the kernel reports memory pressure through a pressure-stall
// trigger (/proc/pressure/memory): tasks stalled on memory for 150 ms within one second. Where
// the kernel offers no such trigger the monitor stays silent.
class MemoryPressureMonitor final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *defaultPressureFile = "/proc/pressure/memory";

    explicit MemoryPressureMonitor(const QString &pressureFile = QString::fromLatin1(defaultPressureFile),
                                   QObject *parent = nullptr);
    ~MemoryPressureMonitor() override;

    bool isWatching() const { return m_fd >= 0; }

signals:
    void memoryWarning();

private:
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vistrel
