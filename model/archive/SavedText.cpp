#include "model/archive/SavedText.h"

#include "model/archive/Archive.h"

namespace Tavik {

template <class Archive> std::string readSavedText(Archive& ar)
{
    std::string read;
    ar >> read;
    // The text archive fills a text cut short at the end of a file with NUL
    // bytes and reports nothing; no saved text holds one.
    if (read.find('\0') != std::string::npos)
        throwArchiveError("Text cut short!");
    return read;
}

template std::string readSavedText(boost::archive::text_iarchive&);
template std::string readSavedText(boost::archive::binary_iarchive&);

} // namespace Tavik
