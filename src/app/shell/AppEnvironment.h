#pragma once

#include "core/review/ReviewPolicy.h"
#include "core/storage/PreferenceDomains.h"

#include <QObject>
#include <QString>

#include <functional>

class QQmlEngine;

namespace vistrel {

class DesktopAppearance;
class HapticManager;
class ThemeManager;

// The services the screens reach, built once by the composition root (the desktop's view
// environment). It is attached to the QML engine, where the view models and singletons of every
// feature module find it; it owns the QObject services it holds.
class AppEnvironment : public QObject {
    Q_OBJECT
public:
    explicit AppEnvironment(QObject *parent = nullptr);
    ~AppEnvironment() override;

    PreferenceDomains preferences;
    DesktopAppearance *desktop = nullptr;
    ThemeManager *themeManager = nullptr;
    HapticManager *haptics = nullptr;
    // The app's short version string.
    QString version;
    ReviewPolicy::Clock clock;
    // How long a rating request waits after the save or share that triggered it.
    int reviewDelayMs = 2000;
    // Whether a window of the app is in the foreground and active.
    std::function<bool()> hasActiveWindow;

    void attach(QQmlEngine &engine);
    static AppEnvironment *of(const QQmlEngine *engine);
    // The environment of the engine that created a QML object; null outside QML.
    static AppEnvironment *of(const QObject *qmlObject);
};

} // namespace vistrel
