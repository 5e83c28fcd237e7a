// Entry point of every GoogleTest executable: a GUI application on the offscreen platform, with
// Qt's test mode on and the XDG folders pointed into a temporary folder, so no test touches the
// user's real files. Each test case gets folders of its own, so that cases run in one process
// (CTest starts one for a few suites, cmake/GTestSuites.cmake) see nothing another case stored.
#include "support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

// Leaks of libraries that keep allocations until exit, known and not ours; the same list as
// tests/lsan.supp, built in so that a test binary run on its own (or by ctest directly) agrees.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QSGTexture::QSGTexture\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libx265.so\n";
}

namespace {

class FoldersOfEachCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { m_environment.emplace(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_environment.reset(); }

    std::optional<vistrel::test::TestEnvironment> m_environment;
};

} // namespace

int main(int argc, char **argv)
{
    vistrel::test::TestEnvironment environment;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FoldersOfEachCase);
    const int status = RUN_ALL_TESTS();
    // CTest runs a suite per process and reports it skipped on this line alone, so that a suite
    // that ran some cases and skipped others shows as run.
    const auto *run = ::testing::UnitTest::GetInstance();
    if (status == 0 && run->skipped_test_count() > 0 && run->successful_test_count() == 0)
        std::printf("Every test case of this run was skipped\n");
    return status;
}
