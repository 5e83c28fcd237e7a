#include "app/theme/IconImageProvider.h"
#include "app/theme/IconTable.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Every symbol name the screens use, as they spell it.
const char *const usedSymbols[] = {
    "house",
    "house.fill",
    "gearshape",
    "gearshape.fill",
    "checkmark",
    "circle.lefthalf.filled",
    "sun.max",
    "moon",
    "chevron.right",
    "photo.on.rectangle.angled",
    "photo",
    "xmark",
    "xmark.circle.fill",
    "arrow.up.to.line",
    "rectangle.split.1x2",
    "rectangle.split.2x1",
    "align.horizontal.left",
    "align.horizontal.right",
    "square.and.arrow.down.fill",
    "square.and.arrow.up",
    "ellipsis",
    "wand.and.stars",
    "star.bubble",
    "heart",
    "heart.fill",
    "bubble.right",
    "paperplane",
    "bookmark",
    "info.circle",
    "instagram",
};

TEST(IconTableTest, EveryUsedSymbolDrawsInTheAskedColour)
{
    for (const char *symbol : usedSymbols) {
        const auto file = iconFileForSymbol(symbol);
        ASSERT_TRUE(file) << symbol;
        const QImage image =
            renderIcon(QString::fromUtf8(file->data(), qsizetype(file->size())), QColor("#e0533d"), QSize(32, 32));
        ASSERT_FALSE(image.isNull()) << symbol;
        bool coloured = false;
        for (int y = 0; y < image.height() && !coloured; ++y) {
            for (int x = 0; x < image.width() && !coloured; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                coloured = pixel.alpha() == 255 && pixel.name() == QStringLiteral("#e0533d");
            }
        }
        EXPECT_TRUE(coloured) << symbol;
    }
}

TEST(IconTableTest, UnknownNamesAndUnsafeFilesDrawNothing)
{
    EXPECT_FALSE(iconFileForSymbol("camera.macro"));
    EXPECT_TRUE(renderIcon(QStringLiteral("../fonts/Syne_400Regular"), Qt::black, QSize(16, 16)).isNull());
    EXPECT_TRUE(renderIcon(QStringLiteral("missing-icon"), Qt::black, QSize(16, 16)).isNull());
}

} // namespace
} // namespace vistrel
