/*
 * Declares a sound that owns its name and its sample bytes. The bytes mean nothing without the
 * three format numbers beside them, so readSamples takes all four together and announces the
 * change once.
 */
#ifndef TAVIK_SOUND_H
#define TAVIK_SOUND_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"

#include "foundation/Blob.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class SoundRunner;

// Raw sample bytes with the numbers that say how to play them.
class Sound : public Linkable
{
public:
    Sound();
    Sound(Sound const& other);
    Sound& operator=(Sound const& other);
    ~Sound() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    // The caller owns the returned runner.
    virtual SoundRunner* compile() const;
    virtual std::string represent() const;

    void copy(Sound const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    int getChannelCount() { return channelCount; }
    int getSampleRate() { return sampleRate; }
    int getSampleSize() { return sampleSize; }
    // Changes made through this reference are not announced and leave the format as it was;
    // readSamples covers both.
    My::Blob& getSamplesBlob() { return samples; }
    void readSamples(My::Blob const& newSamples, int newChannelCount, int newSampleRate, int newSampleSize);

    TAVIK_ARCHIVE_MEMBERS

private:
    My::Owner<NameString> name;
    // check accepts 1 or 2 here, and likewise 1 or 2 for sampleSize.
    int channelCount = 1;
    int sampleRate = 8;
    int sampleSize = 1;
    My::Blob samples;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Sound)
TAVIK_ARCHIVE_BUILT(Tavik::Sound)

#endif
