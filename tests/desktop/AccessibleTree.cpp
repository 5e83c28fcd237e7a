/*
 * Looks into another process's user interface through AT-SPI, so that tests can find, read and
 * press controls the way assistive technology does. The program is picked by process id among the
 * children of the accessibility desktop, and its root is kept for later calls. Queries go through
 * a depth-first walk of the showing nodes, where a visitor returns true to stop and false to go
 * on; lookups by name and role put a filter in front of that visitor. Nodes handed to a visitor
 * are borrowed, because the walk releases each child once its subtree is done.
 */
#include "desktop/AccessibleTree.h"

#include "desktop/ShownNames.h"

#include <atspi/atspi.h>

#include <functional>

namespace vistrel::test {
namespace {

// Takes ownership of a string from AT-SPI: the text is copied, then the original is freed. Null
// gives a null QString, which compares equal to an empty one, so callers need no separate check.
QString takeText(gchar *text)
{
    const QString value = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return value;
}

// Both states are required, and a node whose state set can't be had counts as not showing.
bool showing(AtspiAccessible *node)
{
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    const bool shown = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING) &&
                       atspi_state_set_contains(states, ATSPI_STATE_VISIBLE);
    if (states)
        g_object_unref(states);
    return shown;
}

// Screen coordinates. Gives nothing when the node has no component interface, no rectangle comes
// back, or either side is zero or negative, so a returned rectangle has an area.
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
    // The root is depth 0, so nodes down to depth 40 are visited. Returning false drops only this
    // branch; siblings are still searched.
    if (depth > 40)
        return false;
    if (visit(node))
        return true;
    const int count = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child)
            continue;
        // A child that isn't showing hides its whole subtree from the visitor. The result is held
        // in a variable because the child must stay referenced until its walk has ended. The root
        // itself isn't tested.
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
    // The static initialiser runs once per process, however many trees are made.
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

// Returns a borrowed pointer, or null while no application on the desktop has the process id. Only
// a hit is kept, so calling again repeats the search, which lets a caller poll until the program
// has registered.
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

bool AccessibleTree::visitShowing(const std::function<bool(AtspiAccessible *)> &visit)
{
    AtspiAccessible *app = application();
    if (!app)
        return false;
    // What the program shows changes between two looks.
    atspi_accessible_clear_cache(app);
    return walk(app, visit);
}

// Calls visit for showing nodes whose name equals the shown form of the given name. An empty role
// matches any role. When visit returns false the search goes on to the next match, so duplicates
// can be tried in turn.
bool AccessibleTree::visitControl(const QString &name, const QString &role,
                                  const std::function<bool(AtspiAccessible *)> &visit)
{
    const QString shown = shownName(name);
    return visitShowing([&](AtspiAccessible *node) {
        if (takeText(atspi_accessible_get_name(node, nullptr)) != shown)
            return false;
        if (!role.isEmpty() && takeText(atspi_accessible_get_role_name(node, nullptr)) != role)
            return false;
        return visit(node);
    });
}

std::optional<QRect> AccessibleTree::find(const QString &name, const QString &role)
{
    std::optional<QRect> found;
    visitControl(name, role, [&](AtspiAccessible *node) {
        found = extents(node);
        // A match without a usable rectangle is passed over in favour of a later one with the same
        // name and role.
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

bool AccessibleTree::isChecked(const QString &name, const QString &role)
{
    return hasState(name, role, ATSPI_STATE_CHECKED);
}

bool AccessibleTree::hasState(const QString &name, const QString &role, int state)
{
    bool has = false;
    visitControl(name, role, [&](AtspiAccessible *node) {
        AtspiStateSet *states = atspi_accessible_get_state_set(node);
        has = states && atspi_state_set_contains(states, AtspiStateType(state));
        if (states)
            g_object_unref(states);
        // The first match decides, even if a later one has the state; with no match the answer is
        // false.
        return true;
    });
    return has;
}

bool AccessibleTree::doAction(const QString &name, const QString &role)
{
    bool done = false;
    visitControl(name, role, [&](AtspiAccessible *node) {
        AtspiAction *action = atspi_accessible_get_action_iface(node);
        // A match without actions is skipped. The first one that has the interface ends the
        // search, whether or not its action succeeded.
        if (!action)
            return false;
        // The press, or for a check box the toggle, as Orca's default action.
        const int count = atspi_action_get_n_actions(action, nullptr);
        for (int index = 0; index < count && !done; ++index) {
            const QString actionName = takeText(atspi_action_get_action_name(action, index, nullptr)).toLower();
            if (actionName != QLatin1String("press") && actionName != QLatin1String("toggle"))
                continue;
            GError *error = nullptr;
            // A failed attempt leaves done false, so the loop goes on to the next press or toggle
            // action of this control.
            done = atspi_action_do_action(action, index, &error);
            if (error)
                g_error_free(error);
        }
        g_object_unref(action);
        return true;
    });
    return done;
}

// Lists showing controls that have one of these roles but a blank name, each with its top left
// corner, such as "slider at 12,40". A name of spaces alone counts as blank.
QStringList AccessibleTree::unnamedControls()
{
    static const QStringList acted{QStringLiteral("push button"), QStringLiteral("radio button"),
                                   QStringLiteral("check box"),   QStringLiteral("toggle button"),
                                   QStringLiteral("page tab"),    QStringLiteral("slider"),
                                   QStringLiteral("text"),        QStringLiteral("entry")};
    QStringList list;
    visitShowing([&](AtspiAccessible *node) {
        const QString role = takeText(atspi_accessible_get_role_name(node, nullptr));
        if (acted.contains(role) && takeText(atspi_accessible_get_name(node, nullptr)).trimmed().isEmpty()) {
            const std::optional<QRect> at = extents(node);
            list << role + QStringLiteral(" at ") +
                        (at ? QStringLiteral("%1,%2").arg(at->x()).arg(at->y()) : QStringLiteral("no place"));
        }
        // Never stops the walk, so the list covers the whole showing tree.
        return false;
    });
    return list;
}

// Empty text and no text are different results: a control with nothing in it gives an empty
// string, while no match, or a first match without a text interface, gives nullopt.
std::optional<QString> AccessibleTree::text(const QString &name, const QString &role)
{
    std::optional<QString> found;
    visitControl(name, role, [&](AtspiAccessible *node) {
        if (AtspiText *text = atspi_accessible_get_text_iface(node)) {
            // The end offset -1 asks for everything up to the end of the text.
            found = takeText(atspi_text_get_text(text, 0, -1, nullptr));
            g_object_unref(text);
        }
        return true;
    });
    return found;
}

// Entries look like "Save [push button]", in tree order with duplicates kept; nodes without a name
// are left out.
QStringList AccessibleTree::names()
{
    QStringList list;
    visitShowing([&](AtspiAccessible *node) {
        const QString name = takeText(atspi_accessible_get_name(node, nullptr));
        if (!name.isEmpty())
            list << name + QStringLiteral(" [") + takeText(atspi_accessible_get_role_name(node, nullptr)) +
                        QLatin1Char(']');
        return false;
    });
    return list;
}

} // namespace vistrel::test
