#ifndef MY_READFILE_H
#define MY_READFILE_H

#include <string>

namespace My {

// The bytes of the regular file at `path` (a link is followed). Anything else
// (a folder, a FIFO, a device) is refused without waiting on it, and no more
// than the size the file had when opened is read. Throws My::Exception with
// the reason on any failure.
std::string readRegularFile(std::string const& path);

} // namespace My

#endif
