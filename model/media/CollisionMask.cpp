/*
 * Fills, copies, compiles and archives one collision mask together with the size of its picture
 * and a plain pointer to its wrapper. Both set and copy replace mask and size as one unit, but of
 * the two only set announces the change. For the archive, save turns the mask into an RGB picture
 * and load rebuilds the mask from it, so the two must keep the same field order.
 */
#include "model/media/CollisionMask.h"

#include "model/archive/ObjectArchive.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "runtime/CollisionMaskRunner.h"

#include <boost/serialization/binary_object.hpp>

#include <cstdint>
#include <memory>

namespace Tavik {

CollisionMask::CollisionMask(AnimationStepCollisionMasksWrapper const* wrapper)
    : animationStepCollisionMasksWrapperFixedReference(wrapper)
{
    mask.setXPrecision(0.1);
    mask.setYPrecision(0.1);
}

CollisionMask::CollisionMask(CollisionMask const& other) : Linkable() { copy(other); }

CollisionMask& CollisionMask::operator=(CollisionMask const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

CollisionMask::~CollisionMask() { announce(*this, "deleting"); }

// The class links itself to nothing, so it has no sender to react to.
void CollisionMask::handleNotification(Linkable const*, Event) {}

void CollisionMask::check() const {}

CollisionMaskRunner* CollisionMask::compile(AnimationStepCollisionMasksWrapperRunner* wrapperRunner) const
{
    // The unique_ptr frees the runner if filling it throws; release then hands it to the caller.
    auto runner = std::make_unique<CollisionMaskRunner>();
    runner->wrapperRunner = wrapperRunner;
    runner->mask = mask;
    runner->height = height;
    runner->width = width;
    return runner.release();
}

std::string CollisionMask::represent() const { return "..."; }

// Takes over the other's wrapper pointer too and announces nothing, so a copy made for a different
// wrapper must be pointed there afterwards.
void CollisionMask::copy(CollisionMask const& other)
{
    animationStepCollisionMasksWrapperFixedReference = other.animationStepCollisionMasksWrapperFixedReference;
    width = other.width;
    height = other.height;
    mask = other.mask;
}

void CollisionMask::set(My::CollisionMask const& newMask, int newWidth, int newHeight)
{
    mask = newMask;
    width = newWidth;
    height = newHeight;
    announce(*this, "changed");
}

template <class Archive> void CollisionMask::save(Archive& ar, unsigned int) const
{
    AnimationStepCollisionMasksWrapper* wrapper =
        const_cast<AnimationStepCollisionMasksWrapper*>(animationStepCollisionMasksWrapperFixedReference);
    writePointer(ar, wrapper);
    // load refuses negative sides, so they are written as 0: width -3 and height 5 give size 0 and
    // no pixel block.
    int const w = width > 0 ? width : 0;
    int const h = height > 0 ? height : 0;
    ar << w << h;
    int const size = w * h * 3;
    ar << size;
    std::unique_ptr<unsigned char[]> picture(mask.createRGBImg(0, 0, w, h));
    if (size > 0)
        ar << boost::serialization::make_binary_object(picture.get(), static_cast<std::size_t>(size));
    double const xPrecision = mask.getXPrecision();
    double const yPrecision = mask.getYPrecision();
    ar << xPrecision << yPrecision;
}

template <class Archive> void CollisionMask::load(Archive& ar, unsigned int)
{
    try {
        AnimationStepCollisionMasksWrapper* wrapper =
            readOptionalEnclosingParent<AnimationStepCollisionMasksWrapper>(
                ar, "animationStepCollisionMasksWrapperFixedReference");
        int w = 0;
        int h = 0;
        int size = 0;
        // A 4 by 2 picture must come with size 24. The product below is taken in 64 bits, where
        // two int sides times 3 still fit, so a wrapped product cannot match by accident.
        ar >> w >> h >> size;
        // Sizes come from a file: the block must be exactly the picture.
        if (w < 0 || h < 0 || size < 0 ||
            static_cast<std::uint64_t>(size) !=
                static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 3u)
            throwArchiveError("Invalid picture size in 'collisionMask'!");
        std::unique_ptr<unsigned char[]> picture =
            readOwnBlock(ar, static_cast<std::size_t>(size), "collisionMask");
        double xPrecision = 0.0;
        double yPrecision = 0.0;
        ar >> xPrecision >> yPrecision;

        // Built in a local first: the members change only after the whole record was read, so a
        // failed read leaves the old mask, size and wrapper together.
        My::CollisionMask read;
        read.readRGBImg(picture.get(), w, h, My::Color(0, 0, 0, 0), My::Color(255, 255, 255, 255));
        read.setXPrecision(xPrecision);
        read.setYPrecision(yPrecision);
        animationStepCollisionMasksWrapperFixedReference = wrapper;
        width = w;
        height = h;
        mask = read;
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(CollisionMask)

} // namespace Tavik
