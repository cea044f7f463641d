#ifndef MY_POLY_H
#define MY_POLY_H

namespace My {

// Abstract holder of one owned polymorphic T.
template <class T> class IPolyCloneable
{
public:
    IPolyCloneable() = default;
    virtual IPolyCloneable* clone() const = 0;
    virtual T const* get() const = 0;
    virtual T* get() = 0;
    virtual T* let() = 0;
    virtual ~IPolyCloneable() = default;

protected:
    IPolyCloneable(IPolyCloneable const&) = default;
    IPolyCloneable& operator=(IPolyCloneable const&) = delete;
};

// Holder of one owned D seen as a T; copies through D's copy constructor, so T
// needs no clone operation of its own.
template <class T, class D> class PolyCloneable : public IPolyCloneable<T>
{
public:
    explicit PolyCloneable(D* object) : object(object) {}
    PolyCloneable(PolyCloneable const& other)
        : IPolyCloneable<T>(), object(other.object ? new D(*other.object) : nullptr)
    {}
    PolyCloneable& operator=(PolyCloneable const&) = delete;

    IPolyCloneable<T>* clone() const override { return new PolyCloneable(*this); }
    T const* get() const override { return object; }
    T* get() override { return object; }
    T* let() override
    {
        D* held = object;
        object = nullptr;
        return held;
    }

    void clean()
    {
        if (object) {
            delete object; // the pointer stays set while the destructor runs
            object = nullptr;
        }
    }

    ~PolyCloneable() override { clean(); }

private:
    D* object;
};

// Owning, copyable handle of one polymorphic T; a copy keeps the exact class.
template <class T> class IPoly
{
public:
    explicit IPoly(IPolyCloneable<T>* holder) : holder(holder) {}
    IPoly(IPoly const& other) : holder(other.holder->clone()) {}
    virtual ~IPoly() { delete holder; }

    IPoly& operator=(IPoly const& other)
    {
        if (&other != this) {
            IPolyCloneable<T>* copy = other.holder->clone(); // clone first: a failure keeps ours
            delete holder;
            holder = copy;
        }
        return *this;
    }

    T* get() { return holder->get(); }
    T const* get() const { return holder->get(); }

private:
    IPolyCloneable<T>* holder;
};

// The handle made from a newly made D.
template <class T, class D> class Poly : public IPoly<T>
{
public:
    explicit Poly(D* object) : IPoly<T>(makeHolder(object)) {}

private:
    static IPolyCloneable<T>* makeHolder(D* object)
    {
        try {
            return new PolyCloneable<T, D>(object);
        } catch (...) {
            delete object;
            throw;
        }
    }
};

} // namespace My

#endif
