#ifndef MY_OWNER_H
#define MY_OWNER_H

#include <cassert>

namespace My {

// At most one owned heap object with value semantics.
template <class T> class Owner
{
public:
    Owner() = default;
    explicit Owner(T* object) : object(object) {}
    Owner(Owner const& other) : object(other.object ? new T(*other.object) : nullptr) {}
    ~Owner() { clean(); }

    Owner& operator=(Owner const& other)
    {
        if (&other == this)
            return *this;
        if (!other.object)
            clean();
        else if (object)
            *object = *other.object; // same object, same address
        else
            object = new T(*other.object);
        return *this;
    }

    T* get() { return object; }
    T const* get() const { return object; }

    // For an empty holder only (a held object would leak): use clean() or
    // let() first.
    void set(T* newObject)
    {
        assert((!object || object == newObject) && "Owner::set on a holder that owns an object");
        object = newObject;
    }

    T* let()
    {
        T* held = object;
        object = nullptr;
        return held;
    }

    void clean()
    {
        if (object) {
            delete object; // get() still answers the object while it dies
            object = nullptr;
        }
    }

private:
    T* object = nullptr;
};

} // namespace My

#endif
