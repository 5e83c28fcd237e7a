#pragma once
// What the kill tests' child writes, shared with the tests that check it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace vistrel::test {

struct SettingsValues {
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
    std::vector<std::string> steps;
};

// Round 0 is the state before the killed write, round 1 the write itself; every value differs.
inline SettingsValues settingsValues(int round)
{
    SettingsValues values;
    values.text = "round " + std::to_string(round) + std::string(300, char('a' + round));
    values.integer = 1000 + round;
    values.real = 0.25 + round;
    for (int n = 0; n <= round + 2; ++n)
        values.steps.push_back("step-" + std::to_string(round) + "-" + std::to_string(n));
    return values;
}

inline QByteArray eventPayload(int n)
{
    return QByteArray("{\"event\":") + QByteArray::number(n) + ",\"padding\":\"" + QByteArray(200, 'p') + "\"}";
}

} // namespace vistrel::test
