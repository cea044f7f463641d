#ifndef TAVIK_ARCHIVEFWD_H
#define TAVIK_ARCHIVEFWD_H

// The light part of the archive support, for model headers: the serializers
// themselves are compiled once per class in its .cpp (see model/archive/Archive.h).
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>

// Every model class is tracked, so that its class information in an archive
// never depends on which serializers a program happens to contain.
#define TAVIK_TRACK_ALWAYS(Class) BOOST_CLASS_TRACKING(Class, boost::serialization::track_always)
#define TAVIK_TRACK_NEVER(Class) BOOST_CLASS_TRACKING(Class, boost::serialization::track_never)

#define TAVIK_ARCHIVE_MEMBERS                                                                                \
    friend class boost::serialization::access;                                                               \
                                                                                                             \
public:                                                                                                      \
    template <class Archive> void save(Archive& ar, unsigned int version) const;                             \
    template <class Archive> void load(Archive& ar, unsigned int version);                                   \
    BOOST_SERIALIZATION_SPLIT_MEMBER()

#endif
