/*
 * Keeps sample bytes with their format and name, and carries them through copying, checking,
 * compiling and archiving. The sound links to the name it owns, so a rename reaches
 * handleNotification and is announced again as a change of the sound. New samples and their format
 * are stored together before "changed" goes out. The format is stored as given, and check decides
 * whether it is supported.
 */
#include "model/media/Sound.h"

#include "model/archive/ObjectArchive.h"
#include "runtime/SoundRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/binary_object.hpp>

#include <memory>

namespace Tavik {

Sound::Sound() : name(new NameString()) { linkTo(name.get()); }

// The name is empty until copy fills and links it.
Sound::Sound(Sound const& other) : Linkable() { copy(other); }

Sound& Sound::operator=(Sound const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// The link to the name is cut first and "deleting" goes out next, while name and samples can still
// be read; they are released last.
Sound::~Sound()
{
    if (name.get())
        breakLink(name.get());
    announce(*this, "deleting");
    samples.renew(0);
    name.clean();
}

// A rename goes out first as "name_changed" and then as "changed", so a listener may follow just
// the name or the whole sound.
void Sound::handleNotification(Linkable const* sender, Event event)
{
    if (sender == name.get() && event.name == "changed") {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
}

// Reports only the first problem found, in the order name, channels, sample size, rate. One or two
// channels, a sample size of 1 or 2 and the listed rates pass: 44100 does, 44000 does not.
void Sound::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    if (channelCount != 1 && channelCount != 2)
        throw My::Exception("Channel count not supported!");
    if (sampleSize != 1 && sampleSize != 2)
        throw My::Exception("Sample format not supported!");
    switch (sampleRate) {
    case 8000:
    case 11025:
    case 16000:
    case 22050:
    case 32000:
    case 44100:
    case 48000:
        break;
    default:
        throw My::Exception("Channel rate not supported!");
    }
}

SoundRunner* Sound::compile() const
{
    // If compiling the name throws, the unique_ptr frees the half-filled runner.
    auto runner = std::make_unique<SoundRunner>();
    runner->name.set(name.get()->compile());
    runner->channelCount = channelCount;
    runner->sampleRate = sampleRate;
    runner->sampleSize = sampleSize;
    runner->samples = samples;
    return runner.release();
}

std::string Sound::represent() const { return name.get()->get(); }

void Sound::copy(Sound const& other)
{
    name = other.name;
    linkTo(name.get());
    // Sent while the old format and samples are still in place; only the "changed" at the end
    // finds the sound complete.
    announceReconstructed(*this, "name");
    channelCount = other.channelCount;
    sampleRate = other.sampleRate;
    sampleSize = other.sampleSize;
    samples = other.samples;
    // Announced once the new format is in place: views show it, not the old one.
    announce(*this, "changed");
}

void Sound::readSamples(My::Blob const& newSamples, int newChannelCount, int newSampleRate, int newSampleSize)
{
    samples = newSamples;
    channelCount = newChannelCount;
    sampleRate = newSampleRate;
    sampleSize = newSampleSize;
    announce(*this, "changed");
}

// Writes name, format, byte count and then the bytes, the order load expects. An empty sound ends
// after the count.
template <class Archive> void Sound::save(Archive& ar, unsigned int) const
{
    NameString* held = const_cast<NameString*>(name.get());
    writePointer(ar, held);
    ar << channelCount << sampleRate << sampleSize;
    int const size = static_cast<int>(samples.getSize());
    ar << size;
    if (size > 0)
        ar << boost::serialization::make_binary_object(samples.getData(), samples.getSize());
}

template <class Archive> void Sound::load(Archive& ar, unsigned int)
{
    try {
        // The whole record is read into locals first, so a damaged one leaves the old name, format
        // and samples in place.
        std::unique_ptr<NameString> readName = readOwned<NameString>(ar, "name");
        int readChannelCount = 0;
        int readSampleRate = 0;
        int readSampleSize = 0;
        ar >> readChannelCount >> readSampleRate >> readSampleSize;
        int const size = static_cast<int>(readCount(ar, "samples"));
        std::unique_ptr<unsigned char[]> bytes = readOwnBlock(ar, static_cast<std::size_t>(size), "samples");
        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        channelCount = readChannelCount;
        sampleRate = readSampleRate;
        sampleSize = readSampleSize;
        // The blob takes over the array through release; with no bytes, the old samples are
        // cleared instead, so they cannot remain under the new format.
        if (size > 0)
            samples.ownData(bytes.release(), static_cast<unsigned long>(size));
        else
            samples.renew(0);
        announce(*this, "changed");
    } catch (...) {
        // This call may end the object, so nothing but the rethrow follows it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Sound)

} // namespace Tavik
