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

// Notes an object that the archive built for a pointer, with what frees it.
void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void* object,
                      void (*destroy)(void*));
bool isArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);
// True once for an object noted above; the object is forgotten: from now on its
// owner, or whoever loaded it through a pointer of their own, frees it.
bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);

// When a load of the archive has failed, the objects built for it that no owner
// took (an object that a reference named before its list came, one of the wrong
// class that the library refused to convert) are destroyed with the archive.
// After a successful load only a damaged archive leaves such objects.
void noteArchiveFailed(boost::archive::detail::helper_collection& archive);
// Kept for readers that note their targets; every built object is covered.
void noteArchiveReferenced(boost::archive::detail::helper_collection& archive, void* object,
                           void (*destroy)(void*));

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
        Tavik::noteArchiveBuilt(ar, object, [](void* p) { delete static_cast<Class*>(p); });                 \
    }                                                                                                        \
    }                                                                                                        \
    }

#endif
