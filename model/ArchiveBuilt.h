#ifndef TAVIK_ARCHIVEBUILT_H
#define TAVIK_ARCHIVEBUILT_H

// When the load of an object that the archive built through a pointer throws,
// the serialization library frees the object's memory without running its
// destructor: its members would leak and its links would dangle. Classes that
// use TAVIK_ARCHIVE_BUILT let such an object destroy itself before the
// exception leaves its load.

namespace boost {
namespace archive {
namespace detail {
class helper_collection;
} // namespace detail
} // namespace archive
} // namespace boost

namespace Tavik {

void noteArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);
// True once for an object noted above; the object is forgotten.
bool forgetArchiveBuilt(boost::archive::detail::helper_collection& archive, void const* object);

// Called from a failing load before the exception goes on.
template <class T> void destroyIfArchiveBuilt(boost::archive::detail::helper_collection& archive, T* self)
{
    if (forgetArchiveBuilt(archive, self))
        self->~T();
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
