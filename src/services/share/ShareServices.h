#pragma once

#include <QObject>

namespace vistrel {

class HandedOutFiles;

// What the app hands the share sheet's models: the list of the files other programs were given,
// which every way of passing the files on that worked adds to. Built once by the app's
// composition around the process's one list.
class ShareServices : public QObject {
    Q_OBJECT

public:
    explicit ShareServices(HandedOutFiles &handedOutFiles, QObject *parent = nullptr);

    HandedOutFiles &handedOutFiles() const { return m_handedOutFiles; }

private:
    HandedOutFiles &m_handedOutFiles;
};

} // namespace vistrel
