#include "base/core/Platform.h"

#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/ByteOrder.h"
#include "base/system/CommandLine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using Bytes = std::vector<uint8_t>;

// A command line parsed from its arguments (the program path is added).
class CSwitches : public CCommandLine
{
public:
    CSwitches(std::initializer_list<const wchar_t*> arguments)
    {
        m_texts.emplace_back(L"Pixavon.exe");
        for (const wchar_t* argument : arguments)
            m_texts.emplace_back(argument);
        std::vector<wchar_t*> vector;
        for (std::wstring& text : m_texts)
            vector.push_back(text.data());
        Parse(int(vector.size()), vector.data());
    }

private:
    std::vector<std::wstring> m_texts;
};

// Writes a package: a stand-in program, one picture and the block.
CString WritePackage(CTempFolder& folder, const Bytes& block)
{
    const CString program = folder / L"program.exe";
    const CString picture = folder / L"one.jpg";
    const CString package = folder / L"package.exe";
    EXPECT_TRUE(CTempFolder::WriteBytes(program, CTempFolder::Bytes("MZ stand-in program")));
    EXPECT_TRUE(CTempFolder::WriteBytes(picture, CTempFolder::Bytes("picture bytes")));
    CSelfExtractor writer;
    EXPECT_EQ(writer.Create(program, package), 0);
    EXPECT_EQ(writer.BeginWrite(), 0);
    EXPECT_EQ(writer.AddFile(picture), 0);
    EXPECT_EQ(writer.FinishWrite(), 0);
    EXPECT_EQ(writer.WriteStartupBlock(block.data(), uint32_t(block.size())), 0);
    EXPECT_EQ(writer.WriteTrailer(), 0);
    return package;
}

Bytes BlockOf(const CCreatePackageOption& option)
{
    CStartupBuilder builder;
    EXPECT_EQ(builder.BuildPackageBlock(option), 1);
    uint32_t size = 0;
    const uint8_t* block = builder.GetBlock(&size);
    return Bytes(block, block + size);
}

// A package option with every field away from its default.
CCreatePackageOption FullOption()
{
    CCreatePackageOption option;
    option.SetTitle(L"Holiday \x00e9t\x00e9");
    option.SetUsesListFile(1);
    COutputControlSetting& control = option.GetOutputControl();
    control.SetAllowSave(0);
    control.SetAllowPrint(1);
    control.SetAllowCopy(0);
    control.SetAllowSetWallpaper(0);
    CStartupStyle& style = option.GetStyle();
    style.SetImageCount(12);
    style.SetViewMode(1);
    style.SetScrollMode(0);
    style.SetAutoDirection(-1);
    style.SetAutoSpeedLevel(9);
    style.SetAutoSlideInterval(4500);
    style.SetStyleBits(0x12C0E | 0x10);
    style.SetWindowSizeMode(2);
    style.SetWindowSize(800, 600);
    style.SetLoopPlay(0);
    style.SetZoomModeAll(1);
    style.SetScaleAll(1.25f);
    style.SetFitModeAll(3);
    style.SetScaleAlgorithm(2);
    style.SetRandomTransitions(1);
    style.SetTransitionIndex(4);
    style.SetWindowColor(CContrastColor(0x102030));
    style.SetScreenColor(CContrastColor(0x405060));
    style.SetLeftButtonAction(2);
    style.SetForceMButtonFullscreen(1);
    style.SetForceWheelSwitch(2);
    style.SetResetViewPos(0);
    style.SetShowCheckBoard(1);
    style.SetZoomLock(1);
    style.SetImageScrollLineLevel(3);
    style.SetThumbnailScrollLineLevel(8);
    style.SetMinimumScrollSpan(333);
    style.SetTransitionThemeName(L"Calm");
    style.SetTransitionThemeText(L"fade,500;wipe,250");
    return option;
}

