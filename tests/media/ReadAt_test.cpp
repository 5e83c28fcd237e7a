#include "media/codecs/ReadAt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace vistrel {
namespace {

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

// Bytes in memory read as a file does: fewer at the end, none from past it, whatever offset and
// length a hostile header makes of its numbers (an offset past the end, a sum that overflows).
TEST(ReadAt, MemoryReadsEndWhereTheBytesDoAsAFileDoes)
{
    const std::string bytes = "0123456789";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bytes"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    const ReadAt fromMemory = readAtMemory(bytes);
    const struct {
        std::uint64_t offset, length;
        const char *expected;
    } cases[] = {
        {0, 4, "0123"}, {6, 4, "6789"},       {8, 4, "89"},  {10, 1, ""},      {11, 4, ""},
        {0, 0, ""},     {3, most, "3456789"}, {most, 1, ""}, {most, most, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.offset << ", " << c.length << " bytes");
        EXPECT_EQ(fromMemory(c.offset, c.length), c.expected);
        EXPECT_EQ(clampedSlice(bytes, c.offset, c.length), c.expected);
        EXPECT_EQ(readAtFile(fd, c.offset, c.length), c.expected);
    }
    ::close(fd);
}

} // namespace
} // namespace vistrel
