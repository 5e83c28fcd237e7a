#include "media/TextConversion.h"
#include "app/theme/IconImageProvider.h"
#include "app/theme/IconTable.h"
#include "core/theme/AppearanceMode.h"
#include "core/tools/square/SquareBorderDirection.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Every symbol name the app's QML gives an icon, read from the QML files as the build embeds them:
// the string literals bound to Icon's name and to the iconName, selectedIconName and systemName
// properties that lead to it. `files` counts the QML files read.
QSet<QString> symbolsInQml(int &files)
{
    static const QRegularExpression property(
        QStringLiteral(R"re((?<![.\w])(name|iconName|selectedIconName|systemName)\s*:([^;\n]*))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"]*)")re"));
    QSet<QString> symbols;
    files = 0;
    // The app's modules only: libraries linked into the test may bring QML files of their own.
    QDirIterator it(QStringLiteral(":/Vistrel"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto binding = property.globalMatch(text); binding.hasNext();) {
            const QString value = binding.next().captured(2);
            for (auto quoted = literal.globalMatch(value); quoted.hasNext();)
                symbols.insert(quoted.next().captured(1));
        }
    }
    return symbols;
}

// The symbol names the C++ side hands to QML.
QSet<QString> symbolsFromCode()
{
    QSet<QString> symbols;
    for (const AppearanceMode mode : allCases<AppearanceMode>())
        symbols.insert(QString::fromLatin1(appearanceSystemImage(mode)));
    for (const SquareBorderDirection direction : allCases<SquareBorderDirection>())
        symbols.insert(QString::fromLatin1(symbolName(direction)));
    return symbols;
}

// Whether the icon of the symbol draws, in the asked colour.
::testing::AssertionResult drawsInColour(const QString &symbol)
{
    const auto file = iconFileForSymbol(symbol.toStdString());
    if (!file)
        return ::testing::AssertionFailure() << "the icon table has no entry";
    const QImage image =
        renderIcon(QString::fromUtf8(file->data(), qsizetype(file->size())), QColor("#e0533d"), QSize(32, 32));
    if (image.isNull())
        return ::testing::AssertionFailure() << "its icon " << std::string(*file) << " does not draw";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.name() == QStringLiteral("#e0533d"))
                return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "its icon " << std::string(*file) << " shows no pixel of the colour";
}

TEST(IconTableTest, EverySymbolTheScreensUseDrawsInTheAskedColour)
{
    int files = 0;
    const QSet<QString> inQml = symbolsInQml(files);
    ASSERT_GE(files, 30) << "the app's QML files are not where the test reads them";
    // Spot checks that the reading finds symbols however they are bound.
    for (const char *symbol : {"chevron.right", "chevron.backward", "star", "star.fill", "house.fill"})
        ASSERT_TRUE(inQml.contains(QLatin1String(symbol))) << symbol;
    for (const QString &symbol : inQml + symbolsFromCode())
        EXPECT_TRUE(drawsInColour(symbol)) << symbol.toStdString();
}

TEST(IconTableTest, EveryEntryOfTheTableDraws)
{
    for (const std::string_view symbol : knownIconSymbols())
        EXPECT_TRUE(drawsInColour(toQString(symbol))) << symbol;
}

TEST(IconTableTest, UnknownNamesAndUnsafeFilesDrawNothing)
{
    EXPECT_FALSE(iconFileForSymbol("camera.macro"));
    EXPECT_TRUE(renderIcon(QStringLiteral("../fonts/Syne_400Regular"), Qt::black, QSize(16, 16)).isNull());
    EXPECT_TRUE(renderIcon(QStringLiteral("missing-icon"), Qt::black, QSize(16, 16)).isNull());
}

} // namespace
} // namespace vistrel
