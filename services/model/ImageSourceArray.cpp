#include "base/core/Platform.h"

#include "services/model/ImageSourceArray.h"

#include <algorithm>

CImageSourceArray::~CImageSourceArray()
{
    ReleaseAll();
}

bool CImageSourceArray::Add(IImageSource* source)
{
    if (source == nullptr)
        return false;
    m_sources.push_back(source);
    return true;
}

bool CImageSourceArray::InsertAt(int position, IImageSource* source)
{
    if (source == nullptr || position < 0 || position > GetCount())
        return false;
    m_sources.insert(m_sources.begin() + position, source);
    return true;
}

IImageSource* CImageSourceArray::GetAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_sources[position];
}

bool CImageSourceArray::SetAt(int position, IImageSource* source)
{
    if (position < 0 || position >= GetCount())
        return false;
    m_sources[position] = source;
    return true;
}

bool CImageSourceArray::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount())
        return false;
    m_sources.erase(m_sources.begin() + position);
    return true;
}

bool CImageSourceArray::ReleaseAt(int position)
{
    IImageSource* source = GetAt(position);
    if (!RemoveAt(position))
        return false;
    if (source != nullptr)
        source->Release();
    return true;
}

void CImageSourceArray::ReleaseAll()
{
    // Emptied first, so that a source whose release reaches back into this
    // list sees it consistent.
    std::vector<IImageSource*> sources;
    sources.swap(m_sources);
    for (IImageSource* source : sources)
        if (source != nullptr)
            source->Release();
}

void CImageSourceArray::TakeAll(CImageSourceArray& other)
{
    if (&other == this)
        return;
    m_sources.insert(m_sources.end(), other.m_sources.begin(), other.m_sources.end());
    other.m_sources.clear();
}

void CImageSourceArray::Assign(CImageSourceArray& other)
{
    if (&other == this)
        return;
    ReleaseAll();
    TakeAll(other);
}

void CImageSourceArray::Sort(const std::function<bool(IImageSource*, IImageSource*)>& less)
{
    if (less)
        std::stable_sort(m_sources.begin(), m_sources.end(), less);
}

CImageSourceSelection::~CImageSourceSelection()
{
    // The sources are borrowed.
    m_sources.RemoveAll();
}

int CImageSourceSelection::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_ISelection))
        return 0;
    if (object != nullptr)
        *object = static_cast<ISelection*>(this);
    return 1;
}
