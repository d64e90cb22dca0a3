#include "base/core/Platform.h"

#include "sources/resource/ResourceEnumerator.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/files/IconGroup.h"
#include "base/files/Path.h"
#include "base/streams/Stream.h"
#include "image/codecs/BitmapFileWriter.h"
#include "window/gdi/DC.h"
#include "window/gdi/GdiObject.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr wchar_t kNamedTypeDefault[] = L"image";

CString LowerCopy(const CString& text)
{
    CString lower;
    for (size_t i = 0; i < text.GetLength(); ++i)
        lower.AppendChar(static_cast<wchar_t>(towlower(text[i])));
    return lower;
}

// A decimal number of at most 10 digits; false for anything else.
bool ParseDecimal(const CString& text, uint64_t& value)
{
    if (text.IsEmpty() || text.GetLength() > 10)
        return false;
    value = 0;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        value = value * 10 + static_cast<uint64_t>(text[i] - L'0');
    }
    return true;
}

// A type text the system would read as a number ("#3" is RT_ICON): only
// the three group types are listed by number.
bool IsNumberedTypeText(const CString& type)
{
    return !type.IsEmpty() && type[0] == L'#';
}

BOOL CALLBACK OnResourceName(HMODULE, LPCWSTR type, LPWSTR name, LONG_PTR context)
{
    auto* enumerator = reinterpret_cast<CResourceEnumerator*>(context);
    enumerator->OnName(type, name);
    return TRUE;
}

struct TypeCollector
{
    void (*add)(void*, const wchar_t*);
    void* context;
};

BOOL CALLBACK OnResourceType(HMODULE, LPWSTR type, LONG_PTR context)
{
    auto* collector = reinterpret_cast<TypeCollector*>(context);
    if (!IS_INTRESOURCE(type))
        collector->add(collector->context, type);
    return TRUE;
}

