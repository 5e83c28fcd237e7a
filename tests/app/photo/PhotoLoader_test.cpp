#include "app/tools/photo/PhotoLoadJob.h"
#include "app/tools/photo/PhotoLoader.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "app/photo/PhotoFixtures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace vistrel {
namespace {

using test::channelDistance;
using test::leftColor;
using test::rightColor;

constexpr int waitMs = 30000; // decodes under the sanitizers are slow; the waits end on the signal

class PhotoLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_loader = std::make_unique<PhotoLoader>(m_store, &m_pool);
    }
    void TearDown() override
    {
        m_gates[0].release(8);
        m_gates[1].release(8);
        m_loader.reset();
        m_pool.waitForDone();
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Opens through the given call and waits until the loader has its full photo.
    void openAndWait(const std::function<void()> &open)
    {
        QSignalSpy ready(m_loader.get(), &PhotoLoader::photoReady);
        QSignalSpy failed(m_loader.get(), &PhotoLoader::loadFailed);
        open();
        ASSERT_TRUE(ready.wait(waitMs)) << (failed.isEmpty() ? "no signal" : failed[0][0].toString().toStdString());
    }

    // Scripted loads of pictures told apart by their width: each step waits at its gate when it has
    // one, and a load may fail after its preview, as a full decode can after a reduced one.
    struct Script {
        QSemaphore *beforePreview = nullptr;
        QSemaphore *beforePhoto = nullptr;
        bool failAfterPreview = false;
    };
    void script(std::map<int, Script> scripts)
    {
        m_loader->setLoadRun([scripts](const PhotoSource &source, const PhotoLoadSteps &steps) {
            const Script script = scripts.at(source.image.width());
            if (script.beforePreview)
                script.beforePreview->acquire();
            steps.previewDecoded({source.image, source.image.size()});
            if (script.failAfterPreview)
                return steps.failed("out of memory");
            if (script.beforePhoto)
                script.beforePhoto->acquire();
            Photo photo;
            photo.image = source.image;
            steps.photoDecoded(photo);
        });
    }
    void waitFor(QSignalSpy &spy, qsizetype count) { ASSERT_TRUE(spy.size() >= count || spy.wait(waitMs)); }
    QSemaphore m_gates[2]; // released at the end of every test, so that no worker stays held

    QTemporaryDir m_dir;
    std::shared_ptr<MemoryPreferenceStore> m_store = std::make_shared<MemoryPreferenceStore>();
    QThreadPool m_pool;
    std::unique_ptr<PhotoLoader> m_loader;
};

struct OpenCase {
    const char *name;
    QByteArray bytes;
    QSize upright;       // the photo's size after its orientation
    bool leftColorOnTop; // where the stored left half ends up: top (turned) or left
};

// Where the two halves are in an upright picture of the photo.
void expectHalves(const QImage &image, bool leftColorOnTop)
{
    const int w = image.width(), h = image.height();
    const QPoint first = leftColorOnTop ? QPoint(w / 2, h / 8) : QPoint(w / 8, h / 2);
    const QPoint second = leftColorOnTop ? QPoint(w / 2, h * 7 / 8) : QPoint(w * 7 / 8, h / 2);
    // JPEG at quality 90 keeps flat areas within a few levels.
    EXPECT_LE(channelDistance(image.pixel(first), leftColor), 12);
    EXPECT_LE(channelDistance(image.pixel(second), rightColor), 12);
}

