#include "desktop/AccessibleTree.h"

#include "desktop/ShownNames.h"

#include <atspi/atspi.h>

#include <functional>

namespace vistrel::test {
namespace {

QString takeText(gchar *text)
{
    const QString value = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return value;
}

bool showing(AtspiAccessible *node)
{
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    const bool shown = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING) &&
                       atspi_state_set_contains(states, ATSPI_STATE_VISIBLE);
    if (states)
        g_object_unref(states);
    return shown;
}

std::optional<QRect> extents(AtspiAccessible *node)
{
    AtspiComponent *component = atspi_accessible_get_component_iface(node);
    if (!component)
        return std::nullopt;
    GError *error = nullptr;
    AtspiRect *rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (error)
        g_error_free(error);
    if (!rect)
        return std::nullopt;
    const QRect result(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    if (result.width() <= 0 || result.height() <= 0)
        return std::nullopt;
    return result;
}

// Visits the showing part of the tree, depth first, until visit says stop.
bool walk(AtspiAccessible *node, const std::function<bool(AtspiAccessible *)> &visit, int depth = 0)
{
    if (depth > 40)
        return false;
    if (visit(node))
        return true;
    const int count = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child)
            continue;
        const bool stop = showing(child) && walk(child, visit, depth + 1);
        g_object_unref(child);
        if (stop)
            return true;
    }
    return false;
}

} // namespace

void AccessibleTree::connect()
{
    static const bool connected = [] {
        atspi_init();
        return true;
    }();
    (void)connected;
}

AccessibleTree::AccessibleTree(qint64 pid)
    : m_pid(pid)
{
    connect();
}

AccessibleTree::~AccessibleTree()
{
    if (m_application)
        g_object_unref(m_application);
}

AtspiAccessible *AccessibleTree::application()
{
    if (m_application)
        return m_application;
    AtspiAccessible *desktop = atspi_get_desktop(0);
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count && !m_application; ++i) {
        AtspiAccessible *app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app)
            continue;
        if (atspi_accessible_get_process_id(app, nullptr) == guint(m_pid))
            m_application = app;
        else
            g_object_unref(app);
    }
    g_object_unref(desktop);
    return m_application;
}

bool AccessibleTree::registered() { return application() != nullptr; }

std::optional<QRect> AccessibleTree::find(const QString &name, const QString &role)
{
    AtspiAccessible *app = application();
    if (!app)
        return std::nullopt;
    // What the program shows changes between two looks.
    atspi_accessible_clear_cache(app);
    const QString shown = shownName(name);
    std::optional<QRect> found;
    walk(app, [&](AtspiAccessible *node) {
        if (takeText(atspi_accessible_get_name(node, nullptr)) != shown)
            return false;
        if (!role.isEmpty() && takeText(atspi_accessible_get_role_name(node, nullptr)) != role)
            return false;
        found = extents(node);
        return found.has_value();
    });
    return found;
}

bool AccessibleTree::isActive(const QString &name, const QString &role)
{
    return hasState(name, role, ATSPI_STATE_ACTIVE);
}

bool AccessibleTree::isFocused(const QString &name, const QString &role)
{
    return hasState(name, role, ATSPI_STATE_FOCUSED);
}

bool AccessibleTree::hasState(const QString &name, const QString &role, int state)
{
    AtspiAccessible *app = application();
    if (!app)
        return false;
    atspi_accessible_clear_cache(app);
    const QString shown = shownName(name);
    bool active = false;
    walk(app, [&](AtspiAccessible *node) {
        if (takeText(atspi_accessible_get_name(node, nullptr)) != shown)
            return false;
        if (!role.isEmpty() && takeText(atspi_accessible_get_role_name(node, nullptr)) != role)
            return false;
        AtspiStateSet *states = atspi_accessible_get_state_set(node);
        active = states && atspi_state_set_contains(states, AtspiStateType(state));
        if (states)
            g_object_unref(states);
        return true;
    });
    return active;
}

QStringList AccessibleTree::names()
{
    QStringList list;
    AtspiAccessible *app = application();
    if (!app)
        return list;
    atspi_accessible_clear_cache(app);
    walk(app, [&](AtspiAccessible *node) {
        const QString name = takeText(atspi_accessible_get_name(node, nullptr));
        if (!name.isEmpty())
            list << name + QStringLiteral(" [") + takeText(atspi_accessible_get_role_name(node, nullptr)) +
                        QLatin1Char(']');
        return false;
    });
    return list;
}

} // namespace vistrel::test
