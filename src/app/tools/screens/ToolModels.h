#pragma once

#include "app/tools/grid/GridViewModel.h"
#include "app/tools/panorama/PanoramaViewModel.h"
#include "app/tools/photo/PhotoLoader.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "app/tools/square/SquareCropViewModel.h"
#include "core/storage/PreferenceDomains.h"
#include "media/tools/ExportTarget.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class RootViewModel;

// A tool screen to open as the window appears, with a photo to load (from the command line).
struct ToolLaunchRequest {
    QString destination; // a Home destination's raw value: "grid", "panorama", "square", "shotCard";
                         // empty with a photo: the user picks the tool
    QUrl photo;          // empty: the screen opens without a photo
};

// Makes each tool screen's view model with the app's services. A screen asks for its own when it
// is created and passes itself as the owner, so the model lives exactly as long as the screen.
class ToolModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ToolModels(PreferenceDomains preferences, RootViewModel *rootViewModel, ExportTarget target = {},
               QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static ToolModels *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE vistrel::GridViewModel *grid(QObject *owner) const;
    Q_INVOKABLE vistrel::PanoramaViewModel *panorama(QObject *owner) const;
    Q_INVOKABLE vistrel::SquareCropViewModel *square(QObject *owner) const;
    Q_INVOKABLE vistrel::ShotCardViewModel *shotCard(QObject *owner) const;
    // The photo opening of a tool screen: what it loads goes to the view model (one of the above).
    Q_INVOKABLE vistrel::PhotoLoader *photoLoader(QObject *viewModel) const;

    void setLaunchRequest(const ToolLaunchRequest &request) { m_launch = request; }
    // A later launch's request, handed over while the window runs (see launchRequested).
    void offerLaunchRequest(const ToolLaunchRequest &request);
    // The screen to open, once: {destination, photo}, empty after the first call. A photo without
    // a destination asks the user which tool to open it in.
    // (A QVariant holding a QVariantMap, which QML reads as a plain object.)
    Q_INVOKABLE QVariant takeLaunchRequest();

signals:
    // A request is waiting for takeLaunchRequest().
    void launchRequested();

private:
    PreferenceDomains m_preferences;
    QPointer<RootViewModel> m_rootViewModel;
    ExportTarget m_target;
    ToolLaunchRequest m_launch;
};

} // namespace vistrel