// A file comes in two steps: a screen-sized preview with the photo's full upright size, then the
// full-resolution photo.
TEST_F(PhotoLoaderTest, FileShowsAPreviewThenTheFullPhoto)
{
    const OpenCase cases[] = {
        {"small JPEG", test::encoded(test::halvesImage(800, 600), "JPEG"), {800, 600}, false},
        {"large JPEG", test::encoded(test::halvesImage(3000, 1200), "JPEG"), {3000, 1200}, false},
        {"large JPEG turned by its EXIF",
         test::jpegWithOrientation(test::halvesImage(3000, 1200), 6),
         {1200, 3000},
         true},
        {"large PNG", test::encoded(test::halvesImage(2600, 1000), "PNG"), {2600, 1000}, false},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QStringLiteral("photo.img"), c.bytes);
        QStringList events;
        QImage previewAtFirstFrame;
        QSize sizeAtFirstFrame;
        QObject context;
        QObject::connect(m_loader.get(), &PhotoLoader::previewReady, &context, [&] {
            events << "preview";
            previewAtFirstFrame = m_loader->preview();
            sizeAtFirstFrame = m_loader->photoSize();
        });
        QObject::connect(m_loader.get(), &PhotoLoader::photoReady, &context, [&](const Photo &photo) {
            events << "photo";
            EXPECT_EQ(photo.image.size(), c.upright);
            EXPECT_EQ(photo.sourceBytes, c.bytes);
        });
        openAndWait([&] { m_loader->openUrl(QUrl::fromLocalFile(path)); });

        EXPECT_EQ(events, QStringList({"preview", "photo"}));
        EXPECT_EQ(sizeAtFirstFrame, c.upright);
        const int longEdge = std::max(c.upright.width(), c.upright.height());
        // Screen-sized: never larger than 2048 nor than the photo, and near 2048 when the photo is larger.
        const int previewEdge = std::max(previewAtFirstFrame.width(), previewAtFirstFrame.height());
        EXPECT_LE(previewEdge, std::min(longEdge, 2048));
        EXPECT_GE(previewEdge, std::min(longEdge, 1920));
        EXPECT_NEAR(double(previewAtFirstFrame.width()) / previewAtFirstFrame.height(),
                    double(c.upright.width()) / c.upright.height(), 0.01);
        expectHalves(previewAtFirstFrame, c.leftColorOnTop);
        expectHalves(m_loader->photo().image, c.leftColorOnTop);
        EXPECT_EQ(m_loader->photo().image.size(), c.upright);
        EXPECT_EQ(m_loader->photoSize(), c.upright);
        EXPECT_TRUE(m_loader->hasPhoto());
        EXPECT_TRUE(m_loader->fullReady());
        EXPECT_FALSE(m_loader->loading());
    }
}

