/*
 * Checks how a command line becomes a request for a tool screen. parseToolLaunch returns a variant
 * that holds either a ToolLaunchRequest or a message saying why the arguments were refused, and
 * each test covers one of the two with a table. The lists start with the program's name, as argv
 * does. Photos are looked up on disk, so the tests create them in a temporary folder first.
 */
#include "app/ToolLaunchArguments.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::app {
namespace {

TEST(ToolLaunchArguments, NamesTheToolScreenAndItsPhoto)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("IMG 0001.jpg"));
    const QString second = folder.filePath(QStringLiteral("IMG 0002.jpg"));
    // The files stay empty and are still accepted, so parsing checks that a photo can be read and
    // not that it decodes as a picture.
    for (const QString &path : {photo, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    struct Case {
        // In the expected values a default destination or photo means that the arguments named
        // none.
        QStringList arguments;
        QString destination;
        QUrl photo;
    };
    // Tool names match whatever their case, and the request carries the app's own spelling:
    // "Panorama" becomes "panorama" and "shotcard" becomes "shotCard".
    const Case cases[] = {
        {{QStringLiteral("vistrel")}, {}, {}},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("grid")}, QStringLiteral("grid"), {}},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("Panorama"), photo},
         QStringLiteral("panorama"),
         QUrl::fromLocalFile(photo)},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("square"), photo},
         QStringLiteral("square"),
         QUrl::fromLocalFile(photo)},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("shotcard")},
         QStringLiteral("shotCard"),
         {}},
        // "Open with": a photo and no tool leaves the choice of tool to the window.
        {{QStringLiteral("vistrel"), photo}, {}, QUrl::fromLocalFile(photo)},
        // A file manager passes every selected photo; the first opens.
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("grid"), photo, second},
         QStringLiteral("grid"),
         QUrl::fromLocalFile(photo)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto parsed = parseToolLaunch(c.arguments);
        // The text after << is evaluated only when the assertion fails. At that point the variant
        // holds a QString, so std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<ToolLaunchRequest>(parsed)) << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(std::get<ToolLaunchRequest>(parsed).destination, c.destination);
        EXPECT_EQ(std::get<ToolLaunchRequest>(parsed).photo, c.photo);
    }
}

TEST(ToolLaunchArguments, RefusesWhatItCannotOpenWithAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only the path is made; the file is never created.
    const QString missing = folder.filePath(QStringLiteral("missing.jpg"));
    const QString present = folder.filePath(QStringLiteral("present.jpg"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Each pair holds the arguments and the text the message has to contain. With present.jpg and
    // missing.jpg together the first photo could open, yet the launch is refused, so every path is
    // checked before the first is taken. An argument such as "--open" is treated as an option and
    // not as a photo's path.
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("vistrel"), QStringLiteral("--tool")}, QStringLiteral("--tool needs a tool")},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("collage")},
         QStringLiteral("unknown tool 'collage'")},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("grid"), missing},
         missing + QStringLiteral(": no such file")},
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("grid"), folder.path()},
         QStringLiteral("not a readable file")},
        // One unreadable photo among several is reported, not skipped.
        {{QStringLiteral("vistrel"), QStringLiteral("--tool"), QStringLiteral("grid"), present, missing},
         missing + QStringLiteral(": no such file")},
        {{QStringLiteral("vistrel"), missing}, missing + QStringLiteral(": no such file")},
        {{QStringLiteral("vistrel"), QStringLiteral("--open")}, QStringLiteral("unknown option '--open'")},
    };
    for (const auto &[arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const auto parsed = parseToolLaunch(arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        // Looks for a part of the message, so its wording around that part may differ. For the
        // folder only the reason is checked, not the path.
        EXPECT_TRUE(std::get<QString>(parsed).contains(message)) << std::get<QString>(parsed).toStdString();
    }
}

} // namespace
} // namespace vistrel::app
