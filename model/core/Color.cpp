/*
 * Implements an observable colour: set and load announce "changed" once the whole new value is in
 * place, whereas assignment is noticed only by those who read the colour again.
 */
#include "model/core/Color.h"

#include "model/archive/Archive.h"
#include "runtime/ColorRunner.h"

#include "foundation/String.h"

#include <memory>

namespace Tavik {

Color::Color() = default;

Color::Color(Color const& other) : Linkable() { copy(other); }

Color& Color::operator=(Color const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Color::~Color() { announce(*this, "deleting"); }

void Color::handleNotification(Linkable const*, Event) {}

void Color::check() const {}

ColorRunner* Color::compile() const
{
    auto runner = std::make_unique<ColorRunner>();
    runner->value = value;
    return runner.release();
}

std::string Color::represent() const
{
    // Printed as numbers, such as "(255,0,10)", without alpha.
    return "(" + My::toString<int>(value.getR()) + "," + My::toString<int>(value.getG()) + "," +
           My::toString<int>(value.getB()) + ")";
}

// Assignment copies silently, alpha included.
void Color::copy(Color const& other) { value = other.value; }

void Color::set(My::Color const& newValue)
{
    value = newValue;
    announce(*this, "changed");
}

// Components travel as char items; alpha is not stored.
template <class Archive> void Color::save(Archive& ar, unsigned int) const
{
    // A component above 127 wraps where char is signed: 200 is stored as -56, and the cast to
    // unsigned char in load brings back 200.
    char const r = static_cast<char>(value.getR());
    char const g = static_cast<char>(value.getG());
    char const b = static_cast<char>(value.getB());
    ar << r << g << b;
}

template <class Archive> void Color::load(Archive& ar, unsigned int)
{
    try {
        char r = 0;
        char g = 0;
        char b = 0;
        // All three are read before the first is set, so a failed read leaves no half-changed
        // colour; alpha keeps its current value.
        ar >> r >> g >> b;
        value.setR(static_cast<unsigned char>(r));
        value.setG(static_cast<unsigned char>(g));
        value.setB(static_cast<unsigned char>(b));
        announce(*this, "changed");
    } catch (...) {
        // May delete this object; only the rethrow may follow.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Color)

} // namespace Tavik
