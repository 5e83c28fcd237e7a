// Entry point of every GoogleTest executable: a GUI application on the offscreen platform, with
// Qt's test mode on and the XDG folders pointed into a temporary folder, so no test touches the
// user's real files.
#include "support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vistrel::test::TestEnvironment environment;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
