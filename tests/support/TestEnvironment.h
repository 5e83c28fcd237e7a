#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace vistrel::test {

// Points HOME and the XDG folders into a fresh temporary folder for the life of the object and
// turns on Qt's standard-paths test mode; puts both back as they were when it ends.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_root.path(); }

private:
    struct Variable {
        const char *name;
        bool wasSet;
        QByteArray value;
    };

    QTemporaryDir m_root;
    std::vector<Variable> m_previous;
    bool m_testModeWasOn = false;
};

} // namespace vistrel::test
