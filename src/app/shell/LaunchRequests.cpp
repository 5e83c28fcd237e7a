/*
 * Holds one launch request at a time: offer() overwrites it before signalling, and take() leaves
 * an empty one behind.
 */
#include "app/shell/LaunchRequests.h"

#include <utility>

namespace vistrel {

LaunchRequests::LaunchRequests(ToolLaunchRequest first, QObject *parent)
    : QObject(parent)
    , m_waiting(std::move(first))
{
}

void LaunchRequests::offer(const ToolLaunchRequest &request)
{
    m_waiting = request;
    emit requested();
}

ToolLaunchRequest LaunchRequests::take() { return std::exchange(m_waiting, {}); }

} // namespace vistrel
