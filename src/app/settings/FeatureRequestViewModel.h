#pragma once

#include "app/shell/AppServices.h"
#include "services/feedback/FeatureRequest.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace vistrel {

class FeatureBoardClient;

// The board screen's model: the feature requests, most votes first, with proposing and voting.
// What went wrong (a title past its limit, a second vote) becomes `message`, shown as a toast
// and cleared by the screen.
class FeatureRequestViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Set once, as the screen makes the model.
    Q_PROPERTY(vistrel::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool shared READ isShared NOTIFY servicesChanged)
    Q_PROPERTY(int titleLimit READ titleLimit CONSTANT)
    Q_PROPERTY(int descriptionLimit READ descriptionLimit CONSTANT)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)

public:
    enum Role { RequestIdRole = Qt::UserRole + 1, TitleRole, DetailsRole, VotesRole, VotedRole };
    Q_ENUM(Role)

    explicit FeatureRequestViewModel(AppServices *services = nullptr, QObject *parent = nullptr);

    AppServices *services() const { return m_services; }
    // Once: the model then lists the services' board.
    void setServices(AppServices *services);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isShared() const;
    int titleLimit() const { return featureTitleLimit; }
    int descriptionLimit() const { return featureDescriptionLimit; }
    const QString &message() const { return m_message; }
    void setMessage(const QString &message);

    // The screen appeared: reports the visit and reads the board again (another window or
    // process may have written to it).
    Q_INVOKABLE void shown();
    Q_INVOKABLE void refresh();
    // What stops these texts from being proposed, for the form to show as the user types;
    // empty when they may be.
    Q_INVOKABLE QString proposalProblem(const QString &title, const QString &description) const;
    // True when the request was added; otherwise `message` says why.
    Q_INVOKABLE bool propose(const QString &title, const QString &description);
    // Counts this installation's vote once; a second one is refused with a message.
    Q_INVOKABLE bool vote(const QString &requestId);

signals:
    void servicesChanged();
    void countChanged();
    void messageChanged();

private:
    static QString describe(ProposalResult result);

    AppServices *m_services = nullptr;
    QPointer<FeatureBoardClient> m_board;
    std::vector<FeatureRequest> m_requests;
    QString m_message;
};

} // namespace vistrel
