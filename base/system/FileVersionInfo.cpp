#include "base/core/Platform.h"

#include "base/system/FileVersionInfo.h"

#include "base/system/SystemLibraries.h"
#include "base/text/String.h"

#include <climits>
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
// GetFileVersionInfoW may write a few bytes of its own right after the
// length the block states for itself, and that length comes from the file,
// not from the size the system asked for: a block that covers any 16-bit
// length and those bytes keeps such a write inside it.
constexpr size_t kMinReadBlock = 0x10000 + 16;

// wLength, wValueLength, wType.
constexpr size_t kNodeHeaderSize = 6;
const wchar_t kRootKey[] = L"VS_VERSION_INFO";

// One node of the block: header, terminated UTF-16 key, value, children,
// each part starting on a 32-bit boundary of the block.
struct Node
{
    size_t end = 0;
    const wchar_t* key = nullptr;
    size_t keyLength = 0;
    size_t valueBegin = 0;
    size_t statedValueLength = 0;
    size_t childrenBegin = 0;
};

size_t AlignUp(size_t offset)
{
    return (offset + 3) & ~static_cast<size_t>(3);
}

WORD ReadWord(const BYTE* block, size_t offset)
{
    WORD word = 0;
    memcpy(&word, block + offset, sizeof(word));
    return word;
}

// The node at begin, which must lie wholly before limit; false for a node
// whose length does not cover its header and terminated key or runs past
// limit. begin is on a 32-bit boundary, so the key is 16-bit aligned.
bool ReadNode(const BYTE* block, size_t begin, size_t limit, Node& node)
{
    if (begin > limit || limit - begin < kNodeHeaderSize)
        return false;
    const size_t length = ReadWord(block, begin);
    if (length < kNodeHeaderSize + sizeof(wchar_t) || length > limit - begin)
        return false;
    node.end = begin + length;
    node.key = reinterpret_cast<const wchar_t*>(block + begin + kNodeHeaderSize);
    const size_t keyRoom = (length - kNodeHeaderSize) / sizeof(wchar_t);
    node.keyLength = 0;
    while (node.keyLength < keyRoom && node.key[node.keyLength] != L'\0')
        ++node.keyLength;
    if (node.keyLength == keyRoom)
        return false;
    const size_t keyEnd = begin + kNodeHeaderSize + (node.keyLength + 1) * sizeof(wchar_t);
    node.valueBegin = AlignUp(keyEnd) < node.end ? AlignUp(keyEnd) : node.end;
    node.statedValueLength = ReadWord(block, begin + 2);
    // wType 1 counts the value in characters, 0 in bytes.
    const size_t unit = ReadWord(block, begin + 4) == 1 ? sizeof(wchar_t) : 1;
    const size_t valueEnd = node.valueBegin + node.statedValueLength * unit;
    node.childrenBegin = valueEnd < node.end ? AlignUp(valueEnd) : node.end;
    return true;
}

bool SameKey(const Node& node, const wchar_t* name, size_t length)
{
    // The system matches keys without regard to case ("040904b0" is common).
    return length <= static_cast<size_t>(INT_MAX) && node.keyLength <= static_cast<size_t>(INT_MAX) &&
           CompareStringOrdinal(node.key, static_cast<int>(node.keyLength), name, static_cast<int>(length),
                                TRUE) == CSTR_EQUAL;
}

// The child of parent with the key name[0, length); a damaged child ends the
// search, since where its next sibling starts is then unknown.
bool FindChild(const BYTE* block, const Node& parent, const wchar_t* name, size_t length, Node& child)
{
    size_t at = parent.childrenBegin;
    while (at < parent.end) {
        if (!ReadNode(block, at, parent.end, child))
            return false;
        if (SameKey(child, name, length))
            return true;
        at = AlignUp(child.end);
    }
    return false;
}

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
    if (!ReadFile(path) || !LoadFixedInfo() || !LoadTranslations()) {
        Reset();
        return false;
    }
    return true;
}

bool CFileVersionInfo::LoadFromBlock(const void* block, size_t size)
{
    if (block == nullptr)
        return false;
    Reset();
    if (size == 0)
        return false;
    m_block = new (std::nothrow) BYTE[size];
    if (m_block == nullptr)
        return false;
    memcpy(m_block, block, size);
    m_blockSize = size;
    if (!LoadFixedInfo() || !LoadTranslations()) {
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

bool CFileVersionInfo::ReadFile(const wchar_t* path)
{
    DWORD handle = 0;
    DWORD size = syslib::GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        return false;
    const size_t room = size > kMinReadBlock ? size : kMinReadBlock;
    // Zeroed, so any slack the system reserves past the resource reads as 0.
    m_block = new (std::nothrow) BYTE[room]();
    if (m_block == nullptr)
        return false;
    // Only the size the system asked for is walked.
    m_blockSize = size;
    return syslib::GetFileVersionInfoW(path, 0, static_cast<DWORD>(room), m_block) != FALSE;
}

bool CFileVersionInfo::LoadFixedInfo()
{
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
    if (m_block == nullptr || subBlock == nullptr)
        return false;
    Node node;
    if (!ReadNode(m_block, 0, m_blockSize, node) || !SameKey(node, kRootKey, wcslen(kRootKey)))
        return false;
    const wchar_t* name = subBlock;
    while (*name != L'\0') {
        if (*name == L'\\') {
            ++name;
            continue;
        }
        const wchar_t* nameEnd = wcschr(name, L'\\');
        size_t length = nameEnd != nullptr ? static_cast<size_t>(nameEnd - name) : wcslen(name);
        Node child;
        if (!FindChild(m_block, node, name, length, child))
            return false;
        node = child;
        name += length;
    }
    // The stated length comes from the file unchecked, so the node's end
    // bounds every read.
    const size_t available = node.end - node.valueBegin;
    const size_t stated = node.statedValueLength * unitSize;
    value = m_block + node.valueBegin;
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
