#pragma once

#include "core/tools/ExportAction.h"
#include "core/tools/ExportFailure.h"
#include "core/tools/Tool.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// The step of an export a failure belongs to. It gives the second half of the error domain:
// planning and output failures are "_export_validation", files "_file_write", the library
// "_photo_save".
enum class ExportStep {
    plan,    // the window could not be mapped to the photo, or the cut came out wrong
    output,  // no image came out
    files,   // the files could not be written
    library, // the photo library refused the files
};

// Every failure the tools and the export writer report, one case per row of the table below.
enum class ExportFailureId {
    gridShareNoTiles,
    gridShareFileCountMismatch,
    gridSaveNoTiles,
    gridSaveNoFiles,
    gridPhotoSave,
    gridViewportNotMeasured,
    gridPhotoNotVisible,
    gridTilesTooSmall,
    gridTileCountMismatch,
    panoramaPhotoSave,
    panoramaNoSlices,
    panoramaNoFiles,
    panoramaViewportNotMeasured,
    panoramaPhotoNotVisible,
    panoramaCropTooSmall,
    squareViewportNotMeasured,
    squarePhotoNotVisible,
    squareCropFailed,
    squarePhotoSave,
    squareNoImage,
    squareNoFiles,
    writerDestinationCreation,
    writerDestinationFinalize,
};

// One reported failure. The message goes to analytics ("error"), the diagnostic to the developer
// log; in both, {0}, {1}, ... stand for the values given when the failure is made. For the rows of
// the output, files and library steps {0} is the tool's options as its diagnostic lines name them
// ("layout=3 x 3") and {1}, {2} are file counts.
struct ExportFailureRow {
    ExportFailureId id;
    std::optional<Tool> tool;           // none: a writer failure, of whichever tool's files it wrote
    std::optional<ExportAction> action; // none: share and save alike
    ExportStep step;
    std::int64_t code;
    std::string_view message;
    std::string_view diagnostic;
};

// The window-to-photo mapping failures carry the mapping's own texts: {0} its message, {1} its
// diagnostic.
inline constexpr std::string_view mappingFailureMessage = "{0}";
inline constexpr std::string_view mappingFailureDiagnostic = "{1}";

