#pragma once

namespace vistrel::cli {

// libtiff, under Qt's TIFF reader, writes its warnings ("Unknown field with tag ...") straight to
// standard error; a TIFF it cannot read is reported by the decoder in plain words anyway. Keeps
// them off standard error unless VERBOSE.
void quietTiffMessages(bool verbose);

} // namespace vistrel::cli
