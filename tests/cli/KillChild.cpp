// The child process of the kill tests for the stores that have no command of their own. Each mode
// prints a line on stdout once a write has returned, so the parent knows what was committed
// before the kill.
//   kill_child settings FILE ROUND
//     writes every value of round ROUND (see settingsValues) through the app's settings store.
//   kill_child events QUEUE LOG FIRST COUNT MAX_LOG_BYTES
//     appends the events FIRST .. FIRST+COUNT-1 to the analytics queue and the JSON-lines log,
//     printing each number once both took it.
#include "KillChildValues.h"
#include "services/analytics/EventQueue.h"
#include "services/analytics/JsonLinesLog.h"
#include "services/settings/AppPreferences.h"
#include "services/settings/SettingsFileStore.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cstdio>
#include <memory>

using namespace vistrel;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("settings")) {
        const int round = arguments[3].toInt();
        const auto store = std::make_shared<SettingsFileStore>(arguments[2]);
        const test::SettingsValues values = test::settingsValues(round);
        store->setText("name", values.text);
        store->setInteger("count", values.integer);
        store->setReal("ratio", values.real);
        AppPreferences preferences(store);
        preferences.onboardingCompletedSteps().set(values.steps);
        if (!store->isPersisted())
            return 1;
        std::printf("written\n");
        return 0;
    }
    if (arguments.size() == 7 && arguments[1] == QLatin1String("events")) {
        EventQueue queue(arguments[2], 100000);
        if (!queue.isOpen())
            return 1;
        const JsonLinesLog log(arguments[3], arguments[6].toLongLong());
        const int first = arguments[4].toInt();
        const int count = arguments[5].toInt();
        for (int n = first; n < first + count; ++n) {
            if (!queue.append(test::eventPayload(n)))
                return 1;
            if (!log.append(QJsonObject{{QStringLiteral("event"), n}, {QStringLiteral("text"), QString(40, 'e')}}))
                return 1;
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: kill_child settings FILE ROUND | events QUEUE LOG FIRST COUNT MAX_LOG_BYTES\n");
    return 2;
}
