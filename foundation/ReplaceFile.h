#ifndef MY_REPLACEFILE_H
#define MY_REPLACEFILE_H

#include <functional>
#include <ostream>
#include <string>

namespace My {

// Writes `path` through a temporary file in the same folder, flushed, synced and renamed over it.
// On any failure the temporary file is removed, the old file is left as it was, and My::Exception is thrown.
// (An exception thrown by `write` also removes the temporary file and is passed on unchanged.)
// A replaced file keeps its permissions; a link is followed and its target replaced.
// A folder that takes no new file refuses the write, even where the file itself
// could be overwritten in place: in place, a failure would destroy it.
void replaceFile(std::string const& path, std::function<void(std::ostream&)> const& write);

} // namespace My

#endif
