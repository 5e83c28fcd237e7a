/*
 * Builds the view models and photo loaders of the tool screens and holds one pending launch
 * request. Each model is parented to the screen that asks for it and each loader to its view
 * model, so deleting the screen deletes the whole chain. Review requests flow from a model to the
 * root view model, and decoded photos from a loader to its model. A launch request is stored until
 * the screen side takes it, which also clears it.
 */
#include "app/tools/screens/ToolModels.h"

#include "app/settings/RootViewModel.h"
#include "app/shell/QmlSingleton.h"
#include "app/tools/grid/GridViewModel.h"
#include "app/tools/photo/PhotoLoader.h"
#include "app/tools/panorama/PanoramaViewModel.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "app/tools/square/SquareCropViewModel.h"

#include <QQmlEngine>

#include <utility>

namespace vistrel {

ToolModels::ToolModels(PreferenceDomains preferences, RootViewModel *rootViewModel, ExportTarget target,
                       QObject *parent)
    : QObject(parent)
    , m_preferences(std::move(preferences))
    , m_rootViewModel(rootViewModel)
    , m_target(std::move(target))
{
}

ToolModels *ToolModels::create(QQmlEngine *qmlEngine, QJSEngine *) { return composedSingleton<ToolModels>(qmlEngine); }

namespace {

// The owner deletes the model; QML's garbage collector never does, even though QML received it
// from a method call.
template <typename Model> Model *ownedBy(Model *model)
{
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

// A save that reached the library, or a share sheet that closed, asks the review policy.
template <typename Model> Model *askingForReviews(Model *model, RootViewModel *rootViewModel)
{
    // Without a root view model the model still works, but its review requests go nowhere. As the
    // connection's context object, the root view model also ends the connection when it is
    // destroyed, so the captured pointer is not used after that.
    if (rootViewModel)
        QObject::connect(model, &Model::reviewRequested, rootViewModel,
                         [rootViewModel](const QString &feature, const QString &trigger) {
                             rootViewModel->requestReviewIfAppropriate(feature, trigger);
                         });
    return ownedBy(model);
}

} // namespace

GridViewModel *ToolModels::grid(QObject *owner) const
{
    return askingForReviews(new GridViewModel(m_preferences.suite, m_target, owner), m_rootViewModel.data());
}

PanoramaViewModel *ToolModels::panorama(QObject *owner) const
{
    return askingForReviews(new PanoramaViewModel(m_preferences.suite, m_target, owner), m_rootViewModel.data());
}

SquareCropViewModel *ToolModels::square(QObject *owner) const
{
    return askingForReviews(new SquareCropViewModel(m_preferences.suite, m_target, owner), m_rootViewModel.data());
}

ShotCardViewModel *ToolModels::shotCard(QObject *owner) const
{
    ShotCardViewModelDependencies dependencies;
    dependencies.suite = m_preferences.suite;
    dependencies.saveToLibrary = m_target.saveToLibrary;
    return askingForReviews(new ShotCardViewModel(std::move(dependencies), owner), m_rootViewModel.data());
}

namespace {

template <typename Model> bool feeds(PhotoLoader *loader, QObject *viewModel)
{
    // The cast gives null for another model type or a null object; returning false lets the caller
    // try the next type.
    auto *model = qobject_cast<Model *>(viewModel);
    if (!model)
        return false;
    // Direct: the model holds the new photo before the loader says the full photo is ready, so an
    // export waiting for it cuts the photo on screen.
    QObject::connect(loader, &PhotoLoader::photoReady, model, [model](const Photo &photo) { model->setPhoto(photo); });
    return true;
}

} // namespace

PhotoLoader *ToolModels::photoLoader(QObject *viewModel) const
{
    auto *loader = new PhotoLoader(m_preferences.standard, nullptr, viewModel);
    // The chain stops at the first type that matches, so the loader gets a single photoReady
    // connection. The result is read only by the assertion, which release builds may compile out,
    // hence maybe_unused.
    [[maybe_unused]] const bool fed =
        feeds<GridViewModel>(loader, viewModel) || feeds<PanoramaViewModel>(loader, viewModel) ||
        feeds<SquareCropViewModel>(loader, viewModel) || feeds<ShotCardViewModel>(loader, viewModel);
    Q_ASSERT_X(fed, "ToolModels::photoLoader", "not a tool screen's view model");
    return ownedBy(loader);
}

void ToolModels::offerLaunchRequest(const ToolLaunchRequest &request)
{
    // Stored before the signal, so a slot that calls takeLaunchRequest() at once finds it. A
    // request not yet taken is overwritten.
    m_launch = request;
    emit launchRequested();
}

QVariant ToolModels::takeLaunchRequest()
{
    // Reading and clearing in one step makes a second call return an empty map until another
    // request is set.
    const ToolLaunchRequest request = std::exchange(m_launch, {});
    if (request.destination.isEmpty() && request.photo.isEmpty())
        return QVariantMap();
    return QVariantMap{{QStringLiteral("destination"), request.destination}, {QStringLiteral("photo"), request.photo}};
}

} // namespace vistrel
