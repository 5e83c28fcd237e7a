/*
 * The tests turn command-line arguments into option values and photo names, then follow the
 * viewport settings to a photo's placement and its grid tiles. Options are registered on a parser
 * before it parses; an empty result means success, and other text is the error. The placement
 * scales the photo to fill the viewport, applies the zoom and turns the pan, a fraction from -1 to
 * 1, into an offset in points.
 */
#include "cli/ToolOptionParser.h"
#include "cli/ViewportOptions.h"
#include "core/tools/grid/GridTilePlan.h"
#include "media/FileNameBytes.h"

#include <gtest/gtest.h>

namespace vistrel::cli {
namespace {

// Registers the options on a new parser before parsing, since a name the parser does not know is
// an error.
QString parseWith(ViewportOptions &options, const QStringList &arguments, QStringList *photos = nullptr)
{
    ToolOptionParser parser;
    options.addTo(parser);
    QStringList found;
    const QString error = parser.parse(arguments, found);
    if (photos)
        *photos = found;
    return error;
}

TEST(ToolOptionParser, ValuesFlagsAndPhotosInAnyOrder)
{
    ToolOptionParser parser;
    QString layout;
    bool json = false;
    parser.addOption(QStringLiteral("--layout"), [&](const QString &value) {
        layout = value;
        return QString();
    });
    parser.addFlag(QStringLiteral("--json"), [&] { json = true; });
    QStringList photos;
    // After a bare -- even a name that begins with dashes is a photo, so --c.jpg lands in the
    // list.
    EXPECT_EQ(parser.parse({"a.jpg", "--layout=2x3", "--json", "b.jpg", "--", "--c.jpg"}, photos), QString());
    EXPECT_EQ(photos, (QStringList{"a.jpg", "b.jpg", "--c.jpg"}));
    EXPECT_EQ(layout, "2x3");
    EXPECT_TRUE(json);

    EXPECT_EQ(parser.parse({"a.jpg", "--layout"}, photos), "--layout needs a value");
    EXPECT_EQ(parser.parse({"--json=yes"}, photos), "--json takes no value");
    EXPECT_EQ(parser.parse({"--zoom", "2"}, photos), "unknown option '--zoom'");

    // A name that is not UTF-8 comes back with every byte, as a photo and as a value.
    const QString latin1 = fileNameFromBytes("caf\xE9.jpg");
    // The failed parses above were given the same list, so it is emptied to let the comparison see
    // this parse alone.
    photos.clear();
    EXPECT_EQ(parser.parse({latin1, "--layout", latin1}, photos), QString());
    EXPECT_EQ(photos, QStringList{latin1});
    EXPECT_EQ(fileNameBytes(layout), "caf\xE9.jpg");
}

TEST(ViewportOptions, RejectsValuesOutOfRange)
{
    struct Case {
        QStringList arguments;
        const char *error;
    };
    // NaN needs its own row: it compares false with both bounds, so a check such as value < 1 or
    // value > 4 would let it through.
    const Case cases[] = {
        {{"--zoom", "0.5"}, "--zoom: must be a number from 1 to 4 (got '0.5')"},
        {{"--zoom", "nan"}, "--zoom: must be a number from 1 to 4 (got 'nan')"},
        {{"--pan", "0.5"}, "--pan: must be X,Y with each from -1 to 1 (got '0.5')"},
        {{"--pan", "0,-1.5"}, "--pan: must be X,Y with each from -1 to 1 (got '0,-1.5')"},
        {{"--viewport", "300"},
         "--viewport: must be WxH in points, each greater than 0 and at most 100000 (got '300')"},
        {{"--viewport", "300x-4"},
         "--viewport: must be WxH in points, each greater than 0 and at most 100000 (got '300x-4')"},
    };
    for (const auto &c : cases) {
        ViewportOptions options;
        EXPECT_EQ(parseWith(options, c.arguments), c.error);
    }
    ViewportOptions options;
    // Both ends of a range are valid, and a capital X separates width from height just as x does.
    EXPECT_EQ(parseWith(options, {"--zoom", "4", "--pan", "-1,1", "--viewport", "300X400"}), QString());
    EXPECT_EQ(options.zoom, 4);
    EXPECT_EQ(options.pan, (Point{-1, 1}));
    EXPECT_EQ(options.viewport, (Size{300, 400}));
}

TEST(ViewportOptions, PlacesThePhotoAsTheEditingWindowWould)
{
    ViewportOptions options;
    // Default: 1000 points wide, as tall as three rows of 3:4 tiles make it.
    ViewportPlacement placement = options.placementFor({3000, 2000}, canvasAspectRatio(GridLayoutOption::r3x3));
    EXPECT_EQ(placement.viewportSize.width, 1000);
    EXPECT_DOUBLE_EQ(placement.viewportSize.height, 4000.0 / 3);
    EXPECT_EQ(placement.offset, (Size{}));

    // Full pan to the right at zoom 1: the photo is 2000 points wide in 1000, so 500 points.
    options.pan = {1, 1};
    placement = options.placementFor({3000, 2000}, canvasAspectRatio(GridLayoutOption::r3x3));
    EXPECT_EQ(placement.offset, (Size{500, 0}));

    // The app's window of 300 x 400 at zoom 2, half-way to the bottom-left.
    options.viewport = Size{300, 400};
    options.zoom = 2;
    // Filling 300 x 400 takes a scale of 0.2, so the photo is 600 x 400, or 1200 x 800 at zoom 2.
    // Half the overflow is 450 by 200, and the pan takes -0.5 and 0.5 of it: -225 and 100.
    options.pan = {-0.5, 0.5};
    placement = options.placementFor({3000, 2000}, canvasAspectRatio(GridLayoutOption::r3x3));
    EXPECT_EQ(placement.viewportSize, (Size{300, 400}));
    EXPECT_EQ(placement.scale, 2);
    EXPECT_EQ(placement.offset, (Size{-225, 100}));
}

TEST(ViewportOptions, WindowOfTheAppGivesTheAppsTiles)
{
    ViewportOptions options;
    ASSERT_EQ(parseWith(options, {"--viewport", "300x400"}), QString());
    // At 0.2 points per pixel the window shows 1500 x 2000 pixels from x = 750, so a tile is 500
    // wide and 666.67 high, cut to 666.
    const auto plan = planGridTiles({3000, 2000}, options.placementFor({3000, 2000}, 0.75), GridLayoutOption::r3x3);
    ASSERT_EQ(plan.tiles.size(), 9u);
    EXPECT_EQ(plan.tiles[0], (Rect{750, 1, 500, 666}));
}

} // namespace
} // namespace vistrel::cli
