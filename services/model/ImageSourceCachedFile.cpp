#include "base/core/Platform.h"

#include "services/model/ImageSourceCachedFile.h"

#include "services/model/CachedFileLocation.h"

CImageSourceCachedFile::CImageSourceCachedFile(ISourceProvider* provider, int flag)
    : CImageSourceBase(provider), m_location(CCachedFileLocation::Create())
{
    if (flag != 0)
        SetItemFlag(kItemFlagCached, true);
}

CImageSourceCachedFile::~CImageSourceCachedFile() = default;

ILocation* CImageSourceCachedFile::GetLocation()
{
    return m_location.Get();
}

int CImageSourceCachedFile::SetLocation(ILocation* location)
{
    if (location == nullptr)
        return 0;
    void* part = nullptr;
    if (!location->QueryInterface(IID_ICachedFileLocation, &part) || part == nullptr) {
        location->Release();
        return 0;
    }
    m_location.Attach(static_cast<ICachedFileLocation*>(part));
    return 1;
}

void CImageSourceCachedFile::SetCachedPath(const wchar_t* path)
{
    if (m_location)
        m_location->SetPath(path);
}

int CImageSourceCachedFile::UpdateFromCachedFile()
{
    ReadFileFacts(m_location ? m_location->GetPath() : nullptr);
    return 1;
}
