/*
 * Implements a byte array that its Blob owns: copies are deep, and a replaced array is freed with
 * delete[].
 */
#include "foundation/Blob.h"

#include <cstring>

namespace My {

Blob::Blob(void const* bytes, unsigned long n) { read(bytes, n); }

Blob::Blob(Blob const& other) { copy(other); }

Blob::~Blob() { delete[] data; }

Blob& Blob::operator=(Blob const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

void Blob::copy(Blob const& other)
{
    if (&other == this)
        return;
    if (other.data) {
        read(other.data, other.size);
    } else {
        delete[] data;
        data = nullptr;
        size = 0;
    }
}

void Blob::read(void const* bytes, unsigned long n)
{
    // Copy first, then free: the source may lie inside our own array.
    unsigned char* fresh = new unsigned char[n];
    // With n == 0 bytes may be null, which memcpy must not get; data still becomes a non-null
    // array of length zero.
    if (n)
        std::memcpy(fresh, bytes, n);
    delete[] data;
    data = fresh;
    size = n;
}

void Blob::ownData(void* array, unsigned long n)
{
    // Handing back the current array only changes the size; freeing it would leave data dangling.
    if (array != data)
        delete[] data;
    data = static_cast<unsigned char*>(array);
    size = n;
}

void* Blob::releaseData()
{
    // Ownership passes to the caller, and this Blob is left empty.
    void* array = data;
    data = nullptr;
    size = 0;
    return array;
}

void Blob::renew(unsigned long n)
{
    unsigned char* fresh = new unsigned char[n]();
    ownData(fresh, n);
}

} // namespace My