// A plain window that a screen saver preview could be shown in.
class CParentWindow
{
public:
    CParentWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"preview", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr))
    {}
    ~CParentWindow()
    {
        if (m_window)
            ::DestroyWindow(m_window);
    }
    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

} // namespace

TEST(StartupBuilder, AnOrdinaryProgramIsRunModeZeroWithTheDefaultStyle)
{
    CTempFolder folder;
    const CString program = folder / L"plain.exe";
    ASSERT_TRUE(CTempFolder::WriteBytes(program, CTempFolder::Bytes("MZ not a package at all, long enough")));
    for (bool wallpaper : {false, true}) {
        CSwitches switches = wallpaper ? CSwitches{L"-w"} : CSwitches{};
        CStartupBuilder builder;
        builder.SetExecutablePath(program);
        CStartupOption option;
        ASSERT_EQ(builder.Build(switches, option), 1);
        EXPECT_EQ(option.GetRunMode(), CStartupOption::kNormalProgram);
        EXPECT_EQ(option.IsWallpaperOnly(), wallpaper);
        EXPECT_EQ(option.GetStyle().GetStyleBits(), 0x12C0Eu);
        EXPECT_EQ(option.GetOutputControl().GetAllowSave(), 1);
    }
}

TEST(StartupBuilder, StyleSwitchesAddTheirBitsInPrecedence)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> arguments;
        uint32_t added;
    };
    const Case cases[] = {
        {{L"/f"}, 0x1},
        {{L"/F", L"/X"}, 0x1 | 0x20},
        {{L"/x"}, 0},
        {{L"/n", L"/i", L"/r"}, 0x20000},
        {{L"/i", L"/r"}, 0x4000},
        {{L"/r"}, 0x8000},
        {{L"/f", L"/n"}, 0x1},
        {{L"/m", L"/c"}, 0x40},
        {{L"/c"}, 0x80},
        {{L"/a", L"/z"}, 0x10 | 0x40000},
        {{L"picture.jpg", L"/g"}, 0},
    };
    for (const Case& c : cases) {
        CSwitches switches(c.arguments);
        CStartupStyle style;
        style.SetStyleBits(0x2);
        CStartupBuilder::ApplyStyleSwitches(switches, style);
        EXPECT_EQ(style.GetStyleBits(), 0x2u | c.added) << *c.arguments.begin();
    }
}

TEST(StartupBuilder, OpenItemsArePlainArgumentsThenValuesOfO)
{
    CSwitches switches{L"first.jpg", L"second.png", L"/o", L"B", L"/h", L"/g", L"after-g"};
    CStringArray items;
    EXPECT_TRUE(CStartupBuilder::CollectOpenItems(switches, items));
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[0], L"first.jpg");
    EXPECT_EQ(items[1], L"second.png");
    EXPECT_EQ(items[2], L"B");

    CStringArray none;
    EXPECT_FALSE(CStartupBuilder::CollectOpenItems(CSwitches{L"/g", L"file-as-value"}, none));
}

TEST(StartupBuilder, BlockLayoutOfAnEmptyPackage)
{
    CCreatePackageOption option;
    const Bytes block = BlockOf(option);
    ASSERT_EQ(block.size(), 162u);
    EXPECT_EQ(Le32(&block[0]), 162u);
    EXPECT_EQ(Le32(&block[4]), 2u);
    EXPECT_EQ(Le32(&block[8]), 0u);
    EXPECT_EQ(Le32(&block[52]), 0x12C0Eu);
    EXPECT_EQ(Le32(&block[140]), 156u);
    EXPECT_EQ(Le32(&block[144]), 158u);
    EXPECT_EQ(Le32(&block[148]), 160u);
    EXPECT_EQ(static_cast<int32_t>(Le32(&block[92])), -1);

    option.SetTitle(L"abc");
    option.GetStyle().SetTransitionThemeName(L"de");
    option.GetStyle().SetTransitionThemeText(L"f");
    const Bytes longer = BlockOf(option);
    ASSERT_EQ(longer.size(), 162u + 2 * 6);
    EXPECT_EQ(Le32(&longer[144]), 158u + 6);
    EXPECT_EQ(Le32(&longer[148]), 160u + 6 + 4);
}

