/*
 * Keeps a computed card layout in step with its three inputs: the view model, the width and the
 * photo size. Each setter ignores an equal value, stores and announces a new one, and then calls
 * update(), which replaces the whole layout and emits layoutChanged. A handler of an input signal
 * therefore still sees the old rectangles.
 */
#include "app/tools/shotcard/ShotCardPreviewLayout.h"

#include "app/tools/shotcard/ShotCardViewModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vistrel {

ShotCardPreviewLayout::ShotCardPreviewLayout(QObject *parent)
    : QObject(parent)
{
}

double ShotCardPreviewLayout::textDpi()
{
    // As Qt sizes a font given in points for the screen.
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return std::round(screen->logicalDotsPerInchY());
    return 96;
}

void ShotCardPreviewLayout::setViewModel(ShotCardViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    // Otherwise a replaced model would go on triggering layouts here. On the first call the handle
    // is empty and this does nothing.
    disconnect(m_viewModelConnection);
    m_viewModel = viewModel;
    if (viewModel)
        m_viewModelConnection =
            connect(viewModel, &ShotCardViewModel::layoutChanged, this, &ShotCardPreviewLayout::update);
    emit viewModelChanged();
    update();
}

void ShotCardPreviewLayout::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit inputChanged();
    update();
}

void ShotCardPreviewLayout::setPhotoSize(QSize size)
{
    if (size == m_photoSize)
        return;
    m_photoSize = size;
    emit inputChanged();
    update();
}

void ShotCardPreviewLayout::update()
{
    // Without a view model the default preview applies, 260 high with empty rectangles.
    m_preview = m_viewModel ? layoutShotCardPreview(m_width, QSizeF(m_photoSize), m_viewModel->metadata(),
                                                    m_viewModel->configuration(), textDpi())
                            : ShotCardPreview{};
    emit layoutChanged();
}

} // namespace vistrel
