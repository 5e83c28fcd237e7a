// A second process for the feature board's tests, writing to a board database the way another
// app window would.
//   feature_board_writer write DB PREFIX COUNT REQUEST_ID
//     proposes COUNT requests "PREFIX n", votes for REQUEST_ID once as "PREFIX-voter-n" and once
//     as the voter "shared-voter" (which only one process may get counted); exits 1 on any failure.
//   feature_board_writer flood DB [COUNT]
//     proposes "flood n" for n = 0, 1, ... and prints n on its own line after each commit, until
//     it is killed (or has proposed COUNT).
#include "services/feedback/FeatureRequestStore.h"

#include <QCoreApplication>

#include <cstdio>

using namespace vistrel;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("flood")) {
        FeatureRequestStore store(arguments[2]);
        if (!store.isOpen())
            return 1;
        const int count = arguments.size() >= 4 ? arguments[3].toInt() : -1;
        for (int n = 0; n != count; ++n) {
            if (store.propose(QStringLiteral("flood %1").arg(n), QString(200, QLatin1Char('d')),
                              QStringLiteral("FLOOD")) != ProposalResult::added)
                return 1;
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
        return 0;
    }
    if (arguments.size() == 6 && arguments[1] == QLatin1String("write")) {
        FeatureRequestStore store(arguments[2], true);
        const QString prefix = arguments[3];
        const int count = arguments[4].toInt();
        const QString shared = arguments[5];
        int failures = 0;
        for (int n = 0; n < count; ++n) {
            failures +=
                store.propose(QStringLiteral("%1 %2").arg(prefix).arg(n), QString(), prefix) != ProposalResult::added;
            failures += store.vote(shared, QStringLiteral("%1-voter-%2").arg(prefix).arg(n)) != VoteResult::counted;
            const VoteResult again = store.vote(shared, QStringLiteral("shared-voter"));
            failures += again != VoteResult::counted && again != VoteResult::alreadyVoted;
        }
        if (failures > 0)
            std::fprintf(stderr, "%d writes failed\n", failures);
        return failures == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: feature_board_writer write DB PREFIX COUNT REQUEST_ID | flood DB [COUNT]\n");
    return 2;
}
