/*
 * Builds ExportFailure values from the rows of the constexpr failure table. A caller that knows
 * only the tool, action and step finds the id with exportPathFailure, then passes it to
 * makeExportFailure; both make functions look the row up by id and fill message and diagnostic
 * from the same list of values. The domain is put together from the tool and the row's step.
 */
#include "core/tools/ExportFailures.h"

#include <cassert>

namespace vistrel {
namespace {

std::string_view domainSuffix(ExportStep step)
{
    switch (step) {
    case ExportStep::plan:
    case ExportStep::output: return "_export_validation";
    case ExportStep::files: return "_file_write";
    case ExportStep::library: return "_photo_save";
    }
    return {};
}

// The pattern with each {n} replaced by the n-th value; the values themselves are not searched.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                                 pattern[i + 1] >= '0' && pattern[i + 1] <= '9';
        // values.size() stands for "no placeholder". An index beyond the given values fails the
        // same test, so with one value "{1}" is copied as it is.
        const std::size_t index = placeholder ? std::size_t(pattern[i + 1] - '0') : values.size();
        if (index < values.size()) {
            text += values.begin()[index];
            // Skips the digit and the closing brace; the loop's own increment passes the opening
            // one.
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

ExportFailure fillRow(const ExportFailureRow &row, std::optional<Tool> tool,
                      std::initializer_list<std::string_view> values)
{
    return {exportErrorDomain(tool, row.step), row.code, fill(row.message, values), fill(row.diagnostic, values)};
}

} // namespace

std::string exportErrorDomain(std::optional<Tool> tool, ExportStep step)
{
    return std::string(tool ? analyticsName(*tool) : "app") + std::string(domainSuffix(step));
}

std::optional<ExportFailureId> exportPathFailure(Tool tool, ExportAction action, ExportStep step)
{
    // The first match in table order wins, and a row without an action fits both. Square with
    // share at the library step finds nothing, because squarePhotoSave is for save alone.
    for (const ExportFailureRow &row : exportFailureTable) {
        if (row.tool == tool && row.step == step && (!row.action || row.action == action))
            return row.id;
    }
    return std::nullopt;
}

ExportFailure makeExportFailure(ExportFailureId id, std::initializer_list<std::string_view> values)
{
    const ExportFailureRow &row = exportFailureRow(id);
    assert(row.tool && "a writer failure names the tool whose files failed");
    return fillRow(row, row.tool, values);
}

ExportFailure makeWriterFailure(ExportFailureId id, std::optional<Tool> tool,
                                std::initializer_list<std::string_view> values)
{
    const ExportFailureRow &row = exportFailureRow(id);
    assert(!row.tool && "a tool's failure names its own tool");
    return fillRow(row, tool, values);
}

} // namespace vistrel
