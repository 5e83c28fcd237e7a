/*
 * Keeps a reference to the caller's list, which must outlive it.
 */
#include "services/share/ShareServices.h"

namespace vistrel {

ShareServices::ShareServices(HandedOutFiles &handedOutFiles, QObject *parent)
    : QObject(parent)
    , m_handedOutFiles(handedOutFiles)
{
}

} // namespace vistrel
