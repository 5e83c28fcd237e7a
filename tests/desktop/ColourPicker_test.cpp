// The custom colour picker of Square and ShotCard, on a machine without a GPU: Qt Quick draws
// with its software renderer there, and the field must still show its colours.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vistrel::test {
namespace {

// Whether the pixel is within a few levels of the colour in every channel.
::testing::AssertionResult near(QRgb pixel, QColor colour, int tolerance = 10)
{
    if (std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
        std::abs(qBlue(pixel) - colour.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen shows " << QColor(pixel).name().toStdString() << ", not "
                                         << colour.name().toStdString();
}

class DesktopColourPicker : public ::testing::TestWithParam<const char *> {};

TEST_P(DesktopColourPicker, TheFieldShowsItsHueUnderTheSoftwareRendererAndAPickedColourBecomesASwatch)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("photo.jpg")));
    VistrelWindow app({{QStringLiteral("--tool"), QString::fromLatin1(GetParam()), photo}, {}});
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start")));
    app.focus();
    app.click(QStringLiteral("Custom Color"), QStringLiteral("push button"));

    // The border or strip is white: the field shows red, from white on the left to black below.
    const QRect field = app.control(QStringLiteral("Saturation and brightness"), QStringLiteral("slider"));
    XDisplay &x = DesktopSession::shared().x();
    const QImage pixels = x.grab(field);
    const int right = field.width() - 4;
    const int bottom = field.height() - 4;
    EXPECT_TRUE(near(pixels.pixel(right, 4), QColor(255, 0, 0))) << "top right: the pure hue";
    EXPECT_TRUE(near(pixels.pixel(right, bottom), QColor(0, 0, 0))) << "bottom right";
    EXPECT_TRUE(near(pixels.pixel(4, bottom), QColor(0, 0, 0))) << "bottom left";
    EXPECT_TRUE(near(pixels.pixel(field.width() / 2, field.height() / 2), QColor(128, 64, 64), 16)) << "the middle";
    EXPECT_TRUE(near(pixels.pixel(4, field.height() / 2), QColor(128, 128, 128), 16)) << "the left edge is grey";
    const QRect hue = app.control(QStringLiteral("Hue"), QStringLiteral("slider"));
    const QImage strip = x.grab(hue);
    EXPECT_TRUE(near(strip.pixel(hue.width() / 2, hue.height() / 2), QColor(0, 255, 255), 24)) << "cyan mid-strip";

    // A click in the field picks that colour; Done makes it the tool's.
    x.click(field.topLeft() + QPoint(field.width() / 2, field.height() / 2));
    EXPECT_TRUE(app.shows(QStringLiteral("Chosen colour #804040")));
    app.click(QStringLiteral("Done"), QStringLiteral("push button"));
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Saturation and brightness")));
    EXPECT_TRUE(app.shows(QStringLiteral("Colour #804040"), QStringLiteral("radio button")));
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, DesktopColourPicker, ::testing::Values("square", "shotcard"));

TEST(DesktopColourPickerKeys, ArrowKeysAndTypedHexSetTheColourAndEscapeKeepsTheOldOne)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("photo.jpg")));
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("square"), photo}, {}});
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start")));
    XDisplay &x = DesktopSession::shared().x();
    app.focus();

    // The picker opens on the field, at the white of the border: Shift and an arrow move it a tenth.
    app.click(QStringLiteral("Custom Color"), QStringLiteral("push button"));
    ASSERT_TRUE(waitUntil(
        [&] { return app.tree().isFocused(QStringLiteral("Saturation and brightness"), QStringLiteral("slider")); }));
    for (int i = 0; i < 5; ++i)
        x.key(QStringLiteral("shift+Right"));
    for (int i = 0; i < 5; ++i)
        x.key(QStringLiteral("shift+Down"));
    EXPECT_TRUE(app.shows(QStringLiteral("Chosen colour #804040")));
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Saturation and brightness")));
    EXPECT_FALSE(app.showsControl(QStringLiteral("Colour #804040"), QStringLiteral("radio button")))
        << "Escape kept the colour";

    // Typed without its #, and Enter.
    app.click(QStringLiteral("Custom Color"), QStringLiteral("push button"));
    EXPECT_TRUE(app.shows(QStringLiteral("Chosen colour #FFFFFF")));
    app.click(QStringLiteral("Hex colour"));
    ASSERT_TRUE(waitUntil([&] { return app.tree().isFocused(QStringLiteral("Hex colour")); }));
    x.key(QStringLiteral("ctrl+a"));
    x.type(QStringLiteral("3366CC"));
    EXPECT_TRUE(app.shows(QStringLiteral("Chosen colour #3366CC")));
    x.key(QStringLiteral("Return"));
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Saturation and brightness")));
    EXPECT_TRUE(app.shows(QStringLiteral("Colour #3366cc"), QStringLiteral("radio button")));
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

} // namespace
} // namespace vistrel::test
