// The run-time bound system libraries: the fixed failure values of tables
// forced missing, the real entry points drawing on memory DCs, where the
// libraries come from, and the GDI object table.
#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "base/text/String.h"
#include "support/TestCanvas.h"
#include "window/platform/DwmAPI.h"
#include "window/platform/GdiObjectTable.h"
#include "window/platform/LayeredWindowAPI.h"
#include "window/platform/MsImageAPI.h"
#include "window/platform/ThemeAPI.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace {

// Whether the process's module of that name was loaded from the system folder.
bool LoadedFromSystemFolder(const wchar_t* name)
{
    HMODULE module = GetModuleHandleW(name);
    if (module == nullptr)
        return false;
    wchar_t path[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && _wcsnicmp(path, folder, length) == 0 && path[length] == L'\\';
}

TEST(ThemeAPI, MissingEntryPointsAnswerTheirFailureValues)
{
    const CThemeAPI missing(CThemeAPI::Table{});
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.OpenThemeData(nullptr, L"BUTTON"), nullptr);
    EXPECT_EQ(missing.CloseThemeData(nullptr), E_FAIL);
    test::Canvas canvas(10, 10, 32, 0x123456);
    const RECT rect{0, 0, 10, 10};
    EXPECT_EQ(missing.DrawThemeBackground(nullptr, canvas.Dc(), 1, 1, &rect, nullptr), E_FAIL);
    EXPECT_EQ(missing.DrawThemeText(nullptr, canvas.Dc(), 1, 1, CString(L"x"), 0, 0, &rect), E_FAIL);
    RECT content{};
    EXPECT_EQ(missing.GetThemeBackgroundContentRect(nullptr, canvas.Dc(), 1, 1, &rect, &content), E_FAIL);
    COLORREF color = 0;
    EXPECT_EQ(missing.GetThemeColor(nullptr, 1, 1, 0, &color), E_FAIL);
    EXPECT_FALSE(missing.IsThemeActive());
    EXPECT_FALSE(missing.IsAppThemed());
    EXPECT_FALSE(missing.IsThemeBackgroundPartiallyTransparent(nullptr, 1, 1));
    EXPECT_EQ(missing.DrawThemeParentBackground(nullptr, canvas.Dc(), &rect), E_FAIL);
    for (uint32_t pixel : canvas.Pixels())
        ASSERT_EQ(pixel, 0x123456u);
}

TEST(ThemeAPI, TheTextReachesTheEntryPointWithItsLength)
{
    static int s_length = -2;
    static wchar_t s_first = 0;
    CThemeAPI::Table table{};
    table.drawThemeText = [](HTHEME, HDC, int, int, LPCWSTR text, int length, DWORD, DWORD,
                             const RECT*) -> HRESULT {
        s_length = length;
        s_first = text[0];
        return S_OK;
    };
    const CThemeAPI api(table);
    EXPECT_EQ(api.DrawThemeText(nullptr, nullptr, 0, 0, CString(L"abc"), 0, 0, nullptr), S_OK);
    EXPECT_EQ(s_length, 3);
    EXPECT_EQ(s_first, L'a');
}

TEST(PlatformLibraries, AreLoadedFromTheSystemFolder)
{
    const CThemeAPI theme;
    ASSERT_TRUE(theme.IsLoaded());
    EXPECT_TRUE(LoadedFromSystemFolder(L"uxtheme.dll"));
    EXPECT_NE(theme.GetTable().isAppThemed, nullptr);
    ASSERT_TRUE(GetMsImageAPI().IsLoaded());
    EXPECT_TRUE(LoadedFromSystemFolder(L"msimg32.dll"));
    ASSERT_TRUE(GetDwmAPI().IsLoaded());
    EXPECT_TRUE(LoadedFromSystemFolder(L"dwmapi.dll"));
}