// A pick made while an earlier one is still being decoded, or whose results are already on their
// way, wins: nothing of the earlier pick reaches the screen.
TEST_F(PhotoLoaderTest, TheLastPickWins)
{
    m_pool.setMaxThreadCount(1);
    const QString first = writeFile("first.jpg", test::encoded(test::halvesImage(3000, 1200), "JPEG"));
    const QString second = writeFile("second.png", test::encoded(test::halvesImage(640, 480), "PNG"));
    struct Case {
        const char *name;
        std::function<void(PhotoLoader &)> openFirst, openSecond;
        bool firstHeldBack; // else the first pick's results are decoded and queued before the second
        QSize secondSize;
    };
    const Case cases[] = {
        {"files, first still queued",
         [&](PhotoLoader &l) { l.openFile(first); },
         [&](PhotoLoader &l) { l.openFile(second); },
         true,
         {640, 480}},
        {"files, first decoded",
         [&](PhotoLoader &l) { l.openFile(first); },
         [&](PhotoLoader &l) { l.openFile(second); },
         false,
         {640, 480}},
        {"images, first decoded",
         [](PhotoLoader &l) { l.openImage(test::halvesImage(900, 300)); },
         [](PhotoLoader &l) { l.openImage(test::halvesImage(50, 70)); },
         false,
         {50, 70}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSemaphore gate;
        if (c.firstHeldBack)
            m_pool.start([&gate] { gate.acquire(); });
        QSignalSpy previews(m_loader.get(), &PhotoLoader::previewReady);
        QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
        c.openFirst(*m_loader);
        if (!c.firstHeldBack)
            m_pool.waitForDone(); // its preview and photo are posted, not yet delivered
        c.openSecond(*m_loader);
        gate.release();
        ASSERT_TRUE(photos.wait(waitMs));
        // The first pick's results came before the second's, so they have all been handled by now.
        EXPECT_EQ(previews.size(), 1);
        EXPECT_EQ(photos.size(), 1);
        EXPECT_EQ(qvariant_cast<Photo>(photos[0][0]).image.size(), c.secondSize);
        EXPECT_EQ(m_loader->preview().size(), c.secondSize);
        EXPECT_EQ(m_loader->photoSize(), c.secondSize);
        EXPECT_FALSE(m_loader->loading());
    }
}

// A slow earlier pick whose photo comes after a later pick's preview is dropped.
TEST_F(PhotoLoaderTest, AnEarlierPhotoArrivingAfterALaterPreviewIsDropped)
{
    m_pool.setMaxThreadCount(2);
    script({{100, {nullptr, &m_gates[0]}}, {200, {}}});
    QSignalSpy previews(m_loader.get(), &PhotoLoader::previewReady);
    QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
    m_loader->openImage(test::halvesImage(100, 10));
    waitFor(previews, 1);
    m_loader->openImage(test::halvesImage(200, 10));
    waitFor(photos, 1);
    m_gates[0].release();
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(); // the earlier photo, if it was posted
    EXPECT_EQ(photos.size(), 1);
    EXPECT_EQ(m_loader->photo().image.width(), 200);
    EXPECT_EQ(m_loader->preview().width(), 200);
    EXPECT_FALSE(m_loader->loading());
}

// The photo of the preview on screen completes it while a later pick is still decoding (a failure
// of the later pick then leaves a whole photo), and the later pick replaces it once it is decoded.
TEST_F(PhotoLoaderTest, ThePhotoOfThePreviewOnScreenCompletesItWhileALaterPickDecodes)
{
    m_pool.setMaxThreadCount(2);
    script({{100, {nullptr, &m_gates[0]}}, {200, {&m_gates[1], nullptr}}});
    QSignalSpy previews(m_loader.get(), &PhotoLoader::previewReady);
    QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
    m_loader->openImage(test::halvesImage(100, 10));
    waitFor(previews, 1);
    m_loader->openImage(test::halvesImage(200, 10));
    m_gates[0].release();
    waitFor(photos, 1);
    EXPECT_EQ(qvariant_cast<Photo>(photos[0][0]).image.width(), 100);
    EXPECT_EQ(m_loader->preview().width(), 100);
    EXPECT_TRUE(m_loader->fullReady());
    EXPECT_TRUE(m_loader->loading()); // the later pick is still on its way

    m_gates[1].release();
    waitFor(photos, 2);
    EXPECT_EQ(previews.size(), 2);
    EXPECT_EQ(m_loader->photo().image.width(), 200);
    EXPECT_EQ(m_loader->preview().width(), 200);
    EXPECT_FALSE(m_loader->loading());
}

// A full decode that fails after its preview was shown puts back the photo from before.
TEST_F(PhotoLoaderTest, AFullDecodeFailingAfterItsPreviewPutsBackThePhotoBefore)
{
    script({{50, {}}, {100, {nullptr, nullptr, true}}});
    openAndWait([&] { m_loader->openImage(test::halvesImage(50, 10)); });
    const qint64 preview = m_loader->preview().cacheKey();
    const qint64 photo = m_loader->photo().image.cacheKey();

    QSignalSpy failed(m_loader.get(), &PhotoLoader::loadFailed);
    QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
    m_loader->openImage(test::halvesImage(100, 10));
    waitFor(failed, 1);
    EXPECT_TRUE(photos.isEmpty());
    EXPECT_EQ(m_loader->preview().cacheKey(), preview);
    EXPECT_EQ(m_loader->photo().image.cacheKey(), photo);
    EXPECT_EQ(m_loader->photoSize(), QSize(50, 10));
    EXPECT_TRUE(m_loader->fullReady());
    EXPECT_FALSE(m_loader->loading());
}

// A load that fails leaves the screen as it was and says why.
TEST_F(PhotoLoaderTest, AFailedLoadChangesNothing)
{
    const QByteArray large = test::encoded(test::halvesImage(3000, 1200), "JPEG");
    const QString notes = writeFile("notes.jpg", "not a photo at all");
    const QString truncated = writeFile("cut.jpg", large.left(large.size() / 2));
    struct Case {
        const char *name;
        std::function<void(PhotoLoader &)> open;
        const char *reasonNames;
    };
    const Case cases[] = {
        {"missing file", [&](PhotoLoader &l) { l.openFile(m_dir.filePath("missing.jpg")); }, "missing.jpg"},
        {"text named like a photo", [&](PhotoLoader &l) { l.openUrl(QUrl::fromLocalFile(notes)); }, "notes.jpg"},
        {"truncated JPEG", [&](PhotoLoader &l) { l.openFile(truncated); }, "cut.jpg"},
        {"web address", [](PhotoLoader &l) { l.openUrl(QUrl("https://example.com/photo.jpg")); }, "not a local file"},
        {"bytes that are no image", [](PhotoLoader &l) { l.openBytes("GIF89a?"); }, ""},
        {"null image", [](PhotoLoader &l) { l.openImage({}); }, "not an image"},
    };
    for (const bool withPhoto : {false, true}) {
        if (withPhoto)
            openAndWait([&] { m_loader->openImage(test::halvesImage(320, 200)); });
        const qint64 preview = m_loader->preview().cacheKey();
        const qint64 photo = m_loader->photo().image.cacheKey();
        const QUrl folder = m_loader->lastFolder();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withPhoto ? " over a photo" : " on the empty screen"));
            QSignalSpy failed(m_loader.get(), &PhotoLoader::loadFailed);
            QSignalSpy previews(m_loader.get(), &PhotoLoader::previewReady);
            QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
            QSignalSpy previewChanges(m_loader.get(), &PhotoLoader::previewChanged);
            QSignalSpy sizeChanges(m_loader.get(), &PhotoLoader::photoSizeChanged);
            QSignalSpy fullChanges(m_loader.get(), &PhotoLoader::fullReadyChanged);
            c.open(*m_loader);
            ASSERT_TRUE(failed.size() == 1 || failed.wait(waitMs));
            EXPECT_TRUE(failed[0][0].toString().contains(QLatin1String(c.reasonNames)))
                << failed[0][0].toString().toStdString();
            EXPECT_TRUE(previews.isEmpty());
            EXPECT_TRUE(photos.isEmpty());
            EXPECT_TRUE(previewChanges.isEmpty());
            EXPECT_TRUE(sizeChanges.isEmpty());
            EXPECT_TRUE(fullChanges.isEmpty());
            EXPECT_EQ(m_loader->preview().cacheKey(), preview);
            EXPECT_EQ(m_loader->photo().image.cacheKey(), photo);
            EXPECT_EQ(m_loader->hasPhoto(), withPhoto);
            EXPECT_EQ(m_loader->fullReady(), withPhoto);
            EXPECT_FALSE(m_loader->loading());
            EXPECT_EQ(m_loader->lastFolder(), folder);
        }
    }
}

