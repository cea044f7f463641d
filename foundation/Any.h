/*
 * Lets code hold, copy and destroy an object of unknown type through a small virtual interface;
 * the handle clones its holder when copied and deletes it at the end.
 */
#ifndef MY_ANY_H
#define MY_ANY_H

namespace My {

// Untyped counterpart of IPolyCloneable: same slot order.
class IAnyCloneable
{
public:
    virtual IAnyCloneable* clone() const = 0;
    virtual void const* get() const = 0;
    virtual void* get() = 0;
    virtual void* let() = 0;
    virtual ~IAnyCloneable() = default;
};

// Owning handle of one object reached only through IAnyCloneable.
class IAny
{
public:
    // Takes ownership: holder must come from new and must not be null.
    explicit IAny(IAnyCloneable* holder) : holder(holder) {}
    IAny(IAny const& other) : holder(other.holder->clone()) {}
    virtual ~IAny() { delete holder; }

    IAny& operator=(IAny const& other)
    {
        if (&other != this) {
            // Clone before deleting, so a clone that throws leaves this handle unchanged.
            IAnyCloneable* copy = other.holder->clone();
            delete holder;
            holder = copy;
        }
        return *this;
    }

    void* get() { return holder->get(); }
    void const* get() const { return static_cast<IAnyCloneable const*>(holder)->get(); }
    void* let() { return holder->let(); }

private:
    IAnyCloneable* holder;
};

} // namespace My

#endif
