/*
 * Compiles a small QML document held in a string that imports the three tool modules, creates it
 * with a C++ view model as its required property, and checks that its bindings follow a layout
 * change made from C++.
 */
#include "app/tools/grid/GridViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The screens will import the tool modules and bind to the view models' properties.
TEST(ToolModules, ImportAndBindToAViewModel)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Vistrel.Grid
        import Vistrel.Panorama
        import Vistrel.Square
        QtObject {
            required property GridViewModel model
            property string label: model.layoutLabel
            property int rows: model.rows
        })",
                      QUrl(QStringLiteral("qrc:/ToolModulesTest.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();

    GridViewModel model(std::make_shared<MemoryPreferenceStore>());
    // A required property left unset makes creation fail, so the model goes in with the initial
    // properties. It is declared before the object and so outlives the bindings that read it.
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("label").toString(), "3 x 3");
    model.setLayout(GridLayoutOption::r1x3);
    EXPECT_EQ(object->property("label").toString(), "1 x 3");
    EXPECT_EQ(object->property("rows").toInt(), 1);
}

} // namespace
} // namespace vistrel
