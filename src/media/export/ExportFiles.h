#pragma once

#include "media/export/ExportJob.h"
#include "media/export/ExportResult.h"
#include "media/export/JpegSink.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vistrel {

// The files of one export as a source's writer makes them: their folder, each one's name and
// encoding, how each fared, and the result they add up to. Each file's outcome is set by one
// thread; the rest is for the writer's own thread.
class ExportFiles {
public:
    ExportFiles(const ExportPlan &plan, const JpegSinkOptions &sink, const ExportDestination &destination);

    const ExportPlan &plan() const { return m_plan; }
    int count() const { return int(m_plan.pictures.size()); }

    // Makes a new per-export folder, unless the destination names one; false when it cannot be made.
    bool openFolder();
    QString path(int index) const;
    // The encoder's options for file `index`, with the source's profile as stored; with the sink's
    // gain map, also the file's second image (gainMap).
    JpegRowsOptions encoding(int index, const QByteArray &iccProfile);
    // The second image of file `index` (its gain map's JPEG), as encoding() found it; none for none.
    const JpegSecondImage &gainMap(int index) const { return m_gainMaps[size_t(index)]; }
    JpegFileOutcome &outcome(int index) { return m_outcomes[size_t(index)]; }

    // Written when every file is, else failed with a report for each file that went wrong. A file
    // that could not be encoded leaves a gap in the numbers; it is reported only for a picture
    // that carries the photo's tags (kind F), as a file that cannot be created or written is then
    // (kinds C and F) instead of with the system's error (kind W).
    ExportResult result() const;
    // Takes back the files written and the folder made for them (the source turned out unreadable,
    // or unable to give the pictures), and gives `result`.
    ExportResult takeBack(ExportResult result) const;

private:
    const ExportPlan &m_plan;
    const JpegSinkOptions &m_sink;
    const ExportDestination &m_destination;
    QString m_folder;
    bool m_madeFolder = false;
    std::optional<ExportReport> m_folderFailure;
    std::vector<JpegFileOutcome> m_outcomes;
    std::vector<JpegSecondImage> m_gainMaps;
};

} // namespace vistrel
