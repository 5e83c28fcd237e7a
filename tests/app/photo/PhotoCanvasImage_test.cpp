#include "app/tools/photo/PhotoCanvasImage.h"
#include "app/tools/photo/PhotoLoader.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "app/photo/PhotoFixtures.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::channelDistance;
using test::leftColor;
using test::rightColor;

const QRgb background = qRgb(0, 0, 0);

// The item draws its image stretched over its bounds, and follows the item when it moves or
// resizes and when the image changes; nothing is drawn outside it.
TEST(PhotoCanvasImage, DrawsTheImageOverItsBounds)
{
    QQuickWindow window;
    window.setColor(QColor(background));
    window.resize(200, 100);
    PhotoCanvasImage item(window.contentItem());
    item.setSize({200, 100});
    item.setImage(test::halvesImage(40, 20));
    window.show();

    // Colours at points of the window, after the next frame. Linear filtering blends the pixels at
    // the halves' edge, so the points keep away from it.
    struct Expected {
        QPoint at;
        QRgb color;
    };
    const auto expectFrame = [&](const std::vector<Expected> &points) {
        const QImage frame = window.grabWindow();
        ASSERT_FALSE(frame.isNull());
        for (const Expected &p : points) {
            const QRgb got = frame.pixel(p.at);
            EXPECT_LE(channelDistance(got, p.color), 8)
                << "at " << p.at.x() << "," << p.at.y() << ": " << QColor(got).name().toStdString();
        }
    };
    expectFrame({{{20, 50}, leftColor}, {{90, 10}, leftColor}, {{110, 90}, rightColor}, {{190, 50}, rightColor}});

    // Moved and made smaller, as a drag and a zoom out do.
    item.setPosition({100, 50});
    item.setSize({80, 40});
    expectFrame({{{50, 20}, background}, {{110, 70}, leftColor}, {{170, 70}, rightColor}, {{190, 95}, background}});

    // A new image replaces the texture.
    QImage green(10, 10, QImage::Format_RGB32);
    green.fill(qRgb(20, 200, 40));
    item.setImage(green);
    expectFrame({{{110, 70}, qRgb(20, 200, 40)}, {{170, 70}, qRgb(20, 200, 40)}, {{50, 20}, background}});

    // No image, nothing drawn.
    item.setImage({});
    expectFrame({{{140, 70}, background}});
}

// A screen creates the item in QML and binds it to its loader's preview.
TEST(PhotoCanvasImage, ShowsTheLoadersPreviewInQml)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Vistrel.Photo
        PhotoCanvasImage {
            required property PhotoLoader loader
            width: 10
            height: 10
            image: loader.preview
        })",
                      QUrl("qrc:/PhotoCanvasImageTest.qml"));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    PhotoLoader loader(std::make_shared<MemoryPreferenceStore>());
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{"loader", QVariant::fromValue(&loader)}}));
    auto *item = qobject_cast<PhotoCanvasImage *>(object.get());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    EXPECT_TRUE(item->image().isNull());

    QSignalSpy changes(item, &PhotoCanvasImage::imageChanged);
    loader.openImage(test::halvesImage(64, 32));
    ASSERT_TRUE(changes.wait(30000));
    EXPECT_EQ(item->image().size(), QSize(64, 32));
    EXPECT_EQ(item->image().cacheKey(), loader.preview().cacheKey());
}

} // namespace
} // namespace vistrel