TEST(StartupBuilder, AllocateBlockRefusesSizesOutsideTheAcceptedRange)
{
    CStartupBuilder builder;
    EXPECT_EQ(builder.AllocateBlock(155), 0);
    EXPECT_EQ(builder.AllocateBlock(CStartupBuilder::kMaxBlockSize + 1), 0);
    ASSERT_EQ(builder.AllocateBlock(156), 1);
    uint32_t size = 0;
    const uint8_t* block = builder.GetBlock(&size);
    ASSERT_EQ(size, 156u);
    EXPECT_EQ(Le32(block), 156u);
    EXPECT_TRUE(std::all_of(block + 4, block + 156, [](uint8_t b) { return b == 0; }));
}

TEST(StartupBuilder, AnImagePackageReadsBackEveryField)
{
    CTempFolder folder;
    const CCreatePackageOption written = FullOption();
    const CString package = WritePackage(folder, BlockOf(written));

    CStartupBuilder builder;
    builder.SetExecutablePath(package);
    CStartupOption option;
    ASSERT_EQ(builder.Build(CSwitches{L"/a"}, option), 1);
    EXPECT_EQ(option.GetRunMode(), CStartupOption::kImagePackage);
    EXPECT_EQ(option.GetPackageTitle(), written.GetTitle());
    EXPECT_EQ(option.GetUsesListFile(), 1);
    const COutputControlSetting& control = option.GetOutputControl();
    EXPECT_EQ(control.GetAllowSave(), 0);
    EXPECT_EQ(control.GetAllowPrint(), 1);
    EXPECT_EQ(control.GetAllowCopy(), 0);
    EXPECT_EQ(control.GetAllowSetWallpaper(), 0);

    const CStartupStyle& style = option.GetStyle();
    const CStartupStyle& expected = written.GetStyle();
    EXPECT_EQ(style.GetStyleBits(), expected.GetStyleBits() | 0x10);
    EXPECT_EQ(style.GetImageCount(), 12);
    EXPECT_EQ(style.GetViewMode(), 1);
    EXPECT_EQ(style.GetScrollMode(), 0);
    EXPECT_EQ(style.GetAutoDirection(), -1);
    EXPECT_EQ(style.GetAutoSpeedLevel(), 9);
    EXPECT_EQ(style.GetAutoSlideInterval(), 4500);
    EXPECT_EQ(style.GetWindowSizeMode(), 2);
    EXPECT_EQ(style.GetWindowWidth(), 800);
    EXPECT_EQ(style.GetWindowHeight(), 600);
    EXPECT_EQ(style.GetLoopPlay(), 0);
    EXPECT_EQ(style.GetZoomModeAll(), 1);
    EXPECT_FLOAT_EQ(style.GetScaleAll(), 1.25f);
    EXPECT_EQ(style.GetFitModeAll(), 3);
    EXPECT_EQ(style.GetScaleAlgorithm(), 2);
    EXPECT_EQ(style.GetRandomTransitions(), 1);
    EXPECT_EQ(style.GetTransitionIndex(), 4);
    EXPECT_EQ(style.GetWindowColor().GetColor(), 0x102030u);
    EXPECT_EQ(style.GetScreenColor().GetColor(), 0x405060u);
    EXPECT_EQ(style.GetLeftButtonAction(), 2);
    EXPECT_EQ(style.GetForceMButtonFullscreen(), 1);
    EXPECT_EQ(style.GetForceWheelSwitch(), 2);
    EXPECT_EQ(style.GetResetViewPos(), 0);
    EXPECT_EQ(style.GetShowCheckBoard(), 1);
    EXPECT_EQ(style.GetZoomLock(), 1);
    EXPECT_EQ(style.GetImageScrollLineLevel(), 3);
    EXPECT_EQ(style.GetThumbnailScrollLineLevel(), 8);
    EXPECT_EQ(style.GetMinimumScrollSpan(), 333);
    EXPECT_EQ(style.GetTransitionThemeName(), L"Calm");
    EXPECT_EQ(style.GetTransitionThemeText(), L"fade,500;wipe,250");
}

