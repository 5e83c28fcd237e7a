// Fuzzing target: the metadata reader as `vistrel metadata` and the ShotCard use it, on the
// bytes in memory and on a file (which is read in parts), then the card's texts made from it.
#include "FuzzSupport.h"

#include "core/shotcard/ShotCardLayout.h"
#include "media/ByteView.h"
#include "media/FileNameBytes.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void layOut(const vistrel::ShotCardMetadata &metadata)
{
    const vistrel::ShotCardLayout layout = vistrel::makeShotCardLayout(metadata, vistrel::ShotCardConfiguration{});
    (void)layout;
    vistrel::Json json = metadata; // as the ShotCard's cache keeps it
    (void)json.dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vistrel;
    fuzz::startQt();
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("photo"));

    const QByteArray bytes = fuzz::inputBytes(data, size);
    const PhotoHeaderInfo fromBytes = readPhotoHeader(byteView(bytes));
    layOut(fromBytes.metadata);
    layOut(extractShotCardMetadata(byteView(bytes)));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    if (const auto fromFile = readPhotoHeaderFile(fileNameBytes(path).toStdString())) {
        layOut(fromFile->metadata);
        // The file and the bytes are the same photo: the two readers must agree on its size and
        // its exposure.
        if (fromFile->uprightSize != fromBytes.uprightSize ||
            fromFile->exposure.fNumber != fromBytes.exposure.fNumber ||
            fromFile->exposure.exposureTime != fromBytes.exposure.exposureTime)
            std::abort();
    }
    return 0;
}
