#ifndef TAVIK_TEXTINPUTARCHIVE_H
#define TAVIK_TEXTINPUTARCHIVE_H

#include <boost/archive/text_iarchive.hpp>

#include <cstdint>
#include <istream>
#include <string>

namespace Tavik {

[[noreturn]] void throwArchiveError(std::string const& message);

// A block that a record declares is checked against what is left of the
// stream under the archive, before anything is allocated for it.
// Notes the stream of an archive just made on it, when it can be measured.
void noteArchiveSource(boost::archive::detail::helper_collection& archive, std::istream& stream);
// The bytes left after the current position, or `unknown` when the archive
// has no known source.
std::uint64_t archiveBytesLeft(boost::archive::detail::helper_collection& archive, std::uint64_t unknown);

// The text archive for reading files. The serialization library indexes its
// class table with the class number that a pointer's record gives, and checks
// only numbers past the end: a negative one (other than the null pointer's -1)
// reads before the table. This archive refuses such a number before the
// library uses it. It is a text_iarchive, so every load of the model takes it.
class TextInputArchive : public boost::archive::text_iarchive
{
public:
    explicit TextInputArchive(std::istream& stream, unsigned int flags = 0)
        : boost::archive::text_iarchive(stream, flags)
    {
        noteArchiveSource(*this, stream);
    }

private:
    void vload(boost::archive::class_id_type& number) override
    {
        boost::archive::text_iarchive& self = *this;
        self >> number;
        if (static_cast<int>(number) < -1)
            throwArchiveError("Invalid class number!");
    }
};

} // namespace Tavik

#endif
