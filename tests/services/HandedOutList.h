#pragma once

#include "media/export/HandedOutFiles.h"
#include "services/share/ShareServices.h"

namespace vistrel::test {

// The share services as the app hands them out: around the process's list of handed-out files.
inline ShareServices &handedOutList()
{
    static ShareServices services(HandedOutFiles::shared());
    return services;
}

} // namespace vistrel::test
