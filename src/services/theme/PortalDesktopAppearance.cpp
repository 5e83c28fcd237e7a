/*
 * Asks the desktop portal over the session bus for the colour scheme and the animation setting
 * once, at construction, and then follows both through the portal's change signal. The first
 * answers and the later signals go through the same free functions, which unwrap and judge the raw
 * variant, so a value means the same at start and afterwards. The setters emit only when the
 * result differs from the stored one.
 */
#include "services/theme/PortalDesktopAppearance.h"

#include "services/portal/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace vistrel {
namespace {

const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
// A portal that hangs must not hold up the first frame for long.
constexpr int portalTimeoutMs = 1000;

} // namespace

QVariant unwrapPortalValue(const QVariant &value)
{
    QVariant current = value;
    // A plain value skips the loop; a variant inside a variant takes two rounds. The bound of four
    // ends the work on deeper nesting.
    for (int depth = 0;
         depth < 4 && current.canConvert<QDBusVariant>() && current.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        current = current.value<QDBusVariant>().variant();
    return current;
}

bool colorSchemePrefersDark(const std::optional<QVariant> &value)
{
    if (!value)
        return false;
    const QVariant unwrapped = unwrapPortalValue(*value);
    bool ok = false;
    const uint scheme = unwrapped.toUInt(&ok);
    // toUInt also turns the text "1" into 1, so strings are refused by their type. A number such
    // as 0 or 2 counts as light.
    return ok && unwrapped.metaType().id() != QMetaType::QString && scheme == 1;
}

bool animationsSettingReducesMotion(const std::optional<QVariant> &value)
{
    if (!value)
        return false;
    const QVariant unwrapped = unwrapPortalValue(*value);
    // The type is checked first because toBool gives false for an invalid variant too, and that
    // would read as animations switched off.
    return unwrapped.metaType().id() == QMetaType::Bool && !unwrapped.toBool();
}

std::optional<bool> reduceMotionOverride(const QByteArray &environmentValue)
{
    // " YES " becomes "yes" and counts as true. An unset variable arrives as an empty array and
    // ends at nullopt, which leaves the decision to the desktop.
    const QByteArray value = environmentValue.trimmed().toLower();
    if (value == "1" || value == "true" || value == "yes")
        return true;
    if (value == "0" || value == "false" || value == "no")
        return false;
    return std::nullopt;
}

PortalDesktopAppearance::PortalDesktopAppearance(QObject *parent)
    : DesktopAppearance(parent)
    , m_reduceMotionOverride(reduceMotionOverride(qgetenv("VISTREL_REDUCE_MOTION")))
{
    // Both members are assigned directly, without the setters, so construction emits no change
    // signal.
    m_dark = colorSchemePrefersDark(read(appearanceGroup, colorSchemeKey));
    m_reduceMotion =
        m_reduceMotionOverride.value_or(animationsSettingReducesMotion(read(interfaceGroup, animationsKey)));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(DesktopPortal::service, DesktopPortal::path, settingsInterface, QStringLiteral("SettingChanged"),
                    this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }
}

std::optional<QVariant> PortalDesktopAppearance::read(const QString &group, const QString &key) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    // ReadOne is the current method; older portals only have Read, which wraps the value twice.
    for (const QString &method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path, settingsInterface, method);
        call << group << key;
        const QDBusMessage reply = bus.call(call, QDBus::Block, portalTimeoutMs);
        // An error reply, a timeout or an empty answer moves on to the next method. After both,
        // the caller gets nullopt and uses its default.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().constFirst();
    }
    return std::nullopt;
}

void PortalDesktopAppearance::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal also reports settings of other groups and keys, which fall through here. While an
    // override is set, animation changes are dropped as well.
    if (group == appearanceGroup && key == colorSchemeKey)
        setDark(colorSchemePrefersDark(value.variant()));
    else if (group == interfaceGroup && key == animationsKey && !m_reduceMotionOverride)
        setReduceMotion(animationsSettingReducesMotion(value.variant()));
}

void PortalDesktopAppearance::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    // Stored before the signal goes out, so a slot that asks prefersDark() gets the new value.
    m_dark = dark;
    emit prefersDarkChanged();
}

void PortalDesktopAppearance::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
}

} // namespace vistrel