HMODULE LoadAsData(const wchar_t* path)
{
    // Value 2: mapped for its resources only; no code of it runs, not even
    // its entry point, and nothing it imports is loaded.
    return ::LoadLibraryExW(path != nullptr ? path : L"", nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

int WriteBitmap(HMODULE module, LPCWSTR name, Stream* stream)
{
    gdi::CBitmap bitmap;
    bitmap.Attach(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    if (bitmap.GetHandle() == nullptr)
        return kResultFail;
    gdi::CWindowDC screen(nullptr);
    if (screen.GetSafeHdc() == nullptr)
        return kResultFail;
    CBitmapFileWriter writer;
    if (!writer.Attach(stream) || !writer.WriteBitmap(screen.GetSafeHdc(), bitmap))
        return kResultFail;
    return kResultOk;
}

int WriteNamedResource(HMODULE module, LPCWSTR type, LPCWSTR name, Stream* stream)
{
    HRSRC info = ::FindResourceExW(module, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (info == nullptr)
        return kResultFail;
    const DWORD size = ::SizeofResource(module, info);
    HGLOBAL loaded = ::LoadResource(module, info);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr || size == 0)
        return kResultFail;
    return WriteAll(stream, data, size) ? kResultOk : kResultFail;
}

} // namespace

bool ParseResourceQuery(const wchar_t* query, CString& type, CString& kind, CString& value)
{
    CString folder;
    CString title;
    CString extension;
    if (query == nullptr || !SplitPath(query, folder, title, extension))
        return false;
    if (folder.IsEmpty()) {
        type = LowerCopy(title);
        kind = L"";
        value = L"";
        return true;
    }
    RemoveTrailingSlash(folder);
    CString typeFolder;
    CString kindTitle;
    CString kindExtension;
    if (!SplitPath(folder, typeFolder, kindTitle, kindExtension))
        return false;
    RemoveTrailingSlash(typeFolder);
    if (typeFolder.IsEmpty() || kindTitle.IsEmpty())
        return false;
    type = LowerCopy(typeFolder);
    kind = LowerCopy(kindTitle);
    value = title;
    return true;
}

CResourceEnumerator::CResourceEnumerator(const wchar_t* path, CResourceEnumHandler* handler)
    : m_handler(handler), m_path(path != nullptr ? path : L"")
{
    m_module.Attach(LoadAsData(m_path));
}

CResourceEnumerator::~CResourceEnumerator() = default;

int CResourceEnumerator::Enumerate(const wchar_t* query)
{
    m_filterType = L"";
    m_filterKind = L"";
    m_filterValue = L"";
    m_hasWanted = false;
    m_wantedIsName = false;
    m_wantedId = 0;
    m_stopped = false;
    if (query != nullptr && query[0] != 0) {
        if (!ParseResourceQuery(query, m_filterType, m_filterKind, m_filterValue))
            return kResultFail;
        if (wcscmp(m_filterKind, L"id") == 0) {
            uint64_t id = 0;
            if (!ParseDecimal(m_filterValue, id) || id >= 65536)
                return kResultFail;
            m_wantedId = static_cast<UINT>(id);
            m_hasWanted = true;
        } else if (wcscmp(m_filterKind, L"name") == 0 && !m_filterValue.IsEmpty()) {
            m_hasWanted = true;
            m_wantedIsName = true;
        }
    }
    if (!m_module)
        return kResultFail;

    struct Walk
    {
        LPCWSTR type;
        const wchar_t* queryType;
        const wchar_t* extension;
    };
    CString named = m_filterType.IsEmpty() ? CString(kNamedTypeDefault) : m_filterType;
    CString namedExtension = L"png";
    if (wcscmp(m_filterKind, L"type") == 0 && !m_filterValue.IsEmpty())
        namedExtension = m_filterValue;
    const Walk all[] = {{RT_BITMAP, L"bitmap", L"bmp"},
                        {RT_GROUP_ICON, L"icon", L"ico"},
                        {RT_GROUP_CURSOR, L"cursor", L"cur"},
                        {named, named, namedExtension}};
    bool filterIsSystemType = false;
    for (const Walk& walk : all)
        filterIsSystemType =
            filterIsSystemType || (IS_INTRESOURCE(walk.type) && wcscmp(m_filterType, walk.queryType) == 0);
    for (const Walk& walk : all) {
        const bool isNamed = !IS_INTRESOURCE(walk.type);
        // The named walk is the filter's own type; "bitmap", "icon" and
        // "cursor" name the system's types, never a string type of the name.
        if (!m_filterType.IsEmpty() &&
            (isNamed ? filterIsSystemType : wcscmp(m_filterType, walk.queryType) != 0))
            continue;
        if (isNamed && IsNumberedTypeText(named))
            continue;
        if (m_stopped)
            break;
        m_queryType = walk.queryType;
        m_extension = walk.extension;
        // A module without resources of the type answers false; that is an
        // empty listing, not a failure.
        ::EnumResourceNamesW(m_module.Get(), walk.type, OnResourceName, reinterpret_cast<LONG_PTR>(this));
    }
    return kResultOk;
}

void CResourceEnumerator::OnName(LPCWSTR, LPWSTR name)
{
    if (m_stopped || m_handler == nullptr || m_handler->IsCancelled()) {
        m_stopped = true;
        return;
    }
    const bool isId = IS_INTRESOURCE(name);
    if (m_hasWanted) {
        if (m_wantedIsName != !isId)
            return;
        if (isId ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) != m_wantedId : wcscmp(name, m_filterValue) != 0)
            return;
    }
    CString value;
    if (isId)
        value.Format(L"%u", static_cast<unsigned>(LOWORD(reinterpret_cast<ULONG_PTR>(name))));
    else
        value = name;
    CString display = value;
    display.AppendChar(L'.');
    display += m_extension;
    CString query = m_queryType;
    query += isId ? L"/id/" : L"/name/";
    query += display;
    m_handler->OnResource(query, display, m_extension);
}

bool CResourceEnumerator::CollectTypeNames(void (*add)(void* context, const wchar_t* name), void* context)
{
    if (!m_module || add == nullptr)
        return false;
    TypeCollector collector{add, context};
    ::EnumResourceTypesW(m_module.Get(), OnResourceType, reinterpret_cast<LONG_PTR>(&collector));
    return true;
}

int ReadResourceImage(const wchar_t* path, const wchar_t* type, const wchar_t* kind, const wchar_t* value,
                      Stream* stream)
{
    if (type == nullptr || kind == nullptr || value == nullptr || stream == nullptr)
        return kResultFail;
    CLibraryHandle module(LoadAsData(path));
    if (!module)
        return kResultFail;

    const bool byId = wcscmp(kind, L"id") == 0;
    uint64_t id = 0;
    if (byId && !ParseDecimal(value, id))
        return kResultFail;
    const bool isBitmap = wcscmp(type, L"bitmap") == 0;
    if (byId && id > 0xFFFF && !isBitmap)
        return kResultFail;
    LPCWSTR name = byId ? MAKEINTRESOURCEW(static_cast<WORD>(id % 65536)) : value;

    if (isBitmap)
        return WriteBitmap(module, name, stream);
    const bool isIcon = wcscmp(type, L"icon") == 0;
    if (isIcon || wcscmp(type, L"cursor") == 0) {
        if (!byId && wcscmp(kind, L"name") != 0)
            return kResultFail;
        return isIcon ? WriteGroupAsIconFile(module, RT_GROUP_ICON, RT_ICON, name, stream)
                      : WriteGroupAsIconFile(module, RT_GROUP_CURSOR, RT_CURSOR, name, stream);
    }
    if (type[0] == 0 || type[0] == L'#')
        return kResultFail;
    return WriteNamedResource(module, type, name, stream);
}
