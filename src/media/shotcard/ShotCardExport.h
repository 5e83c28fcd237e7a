#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "media/export/ExportJob.h"
#include "media/export/ExportResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace vistrel {

// The ShotCard picture cut from a photo of that upright size: the photo at its own size in the top
// left corner, the strip drawn on its own below it when the encoders ask for it. None when padding
// scales the photo (the picture is then drawn whole) or the photo is not wider and taller than one
// pixel.
std::optional<ExportPicture> shotCardPicture(QSize photo, const ShotCardMetadata &metadata,
                                             const ShotCardConfiguration &configuration);

// The tags every ShotCard carries: the photo's, with the app's Software text.
JpegSinkOptions::Tags shotCardTags(const std::optional<QByteArray> &sourceBytes);

// The ShotCard of a photo in memory as an export: cut from the photo's rows when nothing scales
// it, else the picture drawn whole; with the photo's tags. `iccProfile` is the photo's as stored
// (Photo::iccProfile), which places the strip's colours and goes into the file when the image has
// no valid colour space. With the photo's gain map (covering the photo) the card keeps it where
// the photo is, the strip and padding getting no boost. None when the photo is not wider and
// taller than one pixel.
std::optional<ExportJob> shotCardJob(const QImage &photo, const QByteArray &iccProfile,
                                     const ShotCardMetadata &metadata, const ShotCardConfiguration &configuration,
                                     const std::optional<QByteArray> &sourceBytes,
                                     std::optional<ExportGainMap> gainMap = std::nullopt);

// Writes the ShotCard as shotcard-1.jpg in a new export folder (shotCardJob, writeExport). Failed,
// with nothing to report, when the photo is too small.
ExportResult exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                            const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes,
                            const QByteArray &iccProfile = {}, const std::optional<ExportGainMap> &gainMap = {});

} // namespace vistrel
