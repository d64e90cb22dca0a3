#include "base/core/Platform.h"

#include "base/system/FileVersionInfo.h"

#include "base/text/String.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

namespace {

const wchar_t* const kStringNames[CFileVersionInfo::kStringNameCount] = {
    L"Comments",       L"CompanyName",     L"FileDescription",  L"FileVersion",  L"InternalName",
    L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename", L"PrivateBuild", L"ProductName",
    L"ProductVersion", L"SpecialBuild",    L"OLESelfRegister",
};

constexpr DWORD kFixedInfoSignature = 0xFEEF04BD;
constexpr size_t kTranslationEntrySize = 4;
// "\StringFileInfo\" + eight hexadecimal digits + "\".
constexpr size_t kStringPathPrefixLength = 25;
// Module paths past MAX_PATH exist with long-path support; beyond this the
// system has no longer file names.
constexpr DWORD kMaxModulePath = 32768;

} // namespace

CFileVersionInfo::CFileVersionInfo() noexcept
{
    memset(&m_fixedInfo, 0, sizeof(m_fixedInfo));
}

CFileVersionInfo::~CFileVersionInfo()
{
    Reset();
}

void CFileVersionInfo::Reset() noexcept
{
    delete[] m_block;
    m_block = nullptr;
    m_blockSize = 0;
    memset(&m_fixedInfo, 0, sizeof(m_fixedInfo));
    m_translations = nullptr;
    m_translationCount = 0;
    m_translationIndex = 0;
    m_valid = false;
}

bool CFileVersionInfo::Load(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    Reset();
    if (!LoadFixedInfo(path) || !LoadTranslations()) {
        Reset();
        return false;
    }
    return true;
}

bool CFileVersionInfo::LoadFromModule(HMODULE module)
{
    if (module == nullptr)
        return false;
    // GetModuleFileNameW cuts a long path to the buffer and still succeeds;
    // a cut path could name another file, so grow until the name fits.
    for (DWORD capacity = MAX_PATH + 1; capacity <= kMaxModulePath; capacity *= 2) {
        const std::unique_ptr<wchar_t[]> path(new (std::nothrow) wchar_t[capacity]);
        if (!path)
            return false;
        DWORD length = GetModuleFileNameW(module, path.get(), capacity);
        bool result = false;
        bool retry = false;
        if (length == 0)
            result = false;
        else if (length >= capacity)
            retry = true;
        else
            result = Load(path.get());
        if (!retry)
            return result;
    }
    return false;
}

bool CFileVersionInfo::LoadFixedInfo(const wchar_t* path)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        return false;
    // Zeroed, so any slack the system reserves past the resource reads as 0.
    m_block = new (std::nothrow) BYTE[size]();
    if (m_block == nullptr)
        return false;
    m_blockSize = size;
    if (!GetFileVersionInfoW(path, 0, size, m_block))
        return false;
    const BYTE* value = nullptr;
    size_t valueSize = 0;
    if (!Query(L"\\", value, valueSize, 1) || valueSize < sizeof(VS_FIXEDFILEINFO))
        return false;
    memcpy(&m_fixedInfo, value, sizeof(m_fixedInfo));
    m_valid = m_fixedInfo.dwSignature == kFixedInfoSignature;
    return m_valid;
}

bool CFileVersionInfo::LoadTranslations()
{
    const BYTE* value = nullptr;
    size_t valueSize = 0;
    if (!Query(L"\\VarFileInfo\\Translation", value, valueSize, 1))
        return false;
    m_translations = value;
    m_translationCount = static_cast<int>(valueSize / kTranslationEntrySize);
    m_translationIndex = 0;
    return true;
}

bool CFileVersionInfo::Query(const wchar_t* subBlock, const BYTE*& value, size_t& size, size_t unitSize) const
{
    if (m_block == nullptr)
        return false;
    void* found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_block, subBlock, &found, &length) || found == nullptr)
        return false;
    // The stated length comes from the file unchecked (the system reports the
    // value's length field as it is), so the block's end bounds every read.
    auto start = reinterpret_cast<uintptr_t>(found);
    auto begin = reinterpret_cast<uintptr_t>(m_block);
    if (start < begin || start > begin + m_blockSize)
        return false;
    size_t available = begin + m_blockSize - start;
    size_t stated = static_cast<size_t>(length) * unitSize;
    value = static_cast<const BYTE*>(found);
    size = stated < available ? stated : available;
    return true;
}