// Ctrl+V opens the clipboard's first image file, else its image data.
TEST_F(PhotoLoaderTest, PasteOpensAnImageFileOrImageData)
{
    const QByteArray png = test::encoded(test::halvesImage(300, 200), "PNG");
    const QString photoPath = writeFile("pasted.png", png);
    const QString textPath = writeFile("readme.txt", "text");
    struct Case {
        const char *name;
        std::function<void(QMimeData &)> fill;
        bool opens;
        QByteArray sourceBytes; // what the photo keeps of the source
        bool remembersFolder;
    };
    const Case cases[] = {
        {"file URL", [&](QMimeData &m) { m.setUrls({QUrl::fromLocalFile(photoPath)}); }, true, png, true},
        {"an image file after another file",
         [&](QMimeData &m) {
             m.setUrls({QUrl::fromLocalFile(textPath), QUrl::fromLocalFile(photoPath)});
         },
         true, png, true},
        {"GNOME's copied files",
         [&](QMimeData &m) {
             m.setData("x-special/gnome-copied-files", "copy\n" + QUrl::fromLocalFile(photoPath).toEncoded());
         },
         true, png, true},
        {"a path as text", [&](QMimeData &m) { m.setText(photoPath + "\n"); }, true, png, true},
        {"a file URL as text", [&](QMimeData &m) { m.setText(QUrl::fromLocalFile(photoPath).toString()); }, true, png,
         true},
        {"PNG bytes", [&](QMimeData &m) { m.setData("image/png", png); }, true, png, false},
        {"image data", [](QMimeData &m) { m.setImageData(test::halvesImage(300, 200)); }, true, {}, false},
        {"text", [](QMimeData &m) { m.setText("hello"); }, false, {}, false},
        {"a path of a text file as text", [&](QMimeData &m) { m.setText(textPath); }, false, {}, false},
        {"only a text file", [&](QMimeData &m) { m.setUrls({QUrl::fromLocalFile(textPath)}); }, false, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store->clear();
        auto *data = new QMimeData;
        c.fill(*data);
        QGuiApplication::clipboard()->setMimeData(data);
        QSignalSpy photos(m_loader.get(), &PhotoLoader::photoReady);
        QSignalSpy failed(m_loader.get(), &PhotoLoader::loadFailed);
        const bool opened = m_loader->openClipboard();
        ASSERT_EQ(opened, c.opens);
        if (!c.opens) {
            EXPECT_FALSE(m_loader->loading());
            continue;
        }
        ASSERT_TRUE(photos.wait(waitMs)) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
        const Photo photo = qvariant_cast<Photo>(photos[0][0]);
        EXPECT_EQ(photo.image.size(), QSize(300, 200));
        expectHalves(photo.image, false);
        EXPECT_EQ(photo.sourceBytes, c.sourceBytes);
        EXPECT_EQ(m_store->text(PhotoLoader::lastFolderKey).has_value(), c.remembersFolder);
    }
    QGuiApplication::clipboard()->clear();
}

TEST(PhotoFileTypes, DropAreaAcceptsImageFilesOnly)
{
    const std::pair<QUrl, bool> cases[] = {
        {QUrl::fromLocalFile("/home/ann/Pictures/IMG_0001.JPG"), true},
        {QUrl::fromLocalFile("/home/ann/a.jpeg"), true},
        {QUrl::fromLocalFile("/home/ann/a.heic"), true},
        {QUrl::fromLocalFile("/home/ann/a.HEIF"), true},
        {QUrl::fromLocalFile("/home/ann/a.avif"), true},
        {QUrl::fromLocalFile("/home/ann/a b.png"), true},
        {QUrl::fromLocalFile("/home/ann/a.webp"), true},
        {QUrl::fromLocalFile("/home/ann/a.tif"), true},
        {QUrl::fromLocalFile("/home/ann/a.tiff"), true},
        {QUrl::fromLocalFile("/home/ann/a.bmp"), true},
        {QUrl::fromLocalFile("/home/ann/a.gif"), true},
        {QUrl("/home/ann/plain-path.jpg"), true},
        {QUrl::fromLocalFile("/home/ann/notes.txt"), false},
        {QUrl::fromLocalFile("/home/ann/clip.mp4"), false},
        {QUrl::fromLocalFile("/home/ann/raw.dng"), false},
        {QUrl::fromLocalFile("/home/ann/jpg"), false},
        {QUrl::fromLocalFile("/home/ann/photo.jpg.zip"), false},
        {QUrl("https://example.com/photo.jpg"), false},
        {QUrl(), false},
    };
    for (const auto &[url, openable] : cases)
        EXPECT_EQ(PhotoLoader::isOpenableUrl(url), openable) << url.toString().toStdString();
    const QStringList filters = PhotoLoader::nameFilters();
    ASSERT_FALSE(filters.isEmpty());
    for (const char *pattern :
         {"*.jpg", "*.jpeg", "*.heic", "*.heif", "*.avif", "*.png", "*.webp", "*.tif", "*.tiff", "*.bmp", "*.gif"})
        EXPECT_TRUE(filters[0].split(QRegularExpression("[ ()]")).contains(pattern)) << pattern;
}

// The dialog starts in the folder of the last opened file, across runs; Pictures before that, or
// when that folder is gone.
TEST_F(PhotoLoaderTest, RemembersTheLastFolder)
{
    const QUrl pictures = QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(m_loader->lastFolder(), pictures);

    QTemporaryDir other;
    const QString folder = other.filePath("Trip 2024 #1");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/photo.jpg";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::encoded(test::halvesImage(64, 48), "JPEG"));
    }
    QSignalSpy changes(m_loader.get(), &PhotoLoader::lastFolderChanged);
    openAndWait([&] { m_loader->openUrl(QUrl::fromLocalFile(path)); });
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(m_loader->lastFolder(), QUrl::fromLocalFile(folder));

    // The next run reads it from the store.
    PhotoLoader nextRun(m_store, &m_pool);
    EXPECT_EQ(nextRun.lastFolder(), QUrl::fromLocalFile(folder));
    EXPECT_EQ(nextRun.lastFolder().toLocalFile(), folder);

    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(nextRun.lastFolder(), pictures);
}

} // namespace
} // namespace vistrel
