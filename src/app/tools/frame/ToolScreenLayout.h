#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// How a tool screen shares its room between the preview and the options. Narrow, the phone's
// layout: the preview above the options in one scrolling column, in a slot as tall as the tallest
// preview the options can make, so that changing an option never moves the rows below it.
// From `wideFrom` points on, side by side: the preview fills the room left of an options column,
// so the photo, its guides or strip and every control are on screen at once.
class ToolScreenLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The screen's room below its bar, in points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    // The preview's width over its height now, and the smallest it can have with any option (its
    // tallest shape). 0 or less: not known yet, taken as 1.
    Q_PROPERTY(double previewAspect READ previewAspect WRITE setPreviewAspect NOTIFY previewAspectChanged)
    Q_PROPERTY(double tallestPreviewAspect READ tallestPreviewAspect WRITE setTallestPreviewAspect NOTIFY
                   tallestPreviewAspectChanged)
    // Narrow: the share of the height the preview may take; 0 for no limit (it scrolls).
    Q_PROPERTY(
        double narrowHeightShare READ narrowHeightShare WRITE setNarrowHeightShare NOTIFY narrowHeightShareChanged)

    Q_PROPERTY(bool wide READ isWide NOTIFY layoutChanged)
    Q_PROPERTY(double optionsWidth READ optionsWidth NOTIFY layoutChanged)
    Q_PROPERTY(double previewSlotHeight READ previewSlotHeight NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF previewSize READ previewSize NOTIFY layoutChanged)
    Q_PROPERTY(double margin MEMBER margin CONSTANT)
    Q_PROPERTY(double verticalInset MEMBER verticalInset CONSTANT)

public:
    static constexpr double wideFrom = 900;
    static constexpr double margin = 20;       // left and right of the content, and between the columns
    static constexpr double verticalInset = 8; // above and below it
    static constexpr double minimumOptionsWidth = 380;
    static constexpr double maximumOptionsWidth = 560;
    static constexpr double optionsShare = 0.42;

    explicit ToolScreenLayout(QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);
    double previewAspect() const { return m_previewAspect; }
    void setPreviewAspect(double aspect);
    double tallestPreviewAspect() const { return m_tallestPreviewAspect; }
    void setTallestPreviewAspect(double aspect);
    double narrowHeightShare() const { return m_narrowHeightShare; }
    void setNarrowHeightShare(double share);

    bool isWide() const { return m_width >= wideFrom; }
    // Wide: the options column's width; narrow: the whole width.
    double optionsWidth() const;
    // Narrow: the height of the preview's slot above the options; wide: the preview's room.
    double previewSlotHeight() const;
    // The preview's size: its shape, as large as its room allows.
    QSizeF previewSize() const;

signals:
    void widthChanged();
    void heightChanged();
    void previewAspectChanged();
    void tallestPreviewAspectChanged();
    void narrowHeightShareChanged();
    void layoutChanged();

private:
    // Stores an input and tells of it and of the new layout.
    void set(double &field, double value, void (ToolScreenLayout::*changed)());
    QSizeF previewRoom() const;

    double m_width = 0;
    double m_height = 0;
    double m_previewAspect = 1;
    double m_tallestPreviewAspect = 1;
    double m_narrowHeightShare = 0.5;
};

} // namespace vistrel
