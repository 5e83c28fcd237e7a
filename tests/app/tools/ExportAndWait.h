#pragma once

#include <QSignalSpy>

namespace vistrel::test {

// Starts an export of a tool's view model and waits for its delivery (exportFinished); false
// when none came.
template <typename Model, typename Start> [[nodiscard]] bool exportAndWait(Model &model, Start start)
{
    QSignalSpy finished(&model, &Model::exportFinished);
    start();
    return finished.wait(120000);
}

} // namespace vistrel::test
