#pragma once

#include "app/shell/Wait.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace vistrel {

// The timing of a screen's toast: a non-empty message shows the capsule and hides it, clearing the
// message, four seconds later. The same text again does not restart the wait; a different text
// replaces the toast and restarts it; the empty text hides at once. Only the wait started for the
// text still shown may clear it. Destroying the presenter (leaving the screen) stops the wait
// and leaves the message as it is.
class ToastPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    // The toast hid because its wait ran out: the capsule slides away. False while one shows and
    // after the screen emptied the message, which hides it at once.
    Q_PROPERTY(bool leaving READ isLeaving NOTIFY leavingChanged)
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)

public:
    static constexpr int defaultDurationMs = 4000;

    explicit ToastPresenter(QObject *parent = nullptr);
    // The wait of the shown toast; the presenter made by QML runs on a QTimer.
    explicit ToastPresenter(std::unique_ptr<Wait> wait, QObject *parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    bool isShown() const { return m_shown; }
    bool isLeaving() const { return m_leaving; }
    int durationMs() const { return m_durationMs; }
    void setDurationMs(int durationMs); // a wait under way starts again with the new duration
    bool isWaiting() const { return m_wait->isActive(); }

    // The end of the wait started for `text`: hides and clears the toast if it still shows that text.
    void finishWait(const QString &text);

signals:
    void messageChanged();
    void shownChanged();
    void leavingChanged();
    void durationMsChanged();
    // The toast hid by itself and its message is now empty: the screen clears its own message.
    void cleared();

private:
    void setShown(bool shown);
    void setLeaving(bool leaving);
    void startWait();

    QString m_message;
    QString m_waitingFor;
    bool m_shown = false;
    bool m_leaving = false;
    int m_durationMs = defaultDurationMs;
    std::unique_ptr<Wait> m_wait;
};

} // namespace vistrel
