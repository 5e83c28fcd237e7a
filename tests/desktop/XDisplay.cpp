/*
 * Reads the state of an X desktop from window properties and feeds it fake keyboard and mouse
 * input, over one connection held from construction to destruction. Window ids found in the window
 * manager's list on the root window go into the calls that measure, activate or resize a window.
 * Grabbing and pointer input work in root coordinates, so a rectangle measured here can be clicked
 * or captured as it is. Input is pushed through with XSync before a call returns: the server has
 * handled it by then, but the program receiving it may not have, so callers wait for the effect
 * themselves.
 */
#include "desktop/XDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace vistrel::test {
namespace {

// A window property of 32-bit items (windows, cardinals), as Xlib returns them (longs).
std::vector<unsigned long> cardinals(Display *display, ::Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> values;
    // The read starts at offset 0 and takes up to 4096 32-bit units, here 4096 items. A missing
    // property, a property of another type or a window that has gone leaves the vector empty, so
    // callers treat these cases alike.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32) {
        // On 64-bit Linux an item of format 32 still fills an 8-byte long, so stepping through the
        // data as 32-bit integers would give wrong values.
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Xlib's default handler ends the process on a protocol error. With this one the failing call
// reports through its return value, which the readers below turn into an empty result. The handler
// holds for the whole process, not for one connection.
int ignoreErrors(Display *, XErrorEvent *) { return 0; }

} // namespace

XDisplay::XDisplay(const QString &name)
    : m_display(XOpenDisplay(name.toLocal8Bit().constData()))
{
    if (!m_display)
        throw std::runtime_error("cannot open the X display " + name.toStdString());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    // A window that closes while it is being looked at is not an error of the test.
    XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// False lets the server create an atom it does not know yet, so asking for a property nobody has
// set gives a valid atom and then an empty read.
unsigned long XDisplay::atom(const char *name) const { return XInternAtom(m_display, name, False); }

bool XDisplay::hasWindowManager() const
{
    const auto check = cardinals(m_display, DefaultRootWindow(m_display), atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    return !check.empty() && check.front() != None;
}

QString XDisplay::title(Window window) const
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QString text;
    // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title.
    if (XGetWindowProperty(m_display, window, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    // Windows that do not set the UTF-8 title may still have the older WM_NAME, which is decoded
    // here in the locale's encoding. With neither, the title is empty.
    if (text.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(m_display, window, &name) && name) {
            text = QString::fromLocal8Bit(name);
            XFree(name);
        }
    }
    return text;
}

std::vector<XDisplay::Window> XDisplay::windows(qint64 pid, const QString &title) const
{
    std::vector<Window> found;
    for (const unsigned long window :
         cardinals(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), XA_WINDOW)) {
        const auto owner = cardinals(m_display, window, atom("_NET_WM_PID"), XA_CARDINAL);
        // A window that does not state its process cannot be matched to one, so it is left out
        // rather than guessed at.
        if (owner.empty() || qint64(owner.front()) != pid)
            continue;
        if (title.isEmpty() || this->title(window) == title)
            found.push_back(window);
    }
    return found;
}

QRect XDisplay::geometry(Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    ::Window child = None;
    // The attributes give a position relative to the parent, which is the frame when a window
    // manager has wrapped the window. Translating the window's own 0,0 to the root gives the
    // screen position of its contents, without the frame.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

std::optional<XDisplay::Window> XDisplay::activeWindow() const
{
    const auto active = cardinals(m_display, DefaultRootWindow(m_display), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (active.empty() || active.front() == None)
        return std::nullopt;
    return active.front();
}

void XDisplay::activate(Window window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: the window manager obeys at once
    event.xclient.data.l[1] = CurrentTime;
    // The message goes to the root window with the two substructure masks because that is where a
    // window manager listens for such requests. Sent to the window itself, it would reach the
    // application instead.
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
    XSync(m_display, False);
}

void XDisplay::place(Window window, QSize size) const
{
    XMoveResizeWindow(m_display, window, 0, 0, unsigned(size.width()), unsigned(size.height()));
    // This waits for the server to take the request, not for the window manager to grant it or the
    // program to lay itself out. Callers have to poll geometry until the size is there.
    XSync(m_display, False);
}

QImage XDisplay::grab(const QRect &area) const
{
    // Reading the root window gives what is visible on screen, including other windows that cover
    // the area.
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Red, green and blue are taken as 8 bits each from bit 16 down: 0x2050a0 becomes 32,
            // 80, 160.
            line[x] = qRgb(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::optional<XDisplay::Window> XDisplay::selectionOwner(const char *selection) const
{
    const Window owner = XGetSelectionOwner(m_display, atom(selection));
    if (owner == None)
        return std::nullopt;
    return owner;
}

void XDisplay::moveTo(const QPoint &point) const
{
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(m_display, -1, point.x(), point.y(), CurrentTime);
    XSync(m_display, False);
}

void XDisplay::press(int button) const
{
    // The button stays down until release is called, so calls to moveTo in between make a drag.
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::release(int button) const
{
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::click(const QPoint &point, int button) const
{
    moveTo(point);
    press(button);
    release(button);
}

void XDisplay::wheel(const QPoint &point, bool up) const
{
    moveTo(point);
    // X has no wheel event in the core protocol: a step is a press and release of button 4 for up
    // or 5 for down.
    press(up ? 4 : 5);
    release(up ? 4 : 5);
}

void XDisplay::tapKeysym(unsigned long keysym, bool shift) const
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    // Keycode 0 means that no key gives this keysym. Throwing before the first fake event keeps
    // Shift from being left down.
    if (code == 0)
        throw std::runtime_error("no key on the keyboard map gives keysym " + std::to_string(keysym));
    const KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::key(const QString &chord) const
{
    const QStringList parts = chord.split(QLatin1Char('+'));
    std::vector<KeyCode> modifiers;
    // The last part is the key and the parts before it are modifiers: "ctrl+o" gives one modifier
    // and the key o, while "Return" skips the loop. Modifiers may be in any case, but the key name
    // must be spelled as X spells its keysyms.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).toLower();
        const KeySym keysym = modifier == QLatin1String("ctrl")    ? XK_Control_L
                              : modifier == QLatin1String("shift") ? XK_Shift_L
                              : modifier == QLatin1String("alt")   ? XK_Alt_L
                                                                   : NoSymbol;
        if (keysym == NoSymbol)
            throw std::runtime_error("unknown modifier " + modifier.toStdString());
        modifiers.push_back(XKeysymToKeycode(m_display, keysym));
    }
    const KeySym keysym = XStringToKeysym(parts.constLast().toLatin1().constData());
    // Both name checks come before the first event goes out, so a mistyped chord leaves no
    // modifier held down.
    if (keysym == NoSymbol)
        throw std::runtime_error("unknown key " + parts.constLast().toStdString());
    for (const KeyCode modifier : modifiers)
        XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    // Modifiers are let go in reverse order, as nested presses are, and after the key, so that the
    // key's press and release both carry them.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::type(const QString &text) const
{
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            throw std::runtime_error("only printable ASCII can be typed");
        // Printable ASCII characters are their own keysyms.
        const KeySym keysym = character.unicode();
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        // Level 0 is what the key gives without Shift. For "A" the key's level 0 is "a", which
        // differs, so Shift is held; for "a" it matches and no Shift is needed. With no key at
        // all, shift stays false and tapKeysym throws.
        const bool shift = code != 0 && XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym;
        tapKeysym(keysym, shift);
    }
}

} // namespace vistrel::test
