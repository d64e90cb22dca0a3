#include "base/core/Platform.h"

#include "base/system/Module.h"

#include "base/streams/Stream.h"

#include <cstddef>

namespace {

// Resource identifiers are 16-bit; MAKEINTRESOURCE would silently drop the
// high bits of a larger one.
constexpr UINT kMaxResourceId = 0xFFFF;

const wchar_t kBinaryResourceType[] = L"Binary";

// A string table block holds the strings whose identifiers share all but the
// low four bits.
constexpr UINT kStringsPerBlock = 16;

} // namespace

const void* FindModuleResourceData(HMODULE module, LANGID language, const wchar_t* type, const wchar_t* name,
                                   DWORD* size)
{
    if (module == nullptr || type == nullptr || name == nullptr)
        return nullptr;
    HRSRC resource = FindResourceExW(module, type, name, language);
    if (resource == nullptr && language != 0)
        resource = FindResourceExW(module, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (resource == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr)
        return nullptr;
    const void* data = LockResource(loaded);
    if (data == nullptr)
        return nullptr;
    if (size != nullptr)
        *size = SizeofResource(module, resource);
    return data;
}

const DLGTEMPLATE* LoadModuleDialogTemplate(HMODULE module, LANGID language, UINT id)
{
    if (id > kMaxResourceId)
        return nullptr;
    return static_cast<const DLGTEMPLATE*>(
        FindModuleResourceData(module, language, RT_DIALOG, MAKEINTRESOURCEW(id)));
}

HMENU LoadModuleMenu(HMODULE module, LANGID language, UINT id)
{
    if (id > kMaxResourceId)
        return nullptr;
    const void* menuTemplate = FindModuleResourceData(module, language, RT_MENU, MAKEINTRESOURCEW(id));
    if (menuTemplate == nullptr)
        return nullptr;
    return LoadMenuIndirectW(menuTemplate);
}

const wchar_t* GetModuleStringResource(HMODULE module, LANGID language, UINT id)
{
    if (id > kMaxResourceId)
        return nullptr;
    DWORD size = 0;
    const auto* block = static_cast<const wchar_t*>(FindModuleResourceData(
        module, language, RT_STRING, MAKEINTRESOURCEW(id / kStringsPerBlock + 1), &size));
    if (block == nullptr)
        return nullptr;
    // An odd last byte holds no whole character.
    const size_t units = size / sizeof(wchar_t);
    size_t position = 0;
    for (UINT slot = id % kStringsPerBlock;; --slot) {
        if (position >= units)
            return nullptr;
        const size_t length = block[position];
        if (length > units - position - 1)
            return nullptr;
        if (slot == 0)
            return length != 0 ? block + position : nullptr;
        position += 1 + length;
    }
}

bool LoadModuleString(HMODULE module, LANGID language, UINT id, CString& text)
{
    const wchar_t* counted = GetModuleStringResource(module, language, id);
    if (counted == nullptr) {
        text.Assign(nullptr);
        return false;
    }
    const size_t length = static_cast<size_t>(counted[0]);
    text.Assign(counted + 1, length);
    // Assign leaves the string empty when it cannot allocate.
    return text.GetLength() == length;
}

bool LoadModuleBinaryResource(HMODULE module, LANGID language, UINT id, Stream* stream)
{
    if (stream == nullptr || id > kMaxResourceId)
        return false;
    DWORD size = 0;
    const void* data =
        FindModuleResourceData(module, language, kBinaryResourceType, MAKEINTRESOURCEW(id), &size);
    if (data == nullptr || size == 0)
        return false;
    return stream->Write(data, size) == size;
}

CModule::~CModule() = default;

HINSTANCE CModule::GetResourceInstance() const
{
    return m_instance;
}

LANGID CModule::GetLanguage() const
{
    return MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
}

bool CModule::Initialize(HMODULE module)
{
    m_instance = module;
    return true;
}

bool CModule::Terminate()
{
    return true;
}

const void* CModule::FindResourceData(const wchar_t* type, const wchar_t* name, DWORD* size) const
{
    return FindModuleResourceData(GetResourceInstance(), GetLanguage(), type, name, size);
}

const DLGTEMPLATE* CModule::LoadDialogTemplate(UINT id) const
{
    return LoadModuleDialogTemplate(GetResourceInstance(), GetLanguage(), id);
}

HMENU CModule::LoadMenu(UINT id) const
{
    return LoadModuleMenu(GetResourceInstance(), GetLanguage(), id);
}

bool CModule::LoadString(UINT id, CString& text) const
{
    return LoadModuleString(GetResourceInstance(), GetLanguage(), id, text);
}

const wchar_t* CModule::GetStringResource(UINT id) const
{
    return GetModuleStringResource(GetResourceInstance(), GetLanguage(), id);
}

bool CModule::LoadBinaryResource(UINT id, Stream* stream) const
{
    return LoadModuleBinaryResource(GetResourceInstance(), GetLanguage(), id, stream);
}
