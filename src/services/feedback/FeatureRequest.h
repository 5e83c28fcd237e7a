#pragma once

#include <QString>

namespace vistrel {

// One entry of the feature-request board as the list shows it.
struct FeatureRequest {
    QString id; // stable across machines: a UUID made when it was proposed
    QString title;
    QString description;
    int votes = 0;
    bool votedByMe = false; // whether the asking installation has voted for it
    qint64 createdMs = 0;   // milliseconds since 1970, UTC
};

// What proposing a request came to.
enum class ProposalResult { added, titleMissing, titleTooLong, descriptionTooLong, failed };

// What a vote came to. A second vote from the same installation is refused and not counted.
enum class VoteResult { counted, alreadyVoted, unknownRequest, failed };

// The longest title and description the board takes, in characters (UTF-16 code units, as the
// text fields count them), after surrounding white space is trimmed.
inline constexpr int featureTitleLimit = 80;
inline constexpr int featureDescriptionLimit = 500;

} // namespace vistrel
