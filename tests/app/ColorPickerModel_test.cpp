/*
 * Tests the colour picker through typed hex text and through its hue strip and
 * saturation-brightness field. The results are read back as hex or as single components, including
 * the hue that has to survive colours which have none.
 */
#include "app/ui/ColorPickerModel.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(ColorPickerModel, TakesHexInTheFormsPeopleTypeAndRefusesTheRest)
{
    struct Case {
        const char *typed;
        const char *colour; // empty: refused, the colour stays
    };
    // Three digits are doubled one by one, so "36c" becomes 33 66 CC. Five or seven digits and
    // colour names are refused.
    const Case cases[] = {
        {"#3366CC", "#3366CC"},
        {"3366cc", "#3366CC"},
        {"  #3366cc\t", "#3366CC"},
        {"#36c", "#3366CC"},
        {"36C", "#3366CC"},
        {"#3366C", ""},
        {"#3366CCD", ""},
        {"blue", ""},
        {"#GG0000", ""},
        {"", ""},
        {"##3366CC", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ColorPickerModel picker;
        // The start colour differs from the accepted result, so a refused text shows as an
        // unchanged #804040.
        picker.setColor(QColor(0x80, 0x40, 0x40));
        const bool taken = picker.setHex(QString::fromLatin1(c.typed));
        EXPECT_EQ(taken, *c.colour != '\0');
        EXPECT_EQ(picker.hex(), taken ? QString::fromLatin1(c.colour) : QStringLiteral("#804040"));
    }
}

TEST(ColorPickerModel, TheFieldAndTheStripMakeTheColourAndAGreyKeepsItsHue)
{
    ColorPickerModel picker;
    picker.setHue(2.0 / 3.0); // blue
    picker.setField(1, 1);
    EXPECT_EQ(picker.hex(), QStringLiteral("#0000FF"));
    // Half brightness puts the largest channel at 0x80, and half saturation puts the other two at
    // half of that, 0x40.
    picker.setField(0.5, 0.5);
    EXPECT_EQ(picker.hex(), QStringLiteral("#404080"));

    // White, grey and black have no hue: the field keeps showing blue.
    for (const QColor grey : {QColor(Qt::white), QColor(128, 128, 128), QColor(Qt::black)}) {
        picker.setColor(grey);
        EXPECT_EQ(picker.hueColor().name(), QStringLiteral("#0000ff")) << grey.name().toStdString();
        EXPECT_EQ(picker.hex(), grey.name().toUpper());
    }
    picker.setColor(QColor(0, 255, 0));
    EXPECT_EQ(picker.hueColor().name(), QStringLiteral("#00ff00"));

    // The strip's ends are both red; the field's edges hold.
    picker.setField(1, 1);
    // Hue 1.0 comes out as red, like hue 0, and -3 is held at 0 instead of wrapping round.
    picker.setHue(1.0);
    EXPECT_EQ(picker.hex(), QStringLiteral("#FF0000"));
    picker.setHue(-3);
    EXPECT_EQ(picker.hue(), 0);
    // moveField adds to the current position: from (1, 1) the result is held at (1, 0). The next
    // move starts from those held values, so 1 - 0.25 gives 0.75 and 0 + 0.5 gives 0.5.
    picker.moveField(5, -5);
    EXPECT_EQ(picker.saturation(), 1);
    EXPECT_EQ(picker.brightness(), 0);
    picker.moveField(-0.25, 0.5);
    EXPECT_DOUBLE_EQ(picker.saturation(), 0.75);
    EXPECT_DOUBLE_EQ(picker.brightness(), 0.5);
}

} // namespace
} // namespace vistrel
