#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceGuid.h"

#include <functional>
#include <vector>

inline constexpr GUID IID_ISelection = MakeGuid("{0CEE0041-9083-4DC2-A462-80D0244FA5F8}");

// The chosen items' sources as a service sees them; the sources stay the
// caller's.
class ISelection : public IKnown
{
public:
    virtual int GetCount() = 0;
    // Null when position is out of range.
    virtual IImageSource* GetAt(int position) = 0;

protected:
    virtual ~ISelection() = default;
};

// A growable list of sources that it owns: ReleaseAt, ReleaseAll and the
// destructor release them, the Remove operations only forget them.
class CImageSourceArray
{
public:
    CImageSourceArray() = default;
    CImageSourceArray(const CImageSourceArray&) = delete;
    CImageSourceArray& operator=(const CImageSourceArray&) = delete;
    virtual ~CImageSourceArray();

    // False for null.
    bool Add(IImageSource* source);
    // False for null or a position outside 0 ... count.
    bool InsertAt(int position, IImageSource* source);
    IImageSource* GetAt(int position) const;
    int GetCount() const { return static_cast<int>(m_sources.size()); }
    // Stores without releasing what was there; false out of range.
    bool SetAt(int position, IImageSource* source);
    bool RemoveAt(int position);
    bool ReleaseAt(int position);
    void RemoveAll() { m_sources.clear(); }
    void ReleaseAll();
    // Moves every source of other to the end of this list; other ends empty.
    void TakeAll(CImageSourceArray& other);
    // ReleaseAll, then TakeAll(other).
    void Assign(CImageSourceArray& other);
    void Sort(const std::function<bool(IImageSource*, IImageSource*)>& less);

private:
    std::vector<IImageSource*> m_sources;
};

// A selection over borrowed sources: destroying it leaves them alive.
class CImageSourceSelection : public ISelection
{
public:
    CImageSourceSelection() = default;
    ~CImageSourceSelection() override;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    int GetCount() override { return m_sources.GetCount(); }
    IImageSource* GetAt(int position) override { return m_sources.GetAt(position); }

    // False for null.
    bool Add(IImageSource* source) { return m_sources.Add(source); }

private:
    CImageSourceArray m_sources;
};