TEST(MsImageAPI, MissingEntryPointsDrawNothing)
{
    const CMsImageAPI missing(CMsImageAPI::Table{});
    test::Canvas target(4, 4, 32, 0x111111), source(4, 4, 32, 0xEEEEEE);
    TRIVERTEX vertices[2] = {{0, 0, 0xFF00, 0, 0, 0}, {4, 4, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT mesh{0, 1};
    EXPECT_FALSE(missing.GradientFill(target.Dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
    EXPECT_FALSE(missing.AlphaBlend(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 4, 4,
                                    BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
    EXPECT_FALSE(missing.TransparentBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 4, 4, 0));
    for (uint32_t pixel : target.Pixels())
        ASSERT_EQ(pixel, 0x111111u);
}

TEST(MsImageAPI, TheSystemsEntryPointsDrawExactly)
{
    const CMsImageAPI& api = GetMsImageAPI();
    test::Canvas target(4, 4, 32, 0x111111), source(4, 4, 32, 0xEEEEEE);
    // A gradient between two equal colours is a plain fill.
    TRIVERTEX vertices[2] = {{1, 1, 0xFF00, 0x8000, 0x0000, 0}, {3, 3, 0xFF00, 0x8000, 0x0000, 0}};
    GRADIENT_RECT mesh{0, 1};
    ASSERT_TRUE(api.GradientFill(target.Dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(target.At(1, 1), 0xFF8000u);
    EXPECT_EQ(target.At(2, 2), 0xFF8000u);
    EXPECT_EQ(target.At(3, 3), 0x111111u);
    // Constant opacity 255 without source alpha copies.
    ASSERT_TRUE(api.AlphaBlend(target.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2,
                               BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
    EXPECT_EQ(target.At(0, 0), 0xEEEEEEu);
    EXPECT_EQ(target.At(1, 1), 0xEEEEEEu);
    EXPECT_EQ(target.At(2, 2), 0xFF8000u);
}

int g_dwmCalls = 0;
DWORD g_dwmAttribute = 0;
BOOL g_dwmValue = -1;

HRESULT WINAPI RecordDwm(HWND, DWORD attribute, const void* value, DWORD size)
{
    ++g_dwmCalls;
    g_dwmAttribute = attribute;
    if (size == sizeof(BOOL))
        g_dwmValue = *static_cast<const BOOL*>(value);
    return S_OK;
}

TEST(DwmAPI, MissingAnswersFailAndAPresentOneIsCalled)
{
    const CDwmAPI missing(CDwmAPI::Table{});
    const BOOL on = TRUE;
    EXPECT_EQ(missing.SetWindowAttribute(nullptr, 13, &on, sizeof(on)), E_FAIL);
    const CDwmAPI recording(CDwmAPI::Table{&RecordDwm});
    g_dwmCalls = 0;
    EXPECT_EQ(recording.SetWindowAttribute(nullptr, 13, &on, sizeof(on)), S_OK);
    EXPECT_EQ(g_dwmCalls, 1);
    EXPECT_EQ(g_dwmAttribute, 13u);
}

// Whether GDI still knows the object.
bool Alive(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}

HGDIOBJ NewBrush(int shade)
{
    return CreateSolidBrush(RGB(shade, shade, shade));
}

TEST(GdiObjectTable, RemovingRenumbersTheKeysAbove)
{
    CGdiObjectTable table;
    HGDIOBJ a = NewBrush(1), b = NewBrush(2), c = NewBrush(3);
    EXPECT_EQ(table.Add(10, a), 0);
    EXPECT_EQ(table.Add(20, b), 1);
    EXPECT_EQ(table.Add(30, c), 2);
    table.Remove(10);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(table.IndexOf(10), -1);
    EXPECT_EQ(table.Get(10), nullptr);
    EXPECT_EQ(table.IndexOf(20), 0);
    EXPECT_EQ(table.IndexOf(30), 1);
    EXPECT_EQ(table.Get(20), b);
    EXPECT_EQ(table.Get(30), c);
    table.Remove(99);
    EXPECT_EQ(table.GetCount(), 2);
}

TEST(GdiObjectTable, EachObjectIsDeletedExactlyOnce)
{
    HGDIOBJ first = NewBrush(1), second = NewBrush(2), unnamed = NewBrush(3), last = NewBrush(4);
    {
        CGdiObjectTable table;
        table.Add(1, first);
        table.Set(1, second);
        EXPECT_FALSE(Alive(first)) << "the replaced object goes";
        EXPECT_TRUE(Alive(second));
        table.Set(1, second);
        EXPECT_TRUE(Alive(second)) << "setting the same object again keeps it";
        EXPECT_EQ(table.Add(1, unnamed), 1) << "a key already mapped keeps its object";
        EXPECT_EQ(table.Get(1), second);
        table.Set(2, last);
        EXPECT_EQ(table.IndexOf(2), 2);
        table.Remove(1);
        EXPECT_EQ(table.IndexOf(2), 1);
        EXPECT_EQ(table.Get(2), last);
        EXPECT_TRUE(Alive(unnamed));
    }
    EXPECT_FALSE(Alive(second));
    EXPECT_FALSE(Alive(unnamed));
    EXPECT_FALSE(Alive(last));
}

TEST(LayeredWindowAPI, AlphaFromAPercentage)
{
    struct Case
    {
        int percent;
        int alpha;
    } cases[] = {{0, 0}, {1, 2}, {50, 127}, {99, 252}, {100, 255}, {250, 255}, {-1, 255}, {INT_MIN, 255}};
    static BYTE s_alpha = 0;
    static DWORD s_flags = 0;
    const CLayeredWindowAPI recording([](HWND, COLORREF, BYTE alpha, DWORD flags) -> BOOL {
        s_alpha = alpha;
        s_flags = flags;
        return TRUE;
    });
    for (const Case& c : cases) {
        EXPECT_EQ(CLayeredWindowAPI::AlphaFromPercent(c.percent), c.alpha) << c.percent;
        EXPECT_TRUE(recording.SetAlphaPercent(nullptr, c.percent));
        EXPECT_EQ(s_alpha, c.alpha);
        EXPECT_EQ(s_flags, static_cast<DWORD>(LWA_ALPHA));
    }
    const CLayeredWindowAPI missing(nullptr);
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_FALSE(missing.SetAlphaPercent(nullptr, 50));
}

TEST(LayeredWindowAPI, TakesUser32AsLoadedAndLeavesItLoaded)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ASSERT_NE(user32, nullptr);
    {
        CLayeredWindowAPI api;
        EXPECT_EQ(api.GetModule(), user32);
        EXPECT_TRUE(api.IsAvailable());
        api.Unload();
        EXPECT_EQ(api.GetModule(), nullptr);
        EXPECT_TRUE(api.IsAvailable()) << "the entry point found stays";
    }
    EXPECT_EQ(GetModuleHandleW(L"user32.dll"), user32);
}

} // namespace
