#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

// Plays the app's short confirmations. The desktop has no vibration, so its generators are
// silent: each firing is recorded (generator and strength) for tests and diagnostics.
class HapticManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the interface means.
    enum HapticType { Button, Toggle, Selection, Reset, Success, Warning, Error };
    Q_ENUM(HapticType)
    // The strength of an impact.
    enum class ImpactStyle { light, medium, heavy, soft, rigid };
    enum class NotificationOutcome { success, warning, error };
    enum class Generator { impact, selection, notification };

    // One firing of a generator; `strength` is the impact strength (light, medium or heavy) or
    // the notification outcome.
    struct Firing {
        Generator generator;
        int strength = 0;
        bool operator==(const Firing &) const = default;
    };

    // No default argument: Qt 6.4 would build QML's singleton with it instead of calling create().
    explicit HapticManager(QObject *parent);

    // The instance composeApp() built; never a second one.
    static HapticManager *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE void play(HapticType type);
    void impact(ImpactStyle style);
    void selection();
    void notification(NotificationOutcome outcome);
    void performWithHaptic(HapticType type, const std::function<void()> &action);

    const std::vector<Firing> &firings() const { return m_firings; }
    int generatorCount() const;
    void clearFirings() { m_firings.clear(); }

signals:
    void fired();

private:
    // The silent stand-in for a platform feedback generator.
    struct SilentGenerator {
        int strength = 0;
        bool prepared = false;
    };

    void record(Generator generator, int strength);

    std::map<ImpactStyle, SilentGenerator> m_impactGenerators;
    std::optional<SilentGenerator> m_selectionGenerator;
    std::optional<SilentGenerator> m_notificationGenerator;
    std::vector<Firing> m_firings;
};

} // namespace vistrel
