/*
 * Checks the export failures in three ways. The whole table is walked, and each row is built into
 * a failure whose code, domain and texts must agree with the row. Then chosen combinations of
 * tool, action and step are looked up and traced through the table to a code. Last, single
 * failures are built with known values and compared word for word.
 */
#include "core/tools/ExportFailures.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace vistrel {
namespace {

// A row without a tool has to go through the writer's function. Passing no tool there gives the
// domain the prefix "app", which the table test expects for such rows.
ExportFailure filled(const ExportFailureRow &row, std::initializer_list<std::string_view> values)
{
    return row.tool ? makeExportFailure(row.id, values) : makeWriterFailure(row.id, std::nullopt, values);
}

TEST(ExportFailures, CodesAreUniqueAndDomainsNameTheToolAndTheStep)
{
    // The mismatch code is put in first, so a table row that reused it would fail the emplace
    // below just as a repeated row code does. The id -1 only fills the slot.
    std::map<std::int64_t, ExportFailureId> codes{{exportMismatchCode, ExportFailureId(-1)}};
    const std::regex domain("(grid|panorama|square|app)_(export_validation|file_write|photo_save)");
    for (const ExportFailureRow &row : exportFailureTable) {
        EXPECT_TRUE(codes.emplace(row.code, row.id).second) << "code " << row.code << " is used twice";
        const ExportFailure failure = filled(row, {"a", "b", "c"});
        EXPECT_EQ(failure.code, row.code);
        EXPECT_TRUE(std::regex_match(failure.domain, domain)) << failure.domain;
        // Each tool has its own thousand; the writer's codes belong to no tool.
        const std::string expectedTool = row.code / 1000 == 91   ? "grid"
                                         : row.code / 1000 == 92 ? "panorama"
                                         : row.code / 1000 == 93 ? "square"
                                                                 : "app";
        EXPECT_EQ(failure.domain.substr(0, failure.domain.find('_')), expectedTool) << row.code;
        // Plan and output steps must end in the validation suffix and the library step in the
        // photo one. Since the pattern allows three endings, any other step is left with
        // "_file_write".
        const bool validation = row.step == ExportStep::plan || row.step == ExportStep::output;
        EXPECT_EQ(failure.domain.ends_with("_export_validation"), validation) << row.code;
        EXPECT_EQ(failure.domain.ends_with("_photo_save"), row.step == ExportStep::library) << row.code;
        // Every placeholder is one the reporter fills.
        EXPECT_EQ(failure.message.find('{'), std::string::npos) << failure.message;
        EXPECT_EQ(failure.diagnostic.find('{'), std::string::npos) << failure.diagnostic;
        EXPECT_FALSE(failure.message.empty());
    }
}

TEST(ExportFailures, EachToolsExportPathFindsItsFailures)
{
    using enum ExportStep;
    // Grid tells sharing from saving (91001 against 91003 for output), while panorama gives 92002
    // for both.
    const struct {
        Tool tool;
        ExportAction action;
        ExportStep step;
        std::int64_t code; // 0: the tool reports nothing there
    } cases[] = {
        {Tool::grid, ExportAction::share, output, 91001},     {Tool::grid, ExportAction::share, files, 91002},
        {Tool::grid, ExportAction::save, output, 91003},      {Tool::grid, ExportAction::save, files, 91004},
        {Tool::grid, ExportAction::save, library, 91005},     {Tool::grid, ExportAction::share, library, 0},
        {Tool::panorama, ExportAction::share, output, 92002}, {Tool::panorama, ExportAction::save, output, 92002},
        {Tool::panorama, ExportAction::share, files, 92003},  {Tool::panorama, ExportAction::save, library, 92001},
        {Tool::square, ExportAction::save, output, 93005},    {Tool::square, ExportAction::share, files, 93006},
        {Tool::square, ExportAction::save, library, 93004},   {Tool::shotCard, ExportAction::share, files, 0},
        {Tool::shotCard, ExportAction::save, library, 0},
    };
    for (const auto &c : cases) {
        // A missing id is turned into 0, so the same comparison covers combinations that report
        // nothing.
        const auto id = exportPathFailure(c.tool, c.action, c.step);
        EXPECT_EQ(id ? exportFailureRow(*id).code : 0, c.code)
            << analyticsName(c.tool) << " " << int(c.action) << " " << int(c.step);
    }
}

TEST(ExportFailures, ValuesAreFilledInOnceAndNeverSearched)
{
    // The first value looks like a placeholder itself. It must come out as "layout={1}"; filling
    // the text in a second time could replace it with another value.
    const ExportFailure mismatch =
        makeExportFailure(ExportFailureId::gridShareFileCountMismatch, {"layout={1}", "9", "8"});
    EXPECT_EQ(mismatch.domain, "grid_file_write");
    EXPECT_EQ(mismatch.message, "Temporary share file count mismatch. expected=9, actual=8.");
    EXPECT_EQ(mismatch.diagnostic,
              "Share export failed: temporary file count mismatch. expected=9, actual=8, layout={1}");

    // The tool given here decides only the start of the domain, "shotcard"; the code stays the
    // writer's own 90132.
    const ExportFailure finalize =
        makeWriterFailure(ExportFailureId::writerDestinationFinalize, Tool::shotCard, {"/tmp/a/shotcard-1.jpg"});
    EXPECT_EQ(finalize.domain, "shotcard_file_write");
    EXPECT_EQ(finalize.code, 90132);
    EXPECT_EQ(finalize.message, "CGImageDestination finalize failed.");
    EXPECT_EQ(finalize.diagnostic, "Failed to finalize image at /tmp/a/shotcard-1.jpg.");
    EXPECT_EQ(makeWriterFailure(ExportFailureId::writerDestinationCreation, std::nullopt, {"x"}).domain,
              "app_file_write");
}

} // namespace
} // namespace vistrel
