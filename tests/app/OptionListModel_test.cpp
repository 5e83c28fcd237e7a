/*
 * Tests the list model that feeds the pickers: the rows each view model's options yield, the
 * answers outside the list, and the way QML delegates receive the roles. rows() flattens a model
 * into strings, so a wrong order, label or icon shows in one comparison. The first tests read the
 * roles by number from C++, while the last one runs a QML engine and depends on their names.
 */
#include "app/shell/OptionListModel.h"
#include "app/tools/grid/GridViewModel.h"
#include "app/tools/panorama/PanoramaViewModel.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "app/tools/square/SquareCropViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// One row's three roles, joined: "value|label|iconName".
QStringList rows(const OptionListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // An option without an icon gives an empty last part, as in "r1x3|1 x 3|".
        result.append(index.data(OptionListModel::ValueRole).toString() + u'|' +
                      index.data(OptionListModel::LabelRole).toString() + u'|' +
                      index.data(OptionListModel::IconNameRole).toString());
    }
    return result;
}

TEST(OptionListModelTest, EveryPickerListsItsEnumerationInOrderWithLabelsAndIcons)
{
    struct Case {
        const char *name;
        QList<OptionListModel::Option> options;
        QStringList expected;
    };
    // Values are compared as text here, so a number 2 and a string "2" would look alike. The type
    // of the part counts is checked separately below.
    const Case cases[] = {
        {"grid layouts", GridViewModel::layoutOptionList(), {"r1x3|1 x 3|", "r2x3|2 x 3|", "r3x3|3 x 3|"}},
        {"panorama part counts",
         PanoramaViewModel::partCountOptionList(),
         {"2|2|", "3|3|", "4|4|", "5|5|", "6|6|", "7|7|", "8|8|", "9|9|", "10|10|"}},
        {"panorama ratios",
         PanoramaViewModel::aspectRatioOptionList(),
         {"r16x9|16:9|", "r5x3|5:3|", "r3x2|3:2|", "r7x5|7:5|", "r4x3|4:3|", "r5x4|5:4|", "r1x1|1:1|", "r4x5|4:5|",
          "r3x4|3:4|"}},
        {"square ratios",
         SquareCropViewModel::aspectRatioOptionList(),
         {"r16x9|16:9|", "r5x3|5:3|", "r3x2|3:2|", "r7x5|7:5|", "r4x3|4:3|", "r5x4|5:4|", "r1x1|1:1|"}},
        {"square directions",
         SquareCropViewModel::borderDirectionOptionList(),
         {"horizontal|Horizontal|rectangle.split.1x2", "vertical|Vertical|rectangle.split.2x1"}},
        {"ShotCard paddings", ShotCardViewModel::paddingOptionList(), {"none|None|", "medium|Medium|", "large|Large|"}},
        {"ShotCard alignments",
         ShotCardViewModel::alignmentOptionList(),
         {"leading|Left|align.horizontal.left", "trailing|Right|align.horizontal.right"}},
    };
    for (const Case &c : cases) {
        const OptionListModel model(c.options);
        // count() is compared on its own, since rows() walks the model by rowCount() and would not
        // notice if the two disagreed.
        EXPECT_EQ(model.count(), c.expected.size()) << c.name;
        EXPECT_EQ(rows(model), c.expected) << c.name;
    }
    // The part counts are numbers, so that QML compares them with the view model's partCount.
    const OptionListModel partCounts(PanoramaViewModel::partCountOptionList());
    EXPECT_EQ(partCounts.index(0).data(OptionListModel::ValueRole).typeId(), QMetaType::Int);
    // The part counts start at 2, so 10 stands in row 8. A value that is not listed gives -1,
    // which cannot be mistaken for a row.
    EXPECT_EQ(partCounts.indexOf(10), 8);
    EXPECT_EQ(partCounts.indexOf(11), -1);
}

TEST(OptionListModelTest, RowsOutsideTheListAndUnknownRolesGiveNothing)
{
    const OptionListModel model(GridViewModel::layoutOptionList());
    // Three layouts fill rows 0 to 2, so 3 is the first row outside. The invalid index it gives is
    // then passed to data(), which must answer with an invalid variant.
    EXPECT_FALSE(model.index(3).isValid());
    EXPECT_FALSE(model.data(model.index(3), OptionListModel::ValueRole).isValid());
    // A standard Qt role that these options do not fill.
    EXPECT_FALSE(model.index(0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.rowCount(model.index(0)), 0) << "a list has no children";
}

// QML takes the roles by name, as delegates' typed required properties.
TEST(OptionListModelTest, ADelegateReceivesEachRoleAsARequiredProperty)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Each delegate declares the roles as required properties, so a role missing under its name
    // would keep the delegate from being made. The index comes from the Repeater. Every delegate
    // adds one line to seen when it completes, which the test reads afterwards.
    component.setData(R"(
        import QtQuick
        Item {
            required property var options
            property var seen: []
            Repeater {
                model: options
                delegate: Item {
                    required property string value
                    required property string label
                    required property string iconName
                    required property int index
                    Component.onCompleted: seen.push(index + ":" + value + "/" + label + "/" + iconName)
                }
            }
        })",
                      QUrl(QStringLiteral("qrc:/OptionListModelTest.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // Handed to QML as a plain pointer, so it is declared before the item and destroyed after it.
    OptionListModel model(SquareCropViewModel::borderDirectionOptionList());
    // options is a required property, so it has to be given with the creation; setting it
    // afterwards would be too late.
    std::unique_ptr<QObject> item(
        component.createWithInitialProperties({{"options", QVariant::fromValue<QObject *>(&model)}}));
    ASSERT_TRUE(item) << component.errorString().toStdString();
    EXPECT_EQ(item->property("seen").toStringList(),
              (QStringList{"0:horizontal/Horizontal/rectangle.split.1x2", "1:vertical/Vertical/rectangle.split.2x1"}));
}

} // namespace
} // namespace vistrel
