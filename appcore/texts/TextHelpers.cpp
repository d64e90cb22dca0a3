#include "base/core/Platform.h"

#include "appcore/texts/TextHelpers.h"

#include "base/files/Path.h"
#include "base/system/FallbackText.h"
#include "base/system/FileVersionInfo.h"

#include <objbase.h>

#include <atomic>
#include <cwchar>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {1285, L"Cannot find encode provider"},
    {1286, L"Cannot find storage provider"},
    {1287, L"File system error"},
    {1288, L"Unknown"},
    {1294, L"Unknown"},
    {1734, L"Access Denied"},
    {1735, L"Cancelled"},
    {1804, L"Location:"},
    {1805, L"Size:"},
    {1807, L"Created:"},
    {1808, L"%d folder(s), %d file(s):"},
    {1809, L"%d folder(s) or more, %d file(s) or more:"},
    {1823, L"Width"},
    {1824, L"Height"},
    {1825, L"X Resolution"},
    {1826, L"Y Resolution"},
    {1827, L"Bit Depth"},
    {1828, L"Transparent"},
    {1829, L"Frame Count"},
    {1830, L"Equipment Make"},
    {1831, L"Camera Model"},
    {1832, L"Date Time"},
    {1833, L"Software"},
    {1834, L"Orientation"},
    {1835, L"Flash Used"},
    {1836, L"Focal Length"},
    {1837, L"CCD Width"},
    {1838, L"Exposure Time"},
    {1839, L"Brightness"},
    {1840, L"Lens Aperture"},
    {1841, L"Subject Distance"},
    {1842, L"ISO Speed"},
    {1843, L"Exposure Bias"},
    {1844, L"Light Source"},
    {1845, L"Exposure Program"},
    {1846, L"Metering Mode"},
    {1847, L"Compression Mode"},
    {1848, L"Comments"},
    {1849, L"Artist"},
    {1893, L"Status:"},
    {1894, L"Access failed. No right to access or data corrupted."},
    {1975, L"Skipped"},
    {2138, L"Name"},
    {2139, L"Description"},
    {2212, L"Display Name"},
    {2231, L"Not supported"},
    {2232, L"Not found"},
    {2234, L"Object creation failed"},
};

std::atomic<const CModule*> g_textModule{nullptr};

bool LoadAppText(UINT id, CString& text)
{
    return LoadTextWithFallback(g_textModule.load(), id, kEnglishTexts, text);
}

UINT ResultMessageId(int result)
{
    switch (result) {
    case -24:
    case -22:
        return 1734;
    case -23:
    case -18:
        return 2234;
    case -16:
    case -9:
        return 1287;
    case -15:
        return 1286;
    case -13:
        return 1285;
    case -7:
        return 2231;
    case -5:
        return 2232;
    case -4:
        return 1975;
    case -3:
        return 1735;
    default:
        return 1288;
    }
}

// Attribute ids 0 to 33; 0 where the attribute has no name.
constexpr UINT kAttributeNameIds[34] = {
    1823, 1824, 1825, 1826, 1827, 1828, 1829, 1830, 1831, 1832, 1833, 1834, 1835, 1836, 1837, 1838, 1839,
    1840, 1841, 1842, 1843, 1844, 1845, 1846, 1847, 1848, 1849, 0,    0,    0,    0,    2138, 2139, 2212,
};

constexpr UINT kResultLabelIds[8] = {1804, 1893, 1894, 1805, 1294, 1807, 1808, 1809};

} // namespace

void SetAppTextModule(const CModule* module)
{
    g_textModule.store(module);
}

const CModule* GetAppTextModule()
{
    return g_textModule.load();
}

CString GetResultMessage(int result)
{
    CString text;
    LoadAppText(ResultMessageId(result), text);
    return text;
}

bool LoadResultText(int code, CString& text)
{
    if (code < 0 || code >= static_cast<int>(sizeof(kResultLabelIds) / sizeof(kResultLabelIds[0])))
        return false;
    CString loaded;
    if (!LoadAppText(kResultLabelIds[code], loaded))
        return false;
    text = std::move(loaded);
    return true;
}

bool LoadAttributeName(int id, CString& name)
{
    if (id < 0 || id >= static_cast<int>(sizeof(kAttributeNameIds) / sizeof(kAttributeNameIds[0])) ||
        kAttributeNameIds[id] == 0)
        return false;
    CString loaded;
    if (!LoadAppText(kAttributeNameIds[id], loaded))
        return false;
    name = std::move(loaded);
    return true;
}

bool CreateGuidString(CString& text)
{
    GUID guid = {};
    // The answer of the request itself is not what decides: an all-zero GUID
    // is no GUID, whatever the system said.
    ::CoCreateGuid(&guid);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&guid);
    bool allZero = true;
    for (size_t i = 0; i < sizeof(guid); ++i)
        allZero = allZero && bytes[i] == 0;
    if (allZero)
        return false;
    text.Format(L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return true;
}

bool GetFileVersionString(const CString& path, CString& text)
{
    if (path.IsEmpty())
        return false;
    CFileVersionInfo info;
    if (!info.Load(path))
        return false;
    const VS_FIXEDFILEINFO& fixed = info.GetFixedFileInfo();
    text.Format(L"%u.%u.%u.%u", static_cast<unsigned>(HIWORD(fixed.dwFileVersionMS)),
                static_cast<unsigned>(LOWORD(fixed.dwFileVersionMS)),
                static_cast<unsigned>(HIWORD(fixed.dwFileVersionLS)),
                static_cast<unsigned>(LOWORD(fixed.dwFileVersionLS)));
    return true;
}

bool GetServiceVersionString(const CString& libraryPath, CString& text)
{
    if (!libraryPath.IsEmpty())
        return GetFileVersionString(libraryPath, text);
    CString program;
    return GetAppFilePath(program) && GetFileVersionString(program, text);
}

bool SplitQuotedPaths(const CString& text, CStringArray& names)
{
    names.RemoveAll();
    const wchar_t* start = text.GetText();
    if (wcschr(start, L'"') == nullptr) {
        names.Add(text);
        return true;
    }
    const wchar_t* cursor = start;
    for (;;) {
        const wchar_t* open = wcschr(cursor, L'"');
        if (open == nullptr)
            break;
        const wchar_t* close = wcschr(open + 1, L'"');
        if (close == nullptr)
            break;
        if (close > open + 1) {
            CString name;
            name.Append(open + 1, static_cast<size_t>(close - open - 1));
            names.Add(name);
        }
        cursor = close + 1;
    }
    return true;
}
