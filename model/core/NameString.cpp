/*
 * Holds one piece of text and tells linked items whenever it is replaced by set, copy or load.
 * Storing never validates: check is a separate step that throws on a bad name, so an item can
 * carry an invalid one while it is edited.
 */
#include "model/core/NameString.h"

#include "model/archive/Archive.h"
#include "model/archive/SavedText.h"
#include "runtime/NameStringRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>

namespace Tavik {

NameString::NameString() : text("<unnamed>") {}

// The copy is a new item: it takes none of the source's links.
NameString::NameString(NameString const& other) : Linkable() { copy(other); }

NameString& NameString::operator=(NameString const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Announced in the body, while the text still exists for a listener to read.
NameString::~NameString() { announce(*this, "deleting"); }

void NameString::handleNotification(Linkable const*, Event) {}

void NameString::check() const
{
    if (!My::validCName(text))
        throw My::Exception("Invalid value '" + text + "'!");
}

NameStringRunner* NameString::compile() const
{
    auto runner = std::make_unique<NameStringRunner>();
    runner->value = text;
    return runner.release();
}

std::string NameString::represent() const { return text; }

void NameString::copy(NameString const& other)
{
    text = other.text;
    // Announced even if the new text equals the old.
    announce(*this, "changed");
}

void NameString::set(std::string const& newText)
{
    text = newText;
    announce(*this, "changed");
}

template <class Archive> void NameString::save(Archive& ar, unsigned int) const { ar << text; }

template <class Archive> void NameString::load(Archive& ar, unsigned int)
{
    try {
        text = readSavedText(ar);
        announce(*this, "changed");
    } catch (...) {
        // This may end the object, so nothing after it may touch a member; the error just travels
        // on.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(NameString)

} // namespace Tavik
