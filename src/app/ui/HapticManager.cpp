/*
 * Turns each kind of feedback into a recorded firing. A request from any thread is queued to the
 * thread this object lives in, where the generator is created on first use, the firing is appended
 * and fired() is sent. The generators and the list are therefore changed there without a lock, and
 * a caller sees its firing only after the event loop has run.
 */
#include "app/ui/HapticManager.h"

#include "app/shell/QmlSingleton.h"

#include <QJSEngine>
#include <QMetaObject>

namespace vistrel {
namespace {

// The platform strengths the impact styles are built with: soft and rigid use light and heavy.
int platformStrength(HapticManager::ImpactStyle style)
{
    switch (style) {
    case HapticManager::ImpactStyle::light:
    case HapticManager::ImpactStyle::soft: return 0;
    case HapticManager::ImpactStyle::medium: return 1;
    case HapticManager::ImpactStyle::heavy:
    case HapticManager::ImpactStyle::rigid: return 2;
    }
    return 0;
}

} // namespace

HapticManager::HapticManager(QObject *parent)
    : QObject(parent)
{
}

HapticManager *HapticManager::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<HapticManager>(qmlEngine);
}

void HapticManager::play(HapticType type)
{
    switch (type) {
    case Button: impact(ImpactStyle::light); break;
    case Toggle: impact(ImpactStyle::soft); break;
    case Selection: selection(); break;
    case Reset: impact(ImpactStyle::medium); break;
    case Success: notification(NotificationOutcome::success); break;
    case Warning: notification(NotificationOutcome::warning); break;
    case Error: notification(NotificationOutcome::error); break;
    }
}

// Every firing is posted to the main thread, so callers on any thread keep their order.
void HapticManager::impact(ImpactStyle style)
{
    // Queued even when the caller is already on the object's thread. Qt drops the call if the
    // object is destroyed first, so capturing this is sound.
    QMetaObject::invokeMethod(
        this,
        [this, style] {
            // An existing entry is kept as it is. Styles are the keys, not strengths: light and
            // soft both have strength 0 but make two generators.
            auto [entry, created] = m_impactGenerators.try_emplace(style, SilentGenerator{platformStrength(style)});
            record(Generator::impact, entry->second.strength);
            entry->second.prepared = true;
        },
        Qt::QueuedConnection);
}

void HapticManager::selection()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_selectionGenerator)
                m_selectionGenerator = SilentGenerator{};
            record(Generator::selection, 0);
            m_selectionGenerator->prepared = true;
        },
        Qt::QueuedConnection);
}

void HapticManager::notification(NotificationOutcome outcome)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            if (!m_notificationGenerator)
                m_notificationGenerator = SilentGenerator{};
            // The outcome's position is recorded, so a warning gives 1, the same number as a
            // medium impact; the generator kind tells them apart.
            record(Generator::notification, static_cast<int>(outcome));
            m_notificationGenerator->prepared = true;
        },
        Qt::QueuedConnection);
}

void HapticManager::performWithHaptic(HapticType type, const std::function<void()> &action)
{
    // This only queues the firing: called on the object's own thread, the action runs before the
    // firing is recorded.
    play(type);
    if (action)
        action();
}

int HapticManager::generatorCount() const
{
    return int(m_impactGenerators.size()) + (m_selectionGenerator ? 1 : 0) + (m_notificationGenerator ? 1 : 0);
}

void HapticManager::record(Generator generator, int strength)
{
    // Appended before the signal, so a directly connected slot finds the new firing last in the
    // list.
    m_firings.push_back({generator, strength});
    emit fired();
}

} // namespace vistrel
