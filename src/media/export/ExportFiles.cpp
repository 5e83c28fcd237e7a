/*
 * Keeps the state of one export from its folder to its final result. openFolder() comes first,
 * since path() builds on the folder it sets; encoding() then prepares each file and stores its
 * gain map, and the writer fills in the outcomes. At the end result() turns these into URLs and
 * reports, or takeBack() deletes what was written.
 */
#include "media/export/ExportFiles.h"

#include "media/export/ExportFolders.h"
#include "media/export/ExportReports.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vistrel {

// The plan, sink and destination are held by reference and must outlive this object. Both vectors
// get their full size here and never grow, so references to their elements stay valid while
// threads fill them.
ExportFiles::ExportFiles(const ExportPlan &plan, const JpegSinkOptions &sink, const ExportDestination &destination)
    : m_plan(plan)
    , m_sink(sink)
    , m_destination(destination)
    , m_outcomes(size_t(plan.pictures.size()))
    , m_gainMaps(size_t(plan.pictures.size()))
{
}

bool ExportFiles::openFolder()
{
    // m_madeFolder stays false for a folder that was given, so takeBack() does not try to remove
    // it as its own.
    if (!m_destination.folder.isEmpty()) {
        m_folder = m_destination.folder;
        return true;
    }
    ExportFolder folder = makeExportDirectory(m_destination.featureName);
    m_folderFailure = folder.failure;
    m_folder = folder.path.value_or(QString());
    m_madeFolder = folder.path.has_value();
    return m_madeFolder;
}

QString ExportFiles::path(int index) const
{
    // Indexes start at 0 and file numbers at 1: index 0 is the file ending in -1.jpg.
    return m_folder + QLatin1Char('/') + exportFileName(m_destination.featureName, index + 1);
}

JpegRowsOptions ExportFiles::encoding(int index, const QByteArray &iccProfile)
{
    const ExportPicture &picture = m_plan.pictures[index];
    JpegRowsOptions encoding = jpegSinkEncoding(m_sink, picture.size, iccProfile);
    m_gainMaps[size_t(index)] = addJpegSinkGainMap(m_sink, picture, encoding);
    return encoding;
}

ExportResult ExportFiles::result() const
{
    ExportResult result;
    // Without a folder the outcomes mean nothing, so the folder's failure is the one report.
    if (m_folderFailure) {
        result.reports.append(*m_folderFailure);
        return result;
    }
    const QString &featureName = m_destination.featureName;
    const bool tagged = m_sink.tags.has_value();
    for (int index = 0; index < count(); ++index) {
        const JpegFileOutcome &outcome = m_outcomes[size_t(index)];
        const AtomicWriteResult &write = outcome.write;
        if (outcome.encoded && write.ok()) {
            result.files.append(QUrl::fromLocalFile(path(index)));
        } else if (!tagged && outcome.encoded) {
            result.reports.append(writeFailureReport(featureName, path(index), write.errorCode, write.errorText));
        } else if (tagged && outcome.encoded && write.stage == AtomicWriteResult::Stage::create) {
            result.reports.append(destinationCreationReport(featureName, path(index), write.errorText));
        } else if (tagged) {
            // Reached when the picture was not encoded or the write failed after creation. An
            // untagged picture that was not encoded matches no branch and gets no report.
            result.reports.append(destinationFinalizeReport(featureName, path(index), write.errorText));
        }
    }
    // Silent gaps count too: with 3 pictures and 2 files written the export has failed, though
    // both files stay listed.
    result.status = result.files.size() == count() ? ExportResult::Status::written : ExportResult::Status::failed;
    return result;
}

ExportResult ExportFiles::takeBack(ExportResult result) const
{
    QList<QUrl> written;
    for (int index = 0; index < count(); ++index) {
        if (m_outcomes[size_t(index)].encoded && m_outcomes[size_t(index)].write.ok())
            written.append(QUrl::fromLocalFile(path(index)));
    }
    // Files go before the folders, because rmdir removes only empty ones; a feature folder that
    // still holds another export therefore stays.
    removeExportedFiles(written);
    if (m_madeFolder) {
        // Still there when no file was written; its feature folder goes too once empty.
        ::rmdir(QFile::encodeName(m_folder).constData());
        ::rmdir(QFile::encodeName(QFileInfo(m_folder).path()).constData());
    }
    return result;
}

} // namespace vistrel