inline constexpr std::array exportFailureTable{
    ExportFailureRow{ExportFailureId::gridShareNoTiles, Tool::grid, ExportAction::share, ExportStep::output, 91001,
                     "Unable to generate grid output images for share.",
                     "Share export failed: unable to generate grid output images. {0}"},
    ExportFailureRow{ExportFailureId::gridShareFileCountMismatch, Tool::grid, ExportAction::share, ExportStep::files,
                     91002, "Temporary share file count mismatch. expected={1}, actual={2}.",
                     "Share export failed: temporary file count mismatch. expected={1}, actual={2}, {0}"},
    ExportFailureRow{ExportFailureId::gridSaveNoTiles, Tool::grid, ExportAction::save, ExportStep::output, 91003,
                     "Unable to generate grid output images for save.",
                     "Save export failed: unable to generate grid output images. {0}"},
    ExportFailureRow{ExportFailureId::gridSaveNoFiles, Tool::grid, ExportAction::save, ExportStep::files, 91004,
                     "No files were written to temporary directory for save.",
                     "Save export failed: no files written to temporary directory. {0}"},
    ExportFailureRow{ExportFailureId::gridPhotoSave, Tool::grid, ExportAction::save, ExportStep::library, 91005,
                     "Photo library write unsuccessful. urlCount={1}.",
                     "Save export failed: photo library write unsuccessful. urlCount={1}, {0}"},
    ExportFailureRow{ExportFailureId::gridViewportNotMeasured, Tool::grid, std::nullopt, ExportStep::plan, 91006,
                     mappingFailureMessage, mappingFailureDiagnostic},
    ExportFailureRow{ExportFailureId::gridPhotoNotVisible, Tool::grid, std::nullopt, ExportStep::plan, 91007,
                     mappingFailureMessage, mappingFailureDiagnostic},
    // {0} the tile size as width×height, {1} the layout label.
    ExportFailureRow{ExportFailureId::gridTilesTooSmall, Tool::grid, std::nullopt, ExportStep::plan, 91008,
                     "Computed tile size too small: {0}.",
                     "Export failed: computed tile size too small ({0}). layout={1}"},
    // {0} the tiles expected, {1} the tiles made, {2} the layout label.
    ExportFailureRow{ExportFailureId::gridTileCountMismatch, Tool::grid, std::nullopt, ExportStep::plan, 91009,
                     "Export tile mismatch. expected={0}, actual={1}.",
                     "Export mismatch: expected tiles={0}, actual={1}, layout={2}"},

    ExportFailureRow{ExportFailureId::panoramaPhotoSave, Tool::panorama, ExportAction::save, ExportStep::library, 92001,
                     "Photo library write unsuccessful. urlCount={1}.",
                     "Save export failed: photo library write unsuccessful. urlCount={1}, {0}"},
    ExportFailureRow{ExportFailureId::panoramaNoSlices, Tool::panorama, std::nullopt, ExportStep::output, 92002,
                     "Unable to generate panorama slices.", "Export failed: unable to generate panorama slices. {0}"},
    ExportFailureRow{ExportFailureId::panoramaNoFiles, Tool::panorama, std::nullopt, ExportStep::files, 92003,
                     "No files were written to temporary directory.",
                     "Export failed: no files written to temporary directory. {0}"},
    ExportFailureRow{ExportFailureId::panoramaViewportNotMeasured, Tool::panorama, std::nullopt, ExportStep::plan,
                     92004, mappingFailureMessage, mappingFailureDiagnostic},
    ExportFailureRow{ExportFailureId::panoramaPhotoNotVisible, Tool::panorama, std::nullopt, ExportStep::plan, 92005,
                     mappingFailureMessage, mappingFailureDiagnostic},
    // {0} the floored crop size as widthxheight.
    ExportFailureRow{ExportFailureId::panoramaCropTooSmall, Tool::panorama, std::nullopt, ExportStep::plan, 92006,
                     "Computed crop rect too small: {0}.", "Export failed: computed crop rect too small ({0})."},

    ExportFailureRow{ExportFailureId::squareViewportNotMeasured, Tool::square, std::nullopt, ExportStep::plan, 93001,
                     mappingFailureMessage, mappingFailureDiagnostic},
    ExportFailureRow{ExportFailureId::squarePhotoNotVisible, Tool::square, std::nullopt, ExportStep::plan, 93002,
                     mappingFailureMessage, mappingFailureDiagnostic},
    // {0} the crop rectangle as (x, y, width, height).
    ExportFailureRow{ExportFailureId::squareCropFailed, Tool::square, std::nullopt, ExportStep::plan, 93003,
                     "Crop operation failed for rect: {0}.",
                     "Export failed: crop operation returned nil. cropRect={0}"},
    ExportFailureRow{ExportFailureId::squarePhotoSave, Tool::square, ExportAction::save, ExportStep::library, 93004,
                     "Photo library write unsuccessful. urlCount={1}.",
                     "Save export failed: photo library write unsuccessful. urlCount={1}, {0}"},
    ExportFailureRow{ExportFailureId::squareNoImage, Tool::square, std::nullopt, ExportStep::output, 93005,
                     "Unable to generate square output image.",
                     "Export failed: unable to generate square output image. {0}"},
    ExportFailureRow{ExportFailureId::squareNoFiles, Tool::square, std::nullopt, ExportStep::files, 93006,
                     "No files were written to temporary directory.",
                     "Export failed: no files written to temporary directory. {0}"},

    // The metadata writer's output file; {0} its path.
    ExportFailureRow{ExportFailureId::writerDestinationCreation, std::nullopt, std::nullopt, ExportStep::files, 90131,
                     "CGImageDestination creation failed.", "Failed to create image destination at {0}."},
    ExportFailureRow{ExportFailureId::writerDestinationFinalize, std::nullopt, std::nullopt, ExportStep::files, 90132,
                     "CGImageDestination finalize failed.", "Failed to finalize image at {0}."},
};

// The table lists every case once, in the order of the enumeration.
static_assert([] {
    for (std::size_t i = 0; i < exportFailureTable.size(); ++i) {
        if (exportFailureTable[i].id != ExportFailureId(i))
            return false;
    }
    return exportFailureTable.back().id == ExportFailureId::writerDestinationFinalize;
}());

constexpr const ExportFailureRow &exportFailureRow(ExportFailureId id) { return exportFailureTable[std::size_t(id)]; }

// The non-fatal error recorded beside a grid tile-count mismatch (91009).
inline constexpr std::string_view exportMismatchDomain = "export_mismatch";
inline constexpr std::int64_t exportMismatchCode = 90109;

// "grid_export_validation", "panorama_file_write", ...; "app_file_write" and the like when no
// tool is known.
std::string exportErrorDomain(std::optional<Tool> tool, ExportStep step);

// The failure of a tool's export path at that step (output, files or library), if the tool
// reports one there.
std::optional<ExportFailureId> exportPathFailure(Tool tool, ExportAction action, ExportStep step);

// The row's failure with its placeholders filled in. A writer's row takes the tool whose files it
// failed to write (none when the feature name names no tool).
ExportFailure makeExportFailure(ExportFailureId id, std::initializer_list<std::string_view> values = {});
ExportFailure makeWriterFailure(ExportFailureId id, std::optional<Tool> tool,
                                std::initializer_list<std::string_view> values);

} // namespace vistrel