TEST(StartupBuilder, AScreenSaverPreviewsOnlyInsideALiveWindow)
{
    CTempFolder folder;
    CCreatePackageOption saver;
    saver.SetScreenSaver(1);
    const CString package = WritePackage(folder, BlockOf(saver));

    CParentWindow parent;
    ASSERT_NE(parent.Get(), nullptr);
    wchar_t live[32];
    swprintf(live, 32, L"%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(parent.Get())));

    struct Case
    {
        std::initializer_list<const wchar_t*> arguments;
        bool preview;
        bool configure;
    };
    const Case cases[] = {
        {{L"/p", live}, true, false},
        {{L"/p", L"0"}, false, true},
        {{L"/p", L"0", L"/s"}, false, false},
        {{L"/p", L"123456789012"}, false, true},
        {{L"/p", L"12abc"}, false, true},
        {{L"/s"}, false, false},
        {{L"/c"}, false, true},
        {{}, false, true},
    };
    for (const Case& c : cases) {
        CStartupBuilder builder;
        builder.SetExecutablePath(package);
        CStartupOption option;
        ASSERT_EQ(builder.Build(CSwitches(c.arguments), option), 1);
        EXPECT_EQ(option.GetRunMode(), CStartupOption::kScreenSaver);
        EXPECT_EQ(option.IsPreview(), c.preview) << (c.arguments.size() ? *c.arguments.begin() : L"");
        EXPECT_EQ(option.IsConfigure(), c.configure) << (c.arguments.size() ? *c.arguments.begin() : L"");
        EXPECT_EQ(option.GetParentWindow(), c.preview ? parent.Get() : nullptr);
    }
}

TEST(StartupBuilder, ABlockThatLiesAboutItselfEndsTheStart)
{
    const Bytes good = BlockOf(FullOption());
    auto with = [&](uint32_t at, uint32_t value) {
        Bytes block = good;
        PutLe32(&block[at], value);
        return block;
    };
    Bytes unterminated = good;
    unterminated.resize(unterminated.size() - 2);
    PutLe32(&unterminated[0], uint32_t(unterminated.size()));
    Bytes shortBlock(100, 0);
    PutLe32(&shortBlock[0], 100);

    struct Case
    {
        const char* name;
        Bytes block;
    };
    const Case cases[] = {
        {"short block", shortBlock},
        {"odd title offset", with(140, 157)},
        {"title inside the fixed part", with(140, 100)},
        {"theme name beyond the block", with(144, uint32_t(good.size()) + 2)},
        {"theme text offset huge", with(148, 0xFFFFFFF0u)},
        {"last text without terminator", unterminated},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        const CString package = WritePackage(folder, c.block);
        CStartupBuilder builder;
        builder.SetExecutablePath(package);
        CStartupOption option;
        EXPECT_EQ(builder.Build(CSwitches{}, option), 0) << c.name;
    }
}

TEST(StartupBuilder, AnOversizedBlockIsRefusedBeforeItIsRead)
{
    CTempFolder folder;
    Bytes block(CStartupBuilder::kMaxBlockSize + 2, 0);
    PutLe32(&block[0], uint32_t(block.size()));
    const CString package = WritePackage(folder, block);
    CStartupBuilder builder;
    builder.SetExecutablePath(package);
    CStartupOption option;
    EXPECT_EQ(builder.Build(CSwitches{}, option), 0);
    uint32_t size = 1;
    EXPECT_EQ(builder.GetBlock(&size), nullptr);
    EXPECT_EQ(size, 0u);
}
