/*
 * Keeps one laid-out preview in step with three inputs: the view model, the card's width and the
 * photo's size. Each setter drops an unchanged value, stores a new one, emits its own signal and
 * then runs update(), which lays the whole card out again and emits layoutChanged. The aspect
 * ratios are computed afresh on every read, apart from that layout; shapeChanged tells when to
 * read them again.
 */
#include "app/tools/shotcard/ShotCardPreviewLayout.h"

#include "app/tools/shotcard/ShotCardViewModel.h"
#include "core/shotcard/ShotCardGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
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

namespace {

// Width over height of the card for a photo and a padding; 0 without a photo. Measured at a width
// at which the card's whole-point rounding does not count.
qreal cardAspect(QSize photo, ShotCardPadding padding)
{
    if (photo.width() < 1 || photo.height() <= 0)
        return 0;
    const double width = 10000;
    // The same floor as in layoutShotCardPreview, so that this shape matches the card laid out: a
    // 6000 x 300 photo gives 0.05 and is taken as 0.1.
    const double ratio = std::max(double(photo.height()) / photo.width(), 0.1);
    const auto geometry = makeShotCardGeometry({width, width * ratio}, padding);
    return geometry ? width / geometry->canvas.height : 0;
}

} // namespace

qreal ShotCardPreviewLayout::aspectRatio() const
{
    return m_viewModel ? cardAspect(m_photoSize, m_viewModel->configuration().padding) : 0;
}

qreal ShotCardPreviewLayout::tallestAspectRatio() const
{
    qreal tallest = 0;
    for (const ShotCardPadding padding : allCases<ShotCardPadding>()) {
        const qreal aspect = cardAspect(m_photoSize, padding);
        // The smallest width over height is the tallest card. The first aspect is taken as it is,
        // since a minimum with the starting 0 would stay 0.
        tallest = tallest > 0 ? std::min(tallest, aspect) : aspect;
    }
    return tallest;
}

void ShotCardPreviewLayout::setViewModel(ShotCardViewModel *viewModel)
{
    if (viewModel == m_viewModel)
        return;
    // Otherwise the former view model's changes would still trigger layouts here.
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
    m_preview = m_viewModel ? layoutShotCardPreview(m_width, QSizeF(m_photoSize), m_viewModel->metadata(),
                                                    m_viewModel->configuration(), textDpi())
                            : ShotCardPreview{};
    emit layoutChanged();
    // A new photo, or a padding of another shape.
    if (aspectRatio() != m_aspect || m_photoSize != m_shapeOf) {
        // Stored before the signal, so that a slot leading back into update() does not find the
        // same change again.
        m_aspect = aspectRatio();
        m_shapeOf = m_photoSize;
        emit shapeChanged();
    }
}

} // namespace vistrel
