/*
 * Declares an owning byte buffer that is either filled by copying (read, copy) or given and taken
 * back without a copy (ownData, releaseData).
 */
#ifndef MY_BLOB_H
#define MY_BLOB_H

namespace My {

// An owned block of bytes (pixels, samples). Arrays are new[]/delete[] bytes.
class Blob
{
public:
    Blob() = default;
    Blob(void const* bytes, unsigned long size);
    Blob(Blob const& other);
    ~Blob();
    Blob& operator=(Blob const& other);

    void copy(Blob const& other);
    void read(void const* bytes, unsigned long size);
    void ownData(void* array, unsigned long size);
    void* releaseData();
    void renew(unsigned long size);

    unsigned long getSize() const { return size; }
    unsigned char* getData() const { return data; }
    // There is no bounds check: index must be below getSize().
    unsigned char& getByte(unsigned long index) const { return data[index]; }

private:
    unsigned long size = 0;
    unsigned char* data = nullptr;
};

} // namespace My

#endif
