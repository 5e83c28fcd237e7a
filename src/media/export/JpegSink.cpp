#include "media/export/JpegSink.h"

#include "media/export/ExportMetadata.h"

namespace vistrel {

QString exportSoftwareName() { return QStringLiteral("Vistrel ") + QStringLiteral(VISTREL_VERSION); }

JpegRowsOptions jpegSinkEncoding(const JpegSinkOptions &sink, QSize size, const QByteArray &iccProfile)
{
    JpegRowsOptions encoding;
    encoding.quality = sink.quality;
    encoding.chroma = sink.chroma;
    if (sink.tags)
        encoding.metadata = buildExportMetadata(sink.tags->source, sink.tags->software, size.width(), size.height());
    encoding.metadata.icc = iccProfile;
    return encoding;
}

JpegFileOutcome writeJpegFile(const QString &path, QSize size, const JpegRowSource &rows, JpegRowsOptions encoding)
{
    JpegFileOutcome outcome;
    AtomicFileWriter file;
    outcome.write = file.open(path);
    if (!outcome.write.ok()) {
        outcome.encoded = true; // reported as the file that could not be made
        return outcome;
    }
    bool writeFailed = false;
    encoding.output = [&](const char *data, qsizetype length) {
        writeFailed = writeFailed || !file.append(data, length);
        return !writeFailed; // no use encoding the rest
    };
    // The profile is the metadata's, as stored: a colour space would embed its own.
    if (encodeJpegRows(size, QColorSpace(), rows, encoding) || writeFailed) {
        outcome.encoded = true;
        outcome.write = file.commit(); // reports a failed write
    }
    return outcome; // not encoded: the writer's end removes what was written
}

} // namespace vistrel
