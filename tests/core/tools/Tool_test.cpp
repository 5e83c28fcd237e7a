#include "core/tools/Tool.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The names that reach screens, analytics, file names and export folders; files written and
// events sent by earlier versions use them, so none may change.
TEST(Tool, NamesOfEveryTool)
{
    const struct {
        Tool tool;
        const char *raw, *analytics, *prefix, *shareFolder, *saveFolder;
    } cases[] = {
        {Tool::panorama, "panorama", "panorama", "slide", "panorama", "panorama"},
        {Tool::grid, "grid", "grid", "tile", "grid-tile", "grid"},
        {Tool::square, "square", "square", "square", "square", "square"},
        {Tool::shotCard, "shotCard", "shotcard", "shotcard", "shotcard", "shotcard"},
    };
    // The home screen lists the tools in declaration order.
    const auto all = allCases<Tool>();
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(all[i], c.tool) << i;
        EXPECT_EQ(rawValue(c.tool), c.raw);
        EXPECT_EQ(enumFromRawValue<Tool>(c.raw), c.tool);
        EXPECT_EQ(analyticsName(c.tool), c.analytics);
        EXPECT_EQ(exportFilePrefix(c.tool), c.prefix);
        EXPECT_EQ(exportFolderName(c.tool, ExportAction::share), c.shareFolder);
        EXPECT_EQ(exportFolderName(c.tool, ExportAction::save), c.saveFolder);
    }
    EXPECT_FALSE(enumFromRawValue<Tool>("shotcard")) << "screens name ShotCard by its case name";
    EXPECT_EQ(shareType(ExportAction::share), "instagram");
    EXPECT_EQ(shareType(ExportAction::save), "camera_roll");
}

} // namespace
} // namespace vistrel
