#pragma once

#include <cstddef>

class CImage;

// An ordered, growable array of CImage pointers that owns its images: the
// layers of a multi-layer image, the frames of an animated file, the entries
// of an icon file. Elements may be null; every loop over the array skips
// them. Images are deleted through CImage's virtual destructor, so codec
// subclasses are destroyed whole. Growth can fail: Add and InsertAt answer
// false and leave the image with the caller.
class CImageArray
{
public:
    CImageArray() = default;
    ~CImageArray();
    CImageArray(const CImageArray&) = delete;
    CImageArray& operator=(const CImageArray&) = delete;

    // Takes ownership of the image (which may be null) on success.
    bool Add(CImage* image);
    bool InsertAt(int index, CImage* image);
    int GetSize() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    // Null for an index outside the array.
    CImage* GetAt(int index) const;
    CImage* operator[](int index) const { return GetAt(index); }
    // Deletes the image at the index and closes the gap.
    void RemoveAt(int index);
    // Hands the image at the index back to the caller and closes the gap.
    CImage* DetachAt(int index);
    // Deletes every image and frees the storage.
    void Clear();

    CImage* const* begin() const { return m_items; }
    CImage* const* end() const { return m_items + m_size; }

private:
    bool Reserve(int count);

    CImage** m_items = nullptr;
    int m_size = 0;
    int m_capacity = 0;
};
