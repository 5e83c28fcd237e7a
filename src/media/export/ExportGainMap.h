#pragma once

#include "media/export/ExportPlan.h"
#include "media/hdr/GainMapMetadata.h"

#include <QImage>
#include <QRectF>

namespace vistrel {

// A photo's gain map as an export's source holds it: its pixels (upright, Format_Grayscale8 or
// Format_RGB888) cover `area` of the source's upright pixels, the photo's place there (the whole
// source, or where a drawn square or card puts the photo). Outside it, and outside `shown` when
// that is set (a drawn square shows only its crop of the photo), the source shows no photo.
struct ExportGainMap {
    QImage pixels;
    GainMapMetadata metadata;
    QRectF area;
    QRectF shown;
};

// The gain map of one picture of an export, and the values it is read with.
struct PictureGainMap {
    QImage pixels;
    GainMapMetadata metadata;
};

// The gain map of `picture` cut from the source's: at the source map's scale to the photo (each
// side rounded, at least one pixel), each pixel the source map's bilinear value at the centre of
// the area it covers, in fractional map coordinates (a tile's edge may fall inside a map pixel).
// Pixels that show no photo (a band, the card's strip) get the value of no boost. The values are
// the source's, unless those pixels exist and no boost lies outside the map's range (a minimum
// above 0): the map is then re-quantised onto a range from 0, the boost of every other pixel kept.
// Null when the source map is null.
PictureGainMap gainMapForPicture(const ExportGainMap &source, const ExportPicture &picture);

// The 8-bit value of channel `c` of a map with those values that means no boost, when its range
// holds it.
int neutralGainMapValue(const GainMapMetadata &metadata, int c);

} // namespace vistrel
