#pragma once

#include "app/shell/AppServices.h"
#include "app/tools/export/ToolExport.h"
#include "app/tools/photo/PhotoLoader.h"
#include "core/tools/ExportAction.h"
#include "core/tools/Tool.h"
#include "core/storage/VistrelStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/Photo.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QThreadPool;

namespace vistrel {

// What every tool screen's model is: made by its screen with the app's services (a required
// property), it holds the screen's photo opening (`loader`), which hands it each full-resolution
// photo, and the export flow (`export`: toast, share sheet, progress). The screen's Share and
// Save run exportPhoto with the photo as the canvas places it. Each tool adds its options, which
// it reads from the stored settings when the services come, and how it makes its pictures.
// (A tool's model names it vistrel::ToolViewModel: Qt 6.4's type registration finds a base class
// of another module by its qualified name only.)
class ToolViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each tool's screen makes its own model")
    // Set once, as the screen makes the model.
    Q_PROPERTY(vistrel::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(vistrel::ToolExport *export READ exportFlow CONSTANT)
    Q_PROPERTY(vistrel::PhotoLoader *loader READ loader CONSTANT)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    // The photo is an HDR one (it has a gain map), and whether its files keep that: the user's
    // choice, remembered for every tool, on unless turned off.
    Q_PROPERTY(bool hdr READ isHdr NOTIFY photoChanged)
    Q_PROPERTY(bool keepsHdr READ keepsHdr WRITE setKeepsHdr NOTIFY keepsHdrChanged)

public:
    // Where an export goes: the share sheet, or the photo library.
    enum Action { Share, Save };
    Q_ENUM(Action)

    ~ToolViewModel() override;

    Tool tool() const { return m_export.tool(); }
    AppServices *services() const { return m_services; }
    // Once: a later call is ignored.
    void setServices(AppServices *services);
    ToolExport *exportFlow() { return &m_export; }
    const ToolExport *exportFlow() const { return &m_export; }
    PhotoLoader *loader() const { return m_loader; }

    // The photo the exports work from (upright, full resolution): the loader hands over each one
    // as it is decoded, before it says the photo is ready, so that an export waiting for it
    // works from the photo on screen.
    virtual void setPhoto(const Photo &photo);
    bool hasPhoto() const { return m_export.hasPhoto(); }
    bool isHdr() const { return m_export.gainMap().has_value(); }
    bool keepsHdr() const { return m_export.keepsGainMap(); }
    // Stored once the services have come; before, it holds for this model only.
    void setKeepsHdr(bool keeps);

    // Share or Save with the photo placed as the canvas shows it: its window's size, zoom and
    // pan. Nothing without a photo; a call while an export runs is ignored.
    Q_INVOKABLE void exportPhoto(vistrel::ToolViewModel::Action action, const QSizeF &viewportSize, double scale,
                                 const QSizeF &offset);
    // The same with a photo and placement of the caller's; the images are made and written on a
    // worker from the photo, placement and options of the call.
    void share(const QImage &photo, const ViewportPlacement &placement);
    void save(const QImage &photo, const ViewportPlacement &placement);

signals:
    void servicesChanged();
    void photoChanged();
    void keepsHdrChanged();
    // A share or save has delivered: the sheet opened, the files went to the library, or the
    // failure toast shows.
    void exportFinished();
    // The tool's raw value ("grid") and the trigger ("save" or "share"): the review policy is
    // asked whether a rating request follows.
    void reviewRequested(const QString &feature, const QString &trigger);

protected:
    ToolViewModel(Tool tool, QThreadPool *exportPool, QObject *parent);

    // The services came: the tool reads its stored options from the settings store (and
    // announces those that differ from what it showed before).
    virtual void servicesAttached(const AppEnvironment &environment) = 0;
    // The tool's share or save of the photo as placed.
    virtual void runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement) = 0;

    ToolExport m_export;

private:
    AppServices *m_services = nullptr;
    PhotoLoader *m_loader;
    std::optional<VistrelStorage<bool>> m_keepsHdr;
};

} // namespace vistrel
