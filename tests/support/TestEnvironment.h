#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vistrel::test {

// Points HOME and the XDG folders into a fresh temporary folder for the life of the object and
// turns on Qt's standard-paths test mode.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

} // namespace vistrel::test
