#include "base/core/Platform.h"

#include "services/model/CachedFileLocation.h"

#include <new>

CCachedFileLocation* CCachedFileLocation::Create(const wchar_t* path)
{
    CCachedFileLocation* location = new (std::nothrow) CCachedFileLocation();
    if (location != nullptr)
        location->SetPath(path);
    return location;
}

CCachedFileLocation::~CCachedFileLocation() = default;

int CCachedFileLocation::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_ILocation) &&
        !SameGuid(iid, IID_ICachedFileLocation))
        return 0;
    if (object != nullptr)
        *object = static_cast<ICachedFileLocation*>(this);
    return 1;
}

void CCachedFileLocation::Release()
{
    delete this;
}

ILocation* CCachedFileLocation::Clone()
{
    return Create(m_path);
}

const wchar_t* CCachedFileLocation::GetText3()
{
    return m_path;
}

int CCachedFileLocation::GetValue4()
{
    return 0;
}

const wchar_t* CCachedFileLocation::GetText5()
{
    return m_path;
}

const wchar_t* CCachedFileLocation::GetPath()
{
    return m_path;
}

void CCachedFileLocation::SetPath(const wchar_t* path)
{
    if (path != nullptr)
        m_path = path;
}
