#ifndef MY_LIST_H
#define MY_LIST_H

#include <cstddef>
#include <vector>

namespace My {

// Owning sequence: every element lives in a heap object of its own, so element
// addresses stay stable while the list is rearranged around them.
//
// Storage is a vector of pointers with a free gap at the front (`head`), so that
// removing the first element -- which is how `clear` and the destructor empty a
// list, one front element at a time -- costs no shifting of the rest.
template <class T> class List
{
public:
    static constexpr unsigned int notFound = static_cast<unsigned int>(-1);

    List() = default;
    List(List const& other) { append(other); }
    virtual ~List() { clear(); }

    List& operator=(List const& other)
    {
        if (&other != this) {
            clear();
            append(other);
        }
        return *this;
    }

    void add(T const& value) { insert(getSize(), value); }
    void addOwn(T* object) { insertOwn(getSize(), object); }

    void insert(unsigned int index, T const& value)
    {
        // The copy is made before the array changes, so a value that is itself
        // an element of this list is copied correctly.
        T* copy = new T(value);
        try {
            insertOwn(index, copy);
        } catch (...) {
            delete copy;
            throw;
        }
    }

    void insertOwn(unsigned int index, T* object)
    {
        if (index == 0 && head > 0) {
            items[--head] = object;
            return;
        }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(head + index), object);
    }

    void append(List const& other)
    {
        unsigned int const n = other.getSize();
        for (unsigned int i = 0; i < n; ++i)
            add(other[i]);
    }

    // The element is destroyed while it still sits at its index and is still
    // counted; only then is the slot closed.
    void remove(unsigned int index)
    {
        delete items[head + index];
        closeSlot(index);
    }

    T* release(unsigned int index)
    {
        T* object = items[head + index];
        closeSlot(index);
        return object;
    }

    void clear()
    {
        while (getSize() != 0)
            remove(0);
    }

    T& operator[](unsigned int index) const { return *items[head + index]; }
    // The items' addresses in order, for loops that read many of them: valid
    // until the list changes.
    T* const* itemAddresses() const { return items.data() + head; }
    T* const* itemAddressesEnd() const { return items.data() + items.size(); }

    unsigned int getSize() const { return static_cast<unsigned int>(items.size() - head); }
    bool isEmpty() const { return getSize() == 0; }

    unsigned int findFirst(T const& value) const { return findFirst(value, 0, getSize()); }
    unsigned int findFirst(T const& value, unsigned int first, unsigned int end) const
    {
        for (unsigned int i = first; i < end; ++i)
            if ((*this)[i] == value)
                return i;
        return notFound;
    }
    bool hasCopy(T const& value) const { return findFirst(value) != notFound; }

    unsigned int removeCopies(T const& value)
    {
        unsigned int count = 0;
        for (unsigned int i = 0; i < getSize();) {
            if ((*this)[i] == value) {
                remove(i);
                ++count;
            } else {
                ++i;
            }
        }
        return count;
    }

    void removeDuplicateItems()
    {
        for (unsigned int i = 0; i < getSize(); ++i)
            for (unsigned int j = i + 1; j < getSize();) {
                if ((*this)[j] == (*this)[i])
                    remove(j);
                else
                    ++j;
            }
    }

    unsigned int findIndex(T const* address) const
    {
        for (unsigned int i = 0; i < getSize(); ++i)
            if (items[head + i] == address)
                return i;
        return notFound;
    }

private:
    void closeSlot(unsigned int index)
    {
        if (index == 0) {
            items[head] = nullptr;
            ++head;
            if (head == items.size()) {
                items.clear();
                head = 0;
            } else if (head > 64 && head * 2 > items.size()) {
                // a list used as a queue must not grow without bound
                items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
                head = 0;
            }
            return;
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(head + index));
    }

    std::vector<T*> items;
    std::size_t head = 0; // slots before this index are free
};

} // namespace My

#endif
