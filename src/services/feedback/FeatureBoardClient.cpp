/*
 * Joins the store on disk and the uploader behind one object, giving both the same installation
 * identifier. A proposal or vote goes to the store first; only when it was recorded is the
 * uploader woken and the change signal emitted, so listeners that read the board again already
 * find the new record.
 */
#include "services/feedback/FeatureBoardClient.h"

#include "services/feedback/FeatureBoardUploader.h"
#include "services/feedback/FeatureRequestStore.h"
#include "services/identity/InstallationIdentifier.h"

namespace vistrel {

// Members are initialised in the order they are declared: the store asks upload.sends() before the
// uploader's initialiser moves the options away. Declaring the two the other way round would break
// this.
FeatureBoardClient::FeatureBoardClient(const QString &databasePath, QString installationId,
                                       FeatureBoardUploadOptions upload, QObject *parent)
    : QObject(parent)
    , m_installationId(std::move(installationId))
    , m_store(std::make_unique<FeatureRequestStore>(databasePath, upload.sends()))
    , m_uploader(new FeatureBoardUploader(std::move(upload), *m_store, m_installationId, this))
{
}

// The uploader, a child, goes before the store it reads.
FeatureBoardClient::~FeatureBoardClient()
{
    // Left to QObject, the child would be deleted after the members, when the store it refers to
    // is already gone.
    delete m_uploader;
    m_uploader = nullptr;
}

QString FeatureBoardClient::defaultDatabasePath()
{
    return InstallationIdentifier::defaultFolder() + QStringLiteral("/feature-requests.sqlite");
}

bool FeatureBoardClient::isShared() const { return m_uploader->sends(); }

std::vector<FeatureRequest> FeatureBoardClient::requests() const { return m_store->requests(m_installationId); }

ProposalResult FeatureBoardClient::propose(const QString &title, const QString &description)
{
    const ProposalResult result = m_store->propose(title, description, m_installationId);
    if (result == ProposalResult::added) {
        m_uploader->flush();
        emit changed();
    }
    return result;
}

VoteResult FeatureBoardClient::vote(const QString &requestId)
{
    const VoteResult result = m_store->vote(requestId, m_installationId);
    if (result == VoteResult::counted) {
        m_uploader->flush();
        emit changed();
    }
    return result;
}

} // namespace vistrel
