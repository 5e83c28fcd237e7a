#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// Where a row of chips that scrolls sideways moves to. A mouse wheel turned up or down moves it
// as a sideways wheel does (down, like right, towards the row's end); a touchpad moves it by its
// pixels. A chip that gets the focus or the selection comes fully into view, clear of the faded
// edges.
class RowScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr double notch = 120;         // angle delta of one wheel notch
    static constexpr double pixelsPerNotch = 72; // as far as a page scrolls for one notch

    explicit RowScroller(QObject *parent = nullptr);

    // The row's new position (its content x, from minX to maxX) after one wheel event; NaN when
    // the row cannot move that way, so that the event goes on to what lies below it (the page).
    Q_INVOKABLE double wheeled(double contentX, double minX, double maxX, double angleX, double angleY, double pixelX,
                               double pixelY) const;
    // The position at which the chip from itemX to itemX + itemWidth (in content coordinates)
    // shows whole in a view viewWidth wide, `margin` clear of an edge with more beyond it; the
    // position itself when the chip already shows so.
    Q_INVOKABLE double revealing(double contentX, double minX, double maxX, double viewWidth, double itemX,
                                 double itemWidth, double margin) const;
};

} // namespace vistrel
