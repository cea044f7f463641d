/*
 * Carries the model's archive failures, with their own text, as a Boost archive_exception, so
 * handlers for that type catch both, and announces a reconstructed member from the specific event
 * to the general.
 */
#include "model/Archive.h"

namespace Tavik {

ArchiveError::ArchiveError(std::string message)
    : boost::archive::archive_exception(boost::archive::archive_exception::other_exception),
      message(std::move(message))
{}

char const* ArchiveError::what() const noexcept { return message.c_str(); }

void throwArchiveError(std::string const& message) { throw ArchiveError(message); }

void announceReconstructed(Linkable const& owner, std::string const& member)
{
    announce(owner, member + "_reconstructed");
    announce(owner, member + "_changed");
    announce(owner, "changed");
}

} // namespace Tavik
