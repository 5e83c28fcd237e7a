/*
 * Runs a table of device folders and user settings through prefersSoftwareSceneGraph and expects
 * software rendering only when the folder has no render node and neither setting is filled in.
 */
#include "app/SceneGraphBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::app {
namespace {

TEST(SceneGraphBackend, SoftwareOnlyWithoutARenderNodeAndWithoutTheUsersChoice)
{
    QTemporaryDir noGpu, gpu, cardOnly;
    ASSERT_TRUE(noGpu.isValid() && gpu.isValid() && cardOnly.isValid());
    // A render node is a character device; a plain file named like one stands for it here.
    QFile node(gpu.filePath(QStringLiteral("renderD128")));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    // Opening for writing has created the file; it stays empty, as its content does not matter to
    // the expected result.
    node.close();
    QFile card(cardOnly.filePath(QStringLiteral("card0"))); // a display controller that renders nothing
    ASSERT_TRUE(card.open(QIODevice::WriteOnly));
    card.close();
    const struct {
        const char *name;
        QString folder;
        // The user's two possible choices. Empty means not set, and either one alone turns the
        // expected answer to false.
        QByteArray quick, rhi;
        bool software;
    } cases[] = {
        {"no GPU", noGpu.path(), {}, {}, true},
        {"no /dev/dri at all", noGpu.filePath(QStringLiteral("missing")), {}, {}, true},
        {"only a display controller", cardOnly.path(), {}, {}, true},
        {"a render node", gpu.path(), {}, {}, false},
        {"no GPU, the user chose OpenGL", noGpu.path(), "rhi", {}, false},
        {"no GPU, the user chose an RHI backend", noGpu.path(), {}, "opengl", false},
    };
    for (const auto &c : cases) {
        // Names the failing row, since all six share one check.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prefersSoftwareSceneGraph(c.folder, c.quick, c.rhi), c.software);
    }
}

} // namespace
} // namespace vistrel::app
