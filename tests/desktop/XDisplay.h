#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

using Display = struct _XDisplay;

namespace vistrel::test {

// A connection to the test's X server, used the way a person and the window manager use the
// desktop: windows found by their owner and title, real input through the XTest extension (the
// server treats it as a keyboard and a mouse), and the pixels on screen.
class XDisplay {
public:
    using Window = unsigned long;

    explicit XDisplay(const QString &name);
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // A window manager runs: the root window names its check window (_NET_SUPPORTING_WM_CHECK).
    bool hasWindowManager() const;
    // The managed top-level windows of a process (_NET_CLIENT_LIST, _NET_WM_PID) with this title;
    // every title when it is empty.
    std::vector<Window> windows(qint64 pid, const QString &title = {}) const;
    QString title(Window window) const;
    // Where the window's contents are on the screen.
    QRect geometry(Window window) const;
    // The window the window manager says is active.
    std::optional<Window> activeWindow() const;
    // Asks the window manager to raise and focus the window, as a click on its task button does.
    void activate(Window window) const;
    // Asks for the window's contents to be this size, at the top left of the screen, as a person
    // dragging its frame would make it.
    void place(Window window, QSize size) const;

    // The window that owns a selection ("CLIPBOARD", "XdndSelection": a drag's), if any.
    std::optional<Window> selectionOwner(const char *selection) const;

    // The screen's pixels in a rectangle of root coordinates.
    QImage grab(const QRect &area) const;

    void moveTo(const QPoint &point) const;
    void press(int button = 1) const;
    void release(int button = 1) const;
    void click(const QPoint &point, int button = 1) const;
    // One wheel step: up (away from the user) or down.
    void wheel(const QPoint &point, bool up) const;
    // A key with modifiers, in xdotool's notation: "ctrl+o", "Return", "shift+Tab", "Escape".
    void key(const QString &chord) const;
    // Types ASCII text as key presses, with Shift where the keyboard map needs it.
    void type(const QString &text) const;

private:
    void tapKeysym(unsigned long keysym, bool shift) const;
    unsigned long atom(const char *name) const;

    Display *m_display = nullptr;
};

} // namespace vistrel::test
