/*
 * Derives a tool screen's sizes from five stored inputs. Every setter goes through set(), which
 * signals the input and then the layout as a whole. Nothing derived is cached: previewRoom() works
 * out the space for the current width, and the slot height and preview size both come from it.
 */
#include "app/tools/frame/ToolScreenLayout.h"

#include <algorithm>
#include <limits>

namespace vistrel {

namespace {

// NaN fails the comparison too, so the divisions by an aspect below always get a positive number.
double knownAspect(double aspect) { return aspect > 0 ? aspect : 1; }

} // namespace

ToolScreenLayout::ToolScreenLayout(QObject *parent)
    : QObject(parent)
{
}

void ToolScreenLayout::set(double &field, double value, void (ToolScreenLayout::*changed)())
{
    // An unchanged value emits nothing, which keeps QML bindings from re-evaluating for no reason.
    // The field is stored before either signal, so handlers read the new value.
    if (value == field)
        return;
    field = value;
    emit(this->*changed)();
    emit layoutChanged();
}

void ToolScreenLayout::setWidth(double width) { set(m_width, width, &ToolScreenLayout::widthChanged); }

void ToolScreenLayout::setHeight(double height) { set(m_height, height, &ToolScreenLayout::heightChanged); }

void ToolScreenLayout::setPreviewAspect(double aspect)
{
    set(m_previewAspect, aspect, &ToolScreenLayout::previewAspectChanged);
}

void ToolScreenLayout::setTallestPreviewAspect(double aspect)
{
    set(m_tallestPreviewAspect, aspect, &ToolScreenLayout::tallestPreviewAspectChanged);
}

void ToolScreenLayout::setNarrowHeightShare(double share)
{
    set(m_narrowHeightShare, share, &ToolScreenLayout::narrowHeightShareChanged);
}

double ToolScreenLayout::optionsWidth() const
{
    if (!isWide())
        return std::max(0.0, m_width);
    // At 900 wide the share is 378, raised to 380; at 1200 it is 504; at 1400 it is 588, lowered
    // to 560.
    return std::clamp(m_width * optionsShare, minimumOptionsWidth, maximumOptionsWidth);
}

QSizeF ToolScreenLayout::previewRoom() const
{
    if (isWide()) {
        // Left of the options column, with a margin on either side of the preview.
        return {std::max(0.0, m_width - optionsWidth() - margin), std::max(0.0, m_height - 2 * verticalInset)};
    }
    const double width = std::max(0.0, m_width - 2 * margin);
    const double limit =
        m_narrowHeightShare > 0 ? m_height * m_narrowHeightShare : std::numeric_limits<double>::infinity();
    // The slot holds the tallest shape at full width, within the limit, whatever shape shows now.
    const double tallest = std::min(knownAspect(m_tallestPreviewAspect), knownAspect(m_previewAspect));
    // For a 400 x 800 screen, share 0.5 and tallest aspect 0.8: width 360 would need 450, and the
    // limit cuts it to 400.
    return {width, std::max(0.0, std::min(limit, width / tallest))};
}

double ToolScreenLayout::previewSlotHeight() const { return previewRoom().height(); }

QSizeF ToolScreenLayout::previewSize() const
{
    const QSizeF room = previewRoom();
    const double aspect = knownAspect(m_previewAspect);
    // In a room of 360 x 400, aspect 1 is bound by the width (360 x 360) and aspect 0.8 by the
    // height (320 x 400).
    const double width = std::min(room.width(), room.height() * aspect);
    return {width, width / aspect};
}

} // namespace vistrel
