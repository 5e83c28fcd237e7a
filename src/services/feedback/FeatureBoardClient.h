#pragma once

#include "services/feedback/FeatureBoardUploadOptions.h"
#include "services/feedback/FeatureRequest.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace vistrel {

class FeatureBoardUploader;
class FeatureRequestStore;

// The feature-request board as the app uses it: the records on disk, the installation that
// proposes and votes, and the upload to a board server when one is configured. One for the app;
// every board screen reads and writes through it and hears `changed` after each write.
class FeatureBoardClient final : public QObject {
    Q_OBJECT

public:
    FeatureBoardClient(const QString &databasePath, QString installationId, FeatureBoardUploadOptions upload,
                       QObject *parent = nullptr);
    ~FeatureBoardClient() override;

    // The board's database in the XDG data folder, beside the installation identifier.
    static QString defaultDatabasePath();

    // Whether proposals and votes also go to a board server.
    bool isShared() const;
    const QString &installationId() const { return m_installationId; }

    std::vector<FeatureRequest> requests() const;
    ProposalResult propose(const QString &title, const QString &description);
    VoteResult vote(const QString &requestId);

    FeatureRequestStore &store() const { return *m_store; }
    FeatureBoardUploader &uploader() const { return *m_uploader; }

signals:
    void changed();

private:
    QString m_installationId;
    std::unique_ptr<FeatureRequestStore> m_store;
    FeatureBoardUploader *m_uploader = nullptr;
};

} // namespace vistrel
