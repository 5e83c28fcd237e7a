#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

using AtspiAccessible = struct _AtspiAccessible;

namespace vistrel::test {

// What a screen reader sees of one running program, through the AT-SPI bus: its controls by
// accessible name and role, with where they are on the screen. The desktop tests find what to
// click this way, as a person finds it by its label.
class AccessibleTree {
public:
    // Connects to the AT-SPI bus of the session bus in DBUS_SESSION_BUS_ADDRESS, once a process.
    static void connect();

    // The program with this process id, once it has registered.
    explicit AccessibleTree(qint64 pid);
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree &) = delete;
    AccessibleTree &operator=(const AccessibleTree &) = delete;

    bool registered();
    // Where the first showing control with this name (and role, when given: "push button",
    // "page tab", "alert", ...) is on the screen.
    std::optional<QRect> find(const QString &name, const QString &role = {});
    // Whether the control says it is active: for a window, that the program knows it has the
    // keyboard (its focus-in has been handled).
    bool isActive(const QString &name, const QString &role = {});
    // Whether the control has the keyboard focus.
    bool isFocused(const QString &name, const QString &role = {});
    // Whether the control says it is checked: a selected chip, a switch that is on.
    bool isChecked(const QString &name, const QString &role = {});
    // Does the control's first action ("press", "toggle") as a screen reader does; false when the
    // control is not showing or has no action.
    bool doAction(const QString &name, const QString &role = {});
    // The showing controls a user acts on (buttons, chips, switches, tabs, sliders, text fields)
    // that have no name, as "role at x,y".
    QStringList unnamedControls();
    // The text a control holds (a text field's contents), as a screen reader reads it.
    std::optional<QString> text(const QString &name, const QString &role = {});
    // The names of every showing control, for a failure's message.
    QStringList names();

private:
    AtspiAccessible *application();
    bool hasState(const QString &name, const QString &role, int state);
    // Calls visit with each showing node, depth first, until it says stop; whether one did.
    bool visitShowing(const std::function<bool(AtspiAccessible *)> &visit);
    // The same for the showing controls of that name and role.
    bool visitControl(const QString &name, const QString &role, const std::function<bool(AtspiAccessible *)> &visit);

    qint64 m_pid;
    AtspiAccessible *m_application = nullptr;
};

} // namespace vistrel::test
