/*
 * Copies the feature board's requests into list rows for QML and passes proposals and votes on to
 * the board. Setting the services connects the board's changed signal to refresh(), which replaces
 * the whole copy, so data() reads the copy and not the board. propose() and vote() return whether
 * they succeeded and leave the reason for a refusal in the message. Without a board the list is
 * empty and both calls fail with a message.
 */
#include "app/settings/FeatureRequestViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "services/feedback/FeatureBoardClient.h"
#include "services/feedback/FeatureRequestStore.h"

namespace vistrel {

FeatureRequestViewModel::FeatureRequestViewModel(AppServices *services, QObject *parent)
    : QAbstractListModel(parent)
{
    setServices(services);
}

void FeatureRequestViewModel::setServices(AppServices *services)
{
    // The first non-null services stay for good, so changed is connected only once; the
    // constructor's default null leaves the place free for QML's later write.
    if (m_services || !services)
        return;
    m_services = services;
    m_board = services->environment().featureBoard;
    if (m_board)
        connect(m_board, &FeatureBoardClient::changed, this, &FeatureRequestViewModel::refresh);
    // The rows are filled before servicesChanged goes out, which also makes bindings read `shared`
    // again.
    refresh();
    emit servicesChanged();
}

int FeatureRequestViewModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_requests.size());
}

QVariant FeatureRequestViewModel::data(const QModelIndex &index, int role) const
{
    // Rejects a row past the end, for which at() below would throw.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FeatureRequest &request = m_requests.at(size_t(index.row()));
    switch (role) {
    case RequestIdRole: return request.id;
    case Qt::DisplayRole:
    case TitleRole: return request.title;
    case DetailsRole: return request.description;
    case VotesRole: return request.votes;
    case VotedRole: return request.votedByMe;
    default: return {};
    }
}

QHash<int, QByteArray> FeatureRequestViewModel::roleNames() const
{
    return {{RequestIdRole, "requestId"},
            {TitleRole, "title"},
            {DetailsRole, "details"},
            {VotesRole, "votes"},
            {VotedRole, "voted"}};
}

bool FeatureRequestViewModel::isShared() const { return m_board && m_board->isShared(); }

void FeatureRequestViewModel::setMessage(const QString &message)
{
    // The same text twice emits nothing, so a repeated error is announced again only after the
    // message was cleared.
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
}

void FeatureRequestViewModel::shown()
{
    if (m_services)
        m_services->environment().analytics->logVisit(VisitEvent::feedback);
    refresh();
}

void FeatureRequestViewModel::refresh()
{
    // Taken before the reset for the comparison below: 5 rows replaced by 5 others reset the views
    // but emit no countChanged.
    const int before = rowCount();
    beginResetModel();
    m_requests = m_board ? m_board->requests() : std::vector<FeatureRequest>{};
    endResetModel();
    if (rowCount() != before)
        emit countChanged();
}

QString FeatureRequestViewModel::describe(ProposalResult result)
{
    switch (result) {
    case ProposalResult::added: return {};
    case ProposalResult::titleMissing: return tr("Give your request a title.");
    case ProposalResult::titleTooLong:
        return tr("The title is too long: at most %1 characters.").arg(featureTitleLimit);
    case ProposalResult::descriptionTooLong:
        return tr("The description is too long: at most %1 characters.").arg(featureDescriptionLimit);
    case ProposalResult::failed: return tr("Your request could not be saved. Please try again.");
    }
    // Reached only by a value that no case lists.
    return {};
}

QString FeatureRequestViewModel::proposalProblem(const QString &title, const QString &description) const
{
    const ProposalResult checked = FeatureRequestStore::check(title, description);
    // An empty title is the form's starting state, not a mistake to point out.
    return checked == ProposalResult::titleMissing ? QString() : describe(checked);
}

bool FeatureRequestViewModel::propose(const QString &title, const QString &description)
{
    const ProposalResult result = m_board ? m_board->propose(title, description) : ProposalResult::failed;
    // An added request is described by an empty text, so success also clears an earlier message.
    setMessage(describe(result));
    return result == ProposalResult::added;
}

bool FeatureRequestViewModel::vote(const QString &requestId)
{
    const VoteResult result = m_board ? m_board->vote(requestId) : VoteResult::failed;
    switch (result) {
    case VoteResult::counted: setMessage({}); return true;
    case VoteResult::alreadyVoted: setMessage(tr("You have already voted for this request.")); break;
    case VoteResult::unknownRequest:
        setMessage(tr("This request is no longer on the board."));
        // The board no longer knows a request that is still listed here, so the copy is read
        // again.
        refresh();
        break;
    case VoteResult::failed: setMessage(tr("Your vote could not be saved. Please try again.")); break;
    }
    return false;
}

} // namespace vistrel
