#include "base/core/Platform.h"

#include "appcore/settings/PersistentKeyService.h"

#include "appcore/settings/AppContext.h"

namespace {

// The facade's section for a service key; null (the root) without one.
const wchar_t* GetSection(const wchar_t* serviceKey, CString& section)
{
    if (serviceKey == nullptr)
        return nullptr;
    section = GetServiceSection(serviceKey);
    return section;
}

} // namespace

int CPersistentKeyService::QueryInterface(const GUID& iid, void** object)
{
    if (iid != IID_IKnown && iid != IID_IPersistentKeyService)
        return 0;
    if (object != nullptr)
        *object = static_cast<IPersistentKeyService*>(this);
    return 1;
}

void CPersistentKeyService::Release() {}

int CPersistentKeyService::ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value)
{
    if (name == nullptr || value == nullptr)
        return 0;
    CString section;
    return m_context.ReadInt(GetSection(serviceKey, section), name, value);
}

int CPersistentKeyService::WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value)
{
    if (name == nullptr)
        return 0;
    CString section;
    return m_context.WriteInt(GetSection(serviceKey, section), name, value);
}

int CPersistentKeyService::ReadString(const wchar_t* serviceKey, const wchar_t* name, IString* value)
{
    if (name == nullptr || value == nullptr)
        return 0;
    CString section;
    CString text;
    if (!m_context.ReadString(GetSection(serviceKey, section), name, text))
        return 0;
    return value->SetString(text) == 0 ? 1 : 0;
}

int CPersistentKeyService::WriteString(const wchar_t* serviceKey, const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return 0;
    CString section;
    return m_context.WriteString(GetSection(serviceKey, section), name, value);
}

int CPersistentKeyService::Reserved6()
{
    return 0;
}

int CPersistentKeyService::Reserved7()
{
    return 0;
}

int CPersistentKeyService::OpenKey(const wchar_t* serviceKey, const wchar_t* path, int access, int create,
                                   IPersistentKey** key)
{
    if (path == nullptr || key == nullptr)
        return 0;
    if (serviceKey == nullptr)
        return m_context.OpenKey(path, access, create, key);
    CString section = GetServiceSection(serviceKey);
    if (*path != L'\0') {
        section += L"\\";
        section += path;
    }
    return m_context.OpenKey(section, access, create, key);
}

int CPersistentKeyService::CloseKey(IPersistentKey* key)
{
    return m_context.CloseKey(key);
}
