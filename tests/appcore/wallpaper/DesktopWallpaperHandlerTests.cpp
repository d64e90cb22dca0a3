// The replaceable change of the desktop's picture: with a handler installed
// every road that sets a wallpaper hands it the path and style it would
// apply, answers what the handler answers, and leaves the desktop of the
// machine running the tests alone.
#include "base/core/Platform.h"

#include "appcore/wallpaper/DesktopWallpaper.h"
#include "base/system/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CWallpaperCall
{
    std::wstring path;
    int style;
};

// Records every change for its life; answer is what the callers are told.
class CWallpaperRecorder
{
public:
    std::vector<CWallpaperCall> calls;
    bool answer = true;

    CWallpaperRecorder() : m_outer(s_current)
    {
        s_current = this;
        m_previous = SetDesktopWallpaperHandler(&Record);
    }
    ~CWallpaperRecorder()
    {
        SetDesktopWallpaperHandler(m_previous);
        s_current = m_outer;
    }
    CWallpaperRecorder(const CWallpaperRecorder&) = delete;
    CWallpaperRecorder& operator=(const CWallpaperRecorder&) = delete;

private:
    static bool Record(const CString& path, int style)
    {
        s_current->calls.push_back({path.GetText(), style});
        return s_current->answer;
    }
    static inline CWallpaperRecorder* s_current = nullptr;
    CWallpaperRecorder* m_outer;
    DesktopWallpaperHandler m_previous = nullptr;
};

std::wstring DesktopWallpaperValue()
{
    CRegistry key(HKEY_CURRENT_USER, L"Control Panel\\Desktop", KEY_READ, false);
    CString value;
    if (!key.IsOpen() || !key.QueryString(L"Wallpaper", value))
        return L"<none>";
    return value.GetText();
}

TEST(DesktopWallpaperHandler, EveryRoadHandsThePathAndStyleToTheHandlerInstead)
{
    const std::wstring before = DesktopWallpaperValue();
    CWallpaperRecorder recorder;
    const struct
    {
        int tile;
        int styleValue;
        int style;
    } pairs[] = {
        {1, 0, kWallpaperTiled},    {1, 2, kWallpaperTiled},    {0, 2, kWallpaperStretched},
        {0, 0, kWallpaperCentered}, {0, 6, kWallpaperCentered}, {0, 10, kWallpaperCentered},
    };
    for (const auto& pair : pairs)
        EXPECT_TRUE(SetDesktopWallpaper(CString(L"C:\\pictures\\a.bmp"), pair.tile, pair.styleValue));
    EXPECT_TRUE(ApplyDesktopWallpaper(CString(L"C:\\pictures\\b.bmp"), kWallpaperStretched));
    ASSERT_EQ(recorder.calls.size(), std::size(pairs) + 1);
    for (size_t i = 0; i < std::size(pairs); ++i) {
        EXPECT_EQ(recorder.calls[i].path, L"C:\\pictures\\a.bmp") << i;
        EXPECT_EQ(recorder.calls[i].style, pairs[i].style) << i;
    }
    EXPECT_EQ(recorder.calls.back().path, L"C:\\pictures\\b.bmp");
    EXPECT_EQ(recorder.calls.back().style, kWallpaperStretched);
    // A refusal reaches the caller as the system's own would.
    recorder.answer = false;
    EXPECT_FALSE(SetDesktopWallpaper(CString(L"C:\\pictures\\c.bmp"), 0, 0));
    EXPECT_EQ(DesktopWallpaperValue(), before);
}

TEST(DesktopWallpaperHandler, TheHandlerReplacedIsHandedBack)
{
    DesktopWallpaperHandler original = SetDesktopWallpaperHandler(nullptr);
    {
        CWallpaperRecorder outer;
        {
            CWallpaperRecorder inner;
            SetDesktopWallpaper(CString(L"C:\\x.bmp"), 0, 0);
            EXPECT_EQ(inner.calls.size(), 1u);
        }
        SetDesktopWallpaper(CString(L"C:\\y.bmp"), 0, 0);
        ASSERT_EQ(outer.calls.size(), 1u);
        EXPECT_EQ(outer.calls[0].path, L"C:\\y.bmp");
    }
    EXPECT_EQ(SetDesktopWallpaperHandler(original), nullptr);
}

} // namespace
