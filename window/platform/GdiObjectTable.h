#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include <map>
#include <vector>

// GDI objects kept by an integer key (menu bitmaps by command, for one). The
// table owns and deletes every object it holds, each exactly once. Objects sit
// in a list; the keys map to positions in it, and removing an object moves
// the keys above it down by one. Adding under a key that is already mapped
// appends an object no key names: it is owned all the same and goes with
// Clear. The owner's thread only.
class CGdiObjectTable
{
public:
    CGdiObjectTable() = default;
    ~CGdiObjectTable() { Clear(); }
    CGdiObjectTable(const CGdiObjectTable&) = delete;
    CGdiObjectTable& operator=(const CGdiObjectTable&) = delete;

    // The object's position; the key is mapped to it only when it was not
    // mapped yet. -1 when memory runs out (the object is then deleted).
    int Add(int key, HGDIOBJ object);
    HGDIOBJ Get(int key) const;
    int IndexOf(int key) const;
    // Replaces (and deletes) a mapped key's object, else Add.
    void Set(int key, HGDIOBJ object);
    void Remove(int key);
    void Clear();

    int GetCount() const { return static_cast<int>(m_objects.size()); }

private:
    std::vector<CGdiObject<HGDIOBJ>> m_objects;
    std::map<int, int> m_index;
};
