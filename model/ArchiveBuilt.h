#ifndef TAVIK_ARCHIVEBUILT_H
#define TAVIK_ARCHIVEBUILT_H

#include <new>

// When the load of an object that the archive built through a pointer throws,
// the serialization library abandons the object: nobody owns it, its members
// leak and its links dangle. Classes that use TAVIK_ARCHIVE_BUILT let such an
// object destroy itself, and free the memory the library took for it, before
// the exception leaves its load.

namespace boost {
namespace archive {
namespace detail {
class helper_collection;
} // namespace detail
} // namespace archive
} // namespace boost

namespace Tavik {

void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);
bool isArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);
// True once for an object noted above; the object is forgotten, from now on
// its owner frees it.
bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);

// A built object that a reference names before any owner took it. When a load
// of this archive fails, such objects that are still unowned are destroyed with
// the archive; after a successful load they belong to whoever loaded them.
void noteArchiveReferenced(boost::archive::detail::helper_collection& archive, void* object,
                           void (*destroy)(void*));
void noteArchiveFailed(boost::archive::detail::helper_collection& archive);

// Called from a failing load before the exception goes on: an object that the
// library built for a pointer is destroyed and its memory freed, since the
// library does neither.
template <class T> void destroyIfArchiveBuilt(boost::archive::detail::helper_collection& archive, T* self)
{
    noteArchiveFailed(archive);
    if (forgetArchiveBuilt(archive, self))
        delete self;
}

} // namespace Tavik

#define TAVIK_ARCHIVE_BUILT(Class)                                                                           \
    namespace boost {                                                                                        \
    namespace serialization {                                                                                \
    template <class Archive> inline void load_construct_data(Archive& ar, Class* object, unsigned int const) \
    {                                                                                                        \
        ::new (object) Class();                                                                              \
        Tavik::noteArchiveBuilt(ar, object);                                                                 \
    }                                                                                                        \
    }                                                                                                        \
    }

#endif
