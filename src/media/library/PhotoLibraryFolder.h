#pragma once

#include "media/library/PhotoLibrary.h"

#include <QString>

namespace vistrel {

// The folder that stands in for the photo library: VISTREL_PHOTO_LIBRARY when set, else the
// user's Pictures folder + "/Vistrel".
struct PhotoLibraryFolder {
    static QString path();
    // Add-only access: authorized when the folder exists or can be made, and can be written;
    // denied otherwise. Asked anew on every call.
    static PhotoLibraryAuthorization requestAddOnlyAuthorization();
};

} // namespace vistrel
