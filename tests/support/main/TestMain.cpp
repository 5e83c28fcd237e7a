// Entry point of every GoogleTest executable: a GUI application on the offscreen platform, with
// Qt's test mode on and the XDG folders pointed into a temporary folder, so no test touches the
// user's real files.
#include "support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Leaks of libraries that keep allocations until exit, known and not ours; the same list as
// tests/lsan.supp, built in so that a test binary run on its own (or by ctest directly) agrees.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QSGTexture::QSGTexture\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libx265.so\n";
}

int main(int argc, char **argv)
{
    vistrel::test::TestEnvironment environment;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
