#pragma once

#include "base/collections/Array.h"
#include "base/collections/Map.h"
#include "image/metadata/Attribute.h"

struct ExifInfo;

// A set of attributes kept in the order they were added. The set owns its
// attributes and releases them all, duplicates included, when it is released.
// It only grows: nothing is removed before the release. One thread at a time.
class CImageAttributes : public IAttributes
{
public:
    CImageAttributes() = default;
    CImageAttributes(const CImageAttributes&) = delete;
    CImageAttributes& operator=(const CImageAttributes&) = delete;

    // Answers 1 for IID_IKnown and IID_IAttributes without taking a
    // reference; otherwise 0, leaving *object untouched. object may be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the set and releases every attribute in it.
    void Release() override;
    // A new set holding a clone of every attribute, in order; attributes
    // whose clone fails are left out. Null when the set cannot be made.
    IAttributes* Clone() const override;
    IAttribute* Find(int id) const override;
    int Enumerate(AttributeEnumProc proc, void* user) override;

    // Appends the attribute, which the set then owns. Find keeps answering
    // the first attribute added with an id; later ones with the same id are
    // only enumerated. Answers 1, or 0 for a null attribute or when memory
    // runs out; the attribute then stays with the caller.
    int Add(IAttribute* attribute);

protected:
    virtual ~CImageAttributes();

private:
    CArray<IAttribute*> m_attributes;
    // The first attribute of each id; not owning.
    CMap<int, IAttribute*> m_index;
};

// Makes a new set from the EXIF information, stores it in *attributes at once
// and adds, in a fixed order, an attribute for each value the information
// holds. Answers 1, or 0 when the set cannot be made (or for a null
// argument); an attribute that cannot be made is left out.
int CreateExifAttributes(const ExifInfo* info, IAttributes** attributes);
