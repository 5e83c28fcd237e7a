// Fuzzing target: the JPEG fast path of grid and panorama (writeExport from a JpegFileSource),
// seeded with JPEG files. The regions are planned from the size the headers give, as the commands plan them: a
// 3 x 3 grid over the whole upright photo and a 1-pixel region in its last corner. The tiles go
// into a private temporary folder, removed after each input.
#include "FuzzSupport.h"

#include "media/export/ExportPipeline.h"
#include "media/tools/JpegPhotoSize.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

QList<QRect> regionsOf(const vistrel::Size &size)
{
    const int width = int(size.width), height = int(size.height);
    QList<QRect> regions;
    for (int i = 8; i >= 0; --i) { // bottom-right tile first, as the grid posts them
        const int left = width * (i % 3) / 3, right = width * (i % 3 + 1) / 3;
        const int top = height * (i / 3) / 3, bottom = height * (i / 3 + 1) / 3;
        if (right > left && bottom > top)
            regions << QRect(left, top, right - left, bottom - top);
    }
    regions << QRect(width - 1, height - 1, 1, 1);
    return regions;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vistrel;
    fuzz::startQt();
    // The fast path reads the limit from the environment, as the command line sets it.
    static const bool limited = qputenv("VISTREL_PIXEL_LIMIT", QByteArray::number(fuzz::fuzzPixelLimit));
    (void)limited;
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const std::optional<Size> upright = jpegUprightSize(bytes);
    if (!upright || upright->width * upright->height > double(fuzz::fuzzPixelLimit))
        return 0;
    const QList<QRect> regions = regionsOf(*upright);
    QTemporaryDir folder; // mode 0700
    if (!folder.isValid())
        std::abort();
    const ExportResult result =
        writeExport({JpegFileSource{bytes}, ExportPlan::regions(regions), {}}, {QStringLiteral("grid"), folder.path()});
    const bool refused =
        result.status == ExportResult::Status::needsOtherSource || result.status == ExportResult::Status::unreadable;
    if (refused && (!result.files.isEmpty() || !QDir(folder.path()).isEmpty()))
        std::abort(); // refused, yet something was left written
    if (result.written()) {
        // Every tile written is a JPEG of its region's size.
        if (result.files.size() != regions.size())
            std::abort();
        for (qsizetype i = 0; i < result.files.size(); ++i) {
            if (QImageReader(result.files.at(i).toLocalFile()).size() != regions[i].size())
                std::abort();
        }
    }
    return 0;
}
