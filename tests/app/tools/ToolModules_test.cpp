#include "app/TestServices.h"
#include "app/tools/grid/GridViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// A screen makes its view model in QML and hands it the services as it does: bindings made before
// the services come show the stored layout once they have come, and follow every change after.
TEST(ToolModules, AViewModelMadeInQmlReadsItsStoredOptionsOnceItHasItsServices)
{
    auto suite = std::make_shared<MemoryPreferenceStore>();
    suite->setData("vistrel.grid.layout", "\"r1x3\"");
    const auto services = test::appServices(suite);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Vistrel.Grid
        import Vistrel.Panorama
        import Vistrel.Square
        import Vistrel.ShotCard
        QtObject {
            required property QtObject appServices
            property GridViewModel model: GridViewModel { services: appServices }
            property string label: model.layoutLabel
            property int rows: model.rows
            property bool exporting: model.export.exporting
            property string toast: model.export.toastMessage
        })",
                      QUrl(QStringLiteral("qrc:/ToolModulesTest.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();

    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{"appServices", QVariant::fromValue(services.get())}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *model = object->property("model").value<GridViewModel *>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->services(), services.get());
    EXPECT_EQ(object->property("label").toString(), "1 x 3");
    EXPECT_EQ(object->property("rows").toInt(), 1);
    EXPECT_FALSE(object->property("exporting").toBool());

    model->setLayout(GridLayoutOption::r2x3);
    EXPECT_EQ(object->property("label").toString(), "2 x 3");
    EXPECT_EQ(suite->data("vistrel.grid.layout"), "\"r2x3\"");
    model->exportFlow()->setToastMessage(QStringLiteral("Saved to Photos"));
    EXPECT_EQ(object->property("toast").toString(), "Saved to Photos");

    // The services are set once: a second set changes nothing.
    const auto others = test::appServices(std::make_shared<MemoryPreferenceStore>());
    model->setServices(others.get());
    EXPECT_EQ(model->services(), services.get());
}

} // namespace
} // namespace vistrel