bool CFileVersionInfo::GetStringValue(int index, wchar_t* buffer, int length) const
{
    const wchar_t* name = GetStringName(index);
    return name != nullptr && GetStringValueByName(name, buffer, length);
}

bool CFileVersionInfo::GetStringValueByName(const wchar_t* name, wchar_t* buffer, int length) const
{
    if (!m_valid || name == nullptr || name[0] == L'\0' || (buffer != nullptr && length < 1))
        return false;
    if (buffer != nullptr)
        memset(buffer, 0, static_cast<size_t>(length) * sizeof(wchar_t));
    // A resource may declare an empty table; there is no language to look in.
    if (m_translationIndex >= m_translationCount)
        return false;
    DWORD translation = GetTranslation(m_translationIndex);

    // Built at run time: the name has no length limit.
    CString path;
    path.Format(L"\\StringFileInfo\\%04X%04X\\", static_cast<unsigned>(LOWORD(translation)),
                static_cast<unsigned>(HIWORD(translation)));
    path.Append(name);
    if (path.GetLength() != kStringPathPrefixLength + wcslen(name))
        return false;

    const BYTE* value = nullptr;
    size_t size = 0;
    if (!Query(path, value, size, sizeof(wchar_t)))
        return false;
    if (buffer == nullptr)
        return true;
    // The value may or may not include its terminator in its length, and a
    // damaged one may have none at all: copy up to the first NUL within it.
    size_t units = size / sizeof(wchar_t);
    const auto* text = reinterpret_cast<const wchar_t*>(value);
    size_t textLength = 0;
    while (textLength < units && text[textLength] != L'\0')
        ++textLength;
    size_t room = static_cast<size_t>(length) - 1;
    size_t copied = textLength < room ? textLength : room;
    memcpy(buffer, text, copied * sizeof(wchar_t));
    buffer[copied] = L'\0';
    return true;
}

const wchar_t* CFileVersionInfo::GetStringName(int index)
{
    if (index < 0 || index >= kStringNameCount)
        return nullptr;
    return kStringNames[index];
}

DWORD CFileVersionInfo::GetTranslation(int index) const
{
    if (!m_valid || m_translations == nullptr || index < 0 || index >= m_translationCount)
        return 0;
    // Entries sit at any even offset in the block: read them bytewise.
    DWORD entry = 0;
    memcpy(&entry, m_translations + static_cast<size_t>(index) * kTranslationEntrySize, sizeof(entry));
    return entry;
}

int CFileVersionInfo::FindTranslation(WORD language, WORD codePage) const
{
    if (!m_valid)
        return -1;
    DWORD wanted = static_cast<DWORD>(MAKELONG(language, codePage));
    for (int i = 0; i < m_translationCount; ++i) {
        if (GetTranslation(i) == wanted)
            return i;
    }
    return -1;
}

bool CFileVersionInfo::SelectTranslation(WORD language, WORD codePage)
{
    if (m_valid && m_translationIndex < m_translationCount &&
        GetTranslation(m_translationIndex) == static_cast<DWORD>(MAKELONG(language, codePage)))
        return true;
    int index = FindTranslation(language, codePage);
    if (index < 0)
        return false;
    m_translationIndex = index;
    return true;
}

bool CFileVersionInfo::SetTranslationIndex(int index)
{
    if (index == m_translationIndex)
        return true;
    if (index < 0 || index >= m_translationCount)
        return false;
    m_translationIndex = index;
    return true;
}

int CFileVersionInfo::GetLanguageName(DWORD language, wchar_t* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return 0;
    return static_cast<int>(VerLanguageNameW(language, buffer, static_cast<DWORD>(size)));
}
