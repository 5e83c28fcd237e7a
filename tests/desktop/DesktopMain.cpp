// Entry point of the desktop tests: a plain Qt application (no window of its own) that drives
// the program under test from outside, through the X server, the session bus and the AT-SPI bus
// of a desktop it starts for itself (DesktopSession).
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
