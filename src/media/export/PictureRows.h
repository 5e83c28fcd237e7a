#pragma once

#include "media/export/ExportPlan.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace vistrel {

// The rows of one picture as the encoder asks for them: the footer's, the region's (wherever the
// source keeps them) or the canvas colour's. The canvas is never built whole: a band is one
// repeated row.
class PictureRows {
public:
    // `iccProfile` is the source's, for the canvas colour and the footer.
    PictureRows(const ExportPicture &picture, const QByteArray &iccProfile);

    // The region's row r (from its first column), and a wait until rows up to r exist (false when
    // they never will). The source sets them.
    std::function<const uchar *(int r)> regionRow;
    std::function<bool(int r)> regionReady;
    // The region's pixels are premultiplied with alpha: composited over white, as JPEG has none.
    bool compositeOverWhite = false;

    QSize size() const { return m_size; }
    // Whether the picture can be cut from a source of that size: a region inside it and inside the
    // canvas, above a footer of the canvas's width.
    bool fitsIn(QSize source) const;

    // A JpegRowSource: `count` rows from y on; false when the region's rows never come.
    bool rows(int y, int count, const uchar **rows, uchar *scratch) const;
    // The one colour of rows [top, top + count), none when they show the region or more than one.
    std::optional<QRgb> uniformColor(int top, int count) const;

private:
    const uchar *row(int y, uchar *scratch) const;

    QRect m_region;
    QSize m_size;
    QPoint m_origin;
    std::vector<QRgb> m_fillRow;
    bool m_hasFooter = false;
    QImage m_footer;
    int m_footerTop = 0;
};

// The canvas rows of a picture whose strips are done, as one watermark: every row above it is done.
class DoneRows {
public:
    // Strip [top, top + count) is done; the watermark after it.
    int add(int top, int count);

private:
    std::mutex m_mutex;
    std::map<int, int> m_pending;
    int m_watermark = 0;
};

// The picture as one image (Format_RGB32, in the source's colour space) of what the encoders read
// from `source`, for a writer that needs an image; a region alone is a view on the source's rows.
// `iccProfile` is the source's as stored. Null when the picture does not fit the source.
QImage renderPicture(const QImage &source, const ExportPicture &picture, const QByteArray &iccProfile);

} // namespace vistrel
