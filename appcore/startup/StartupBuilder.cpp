#include "base/core/Platform.h"

#include "appcore/startup/StartupBuilder.h"

#include "base/archive/SelfExtractor.h"
#include "base/core/ByteOrder.h"
#include "base/core/Result.h"
#include "base/system/CommandLine.h"

#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

// Offsets of the fixed part of the start-up block.
enum : uint32_t
{
    kSizeAt = 0,
    kVersionAt = 4,
    kScreenSaverAt = 8,
    kImageCountAt = 12,
    kAllowSaveAt = 16,
    kAllowPrintAt = 20,
    kAllowCopyAt = 24,
    kAllowWallpaperAt = 28,
    kViewModeAt = 32,
    kScrollModeAt = 36,
    kAutoDirectionAt = 40,
    kAutoSpeedLevelAt = 44,
    kAutoSlideIntervalAt = 48,
    kStyleAt = 52,
    kWindowSizeModeAt = 56,
    kWindowWidthAt = 60,
    kWindowHeightAt = 64,
    kLoopPlayAt = 68,
    kZoomModeAllAt = 72,
    kScaleAllAt = 76,
    kFitModeAllAt = 80,
    kScaleAlgorithmAt = 84,
    kRandomTransitionsAt = 88,
    kTransitionIndexAt = 92,
    kUsesListFileAt = 96,
    kWindowColorAt = 100,
    kScreenColorAt = 104,
    kLeftButtonActionAt = 108,
    kForceMButtonFullscreenAt = 112,
    kForceWheelSwitchAt = 116,
    kResetViewPosAt = 120,
    kShowCheckBoardAt = 124,
    kZoomLockAt = 128,
    kImageScrollLineLevelAt = 132,
    kThumbnailScrollLineLevelAt = 136,
    kTitleOffsetAt = 140,
    kThemeNameOffsetAt = 144,
    kThemeTextOffsetAt = 148,
    kMinimumScrollSpanAt = 152,
};

int32_t GetInt(const uint8_t* block, uint32_t at)
{
    return static_cast<int32_t>(Le32(block + at));
}

void PutInt(uint8_t* block, uint32_t at, int32_t value)
{
    PutLe32(block + at, static_cast<uint32_t>(value));
}

// A window handle given in decimal on the command line; null for anything
// that is not a whole decimal number.
HWND ParseWindowHandle(const CString& text)
{
    const wchar_t* p = text;
    if (*p == 0)
        return nullptr;
    uint64_t value = 0;
    for (; *p; ++p) {
        if (*p < L'0' || *p > L'9' || value > (UINT64_MAX - 9) / 10)
            return nullptr;
        value = value * 10 + uint64_t(*p - L'0');
    }
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

} // namespace

int CStartupBuilder::Build(const CCommandLine& switches, CStartupOption& option)
{
    CString path = m_executablePath;
    if (path.IsEmpty()) {
        wchar_t own[MAX_PATH * 4];
        DWORD length = ::GetModuleFileNameW(nullptr, own, DWORD(std::size(own)));
        if (length == 0 || length >= std::size(own))
            return 0;
        path = own;
    }

    int read = ReadBlockFromPackage(path);
    if (read == kResultNotSupported) {
        option.SetRunMode(CStartupOption::kNormalProgram);
        option.SetWallpaperOnly(switches.HasSwitch(L"-w") ? 1 : 0);
    } else if (read != kResultOk || !ReadPackageBlock(switches, option)) {
        return 0;
    }

    ApplyStyleSwitches(switches, option.GetStyle());
    return 1;
}

int CStartupBuilder::ReadBlockFromPackage(const wchar_t* path)
{
    CSelfExtractor package;
    int opened = package.OpenPackage(path);
    if (opened != kResultOk)
        return opened == kResultNotSupported ? kResultNotSupported : kResultFail;

    uint32_t size = 0;
    if (package.ReadStartupBlock(nullptr, &size) != kResultOk || !AllocateBlock(size))
        return kResultFail;
    uint32_t got = size;
    if (package.ReadStartupBlock(m_block.Get(), &got) != kResultOk || got != size)
        return kResultFail;
    return kResultOk;
}

void CStartupBuilder::ApplyStyleSwitches(const CCommandLine& switches, CStartupStyle& style)
{
    if (switches.HasSwitch(L"/f")) {
        style.SetStyle(CStartupStyle::kFullScreen, true);
        if (switches.HasSwitch(L"/x"))
            style.SetStyle(CStartupStyle::kExitOnLeaveFullScreen, true);
    } else if (switches.HasSwitch(L"/n")) {
        style.SetStyle(CStartupStyle::kOpenInImageScreen, true);
    } else if (switches.HasSwitch(L"/i")) {
        style.SetStyle(CStartupStyle::kImageScreen, true);
    } else if (switches.HasSwitch(L"/r")) {
        style.SetStyle(CStartupStyle::kBrowseScreen, true);
    }

    if (switches.HasSwitch(L"/m"))
        style.SetStyle(CStartupStyle::kModernFrameRequested, true);
    else if (switches.HasSwitch(L"/c"))
        style.SetStyle(CStartupStyle::kClassicFrameRequested, true);

    if (switches.HasSwitch(L"/a"))
        style.SetStyle(CStartupStyle::kSlideShow, true);
    if (switches.HasSwitch(L"/z"))
        style.SetStyle(CStartupStyle::kMinimized, true);
}

bool CStartupBuilder::CollectOpenItems(const CCommandLine& switches, CStringArray& items)
{
    for (const wchar_t* name : {L"", L"/o"}) {
        int count = switches.GetValueCount(name);
        for (int i = 0; i < count; ++i) {
            CString value;
            if (switches.GetValue(name, i, value))
                items.Add(value);
        }
    }
    return items.GetSize() > 0;
}

int CStartupBuilder::AllocateBlock(uint32_t size)
{
    if (size < kHeaderSize || size > kMaxBlockSize)
        return 0;
    if (!m_block.AllocateZeroed(size))
        return 0;
    PutLe32(m_block.Get() + kSizeAt, size);
    return 1;
}

const uint8_t* CStartupBuilder::GetBlock(uint32_t* size) const
{
    if (size)
        *size = static_cast<uint32_t>(m_block.GetSize());
    return m_block.Get();
}

bool CStartupBuilder::ReadText(uint32_t offsetField, CString& text) const
{
    const uint8_t* block = m_block.Get();
    size_t size = m_block.GetSize();
    uint32_t offset = Le32(block + offsetField);
    if (offset < kHeaderSize || offset % 2 != 0 || offset >= size)
        return false;
    // The text and its terminator must end inside the block.
    size_t characters = (size - offset) / 2;
    const uint8_t* start = block + offset;
    for (size_t i = 0; i < characters; ++i) {
        if (start[2 * i] == 0 && start[2 * i + 1] == 0) {
            text.Assign(nullptr);
            if (!text.Reserve(i))
                return false;
            for (size_t k = 0; k < i; ++k)
                text.AppendChar(static_cast<wchar_t>(start[2 * k] | (start[2 * k + 1] << 8)));
            return true;
        }
    }
    return false;
}

int CStartupBuilder::ReadPackageBlock(const CCommandLine& switches, CStartupOption& option) const
{
    if (m_block.GetSize() < kHeaderSize)
        return 0;
    const uint8_t* block = m_block.Get();

    CString title;
    CString themeName;
    CString themeText;
    if (!ReadText(kTitleOffsetAt, title) || !ReadText(kThemeNameOffsetAt, themeName) ||
        !ReadText(kThemeTextOffsetAt, themeText))
        return 0;

    int usesListFile = GetInt(block, kUsesListFileAt);
    if (Le32(block + kScreenSaverAt) != 0) {
        option.SetRunMode(CStartupOption::kScreenSaver);
        option.SetUsesListFile(usesListFile);
        option.SetPreview(0);
        option.SetParentWindow(nullptr);
        CString value;
        if (switches.GetValue(L"/p", 0, value)) {
            HWND parent = ParseWindowHandle(value);
            if (parent && ::IsWindow(parent)) {
                option.SetPreview(1);
                option.SetParentWindow(parent);
            }
        }
        if (!option.GetParentWindow() && !switches.HasSwitch(L"/s"))
            option.SetConfigure(1);
    } else {
        option.SetRunMode(CStartupOption::kImagePackage);
        option.SetUsesListFile(usesListFile);
        COutputControlSetting& control = option.GetOutputControl();
        control.SetAllowSave(GetInt(block, kAllowSaveAt));
        control.SetAllowPrint(GetInt(block, kAllowPrintAt));
        control.SetAllowCopy(GetInt(block, kAllowCopyAt));
        control.SetAllowSetWallpaper(GetInt(block, kAllowWallpaperAt));
    }

    option.SetPackageTitle(title);
    CStartupStyle& style = option.GetStyle();
    style.SetImageCount(GetInt(block, kImageCountAt));
    style.SetViewMode(GetInt(block, kViewModeAt));
    style.SetScrollMode(GetInt(block, kScrollModeAt));
    style.SetAutoDirection(GetInt(block, kAutoDirectionAt));
    style.SetAutoSpeedLevel(GetInt(block, kAutoSpeedLevelAt));
    style.SetAutoSlideInterval(GetInt(block, kAutoSlideIntervalAt));
    style.SetStyleBits(Le32(block + kStyleAt));
    style.SetWindowSizeMode(GetInt(block, kWindowSizeModeAt));
    style.SetWindowSize(GetInt(block, kWindowWidthAt), GetInt(block, kWindowHeightAt));
    style.SetLoopPlay(GetInt(block, kLoopPlayAt));
    style.SetZoomModeAll(GetInt(block, kZoomModeAllAt));
    float scale;
    uint32_t scaleBits = Le32(block + kScaleAllAt);
    std::memcpy(&scale, &scaleBits, sizeof scale);
    style.SetScaleAll(scale);
    style.SetFitModeAll(GetInt(block, kFitModeAllAt));
    style.SetScaleAlgorithm(GetInt(block, kScaleAlgorithmAt));
    style.SetRandomTransitions(GetInt(block, kRandomTransitionsAt));
    style.SetTransitionIndex(GetInt(block, kTransitionIndexAt));
    style.SetWindowColor(CContrastColor(Le32(block + kWindowColorAt)));
    style.SetScreenColor(CContrastColor(Le32(block + kScreenColorAt)));
    style.SetLeftButtonAction(GetInt(block, kLeftButtonActionAt));
    style.SetForceMButtonFullscreen(GetInt(block, kForceMButtonFullscreenAt));
    style.SetForceWheelSwitch(GetInt(block, kForceWheelSwitchAt));
    style.SetResetViewPos(GetInt(block, kResetViewPosAt));
    style.SetShowCheckBoard(GetInt(block, kShowCheckBoardAt));
    style.SetZoomLock(GetInt(block, kZoomLockAt));
    style.SetImageScrollLineLevel(GetInt(block, kImageScrollLineLevelAt));
    style.SetThumbnailScrollLineLevel(GetInt(block, kThumbnailScrollLineLevelAt));
    style.SetMinimumScrollSpan(GetInt(block, kMinimumScrollSpanAt));
    style.SetTransitionThemeName(themeName);
    style.SetTransitionThemeText(themeText);
    return 1;
}

void CStartupBuilder::WriteText(uint32_t offsetField, uint32_t offset, const CString& text)
{
    uint8_t* block = m_block.Get();
    PutLe32(block + offsetField, offset);
    const wchar_t* characters = text;
    for (size_t i = 0; i <= text.GetLength(); ++i) {
        uint16_t c = i < text.GetLength() ? static_cast<uint16_t>(characters[i]) : 0;
        block[offset + 2 * i] = static_cast<uint8_t>(c);
        block[offset + 2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}

int CStartupBuilder::BuildPackageBlock(const CCreatePackageOption& option)
{
    const CStartupStyle& style = option.GetStyle();
    const CString& title = option.GetTitle();
    const CString& themeName = style.GetTransitionThemeName();
    const CString& themeText = style.GetTransitionThemeText();
    uint64_t size = 162 + 2 * (uint64_t(title.GetLength()) + themeName.GetLength() + themeText.GetLength());
    if (size > kMaxBlockSize || !AllocateBlock(static_cast<uint32_t>(size)))
        return 0;

    uint8_t* block = m_block.Get();
    PutLe32(block + kVersionAt, kVersion);
    PutLe32(block + kScreenSaverAt, option.IsScreenSaver() ? 1 : 0);
    PutInt(block, kImageCountAt, style.GetImageCount());
    const COutputControlSetting& control = option.GetOutputControl();
    PutInt(block, kAllowSaveAt, control.GetAllowSave());
    PutInt(block, kAllowPrintAt, control.GetAllowPrint());
    PutInt(block, kAllowCopyAt, control.GetAllowCopy());
    PutInt(block, kAllowWallpaperAt, control.GetAllowSetWallpaper());
    PutInt(block, kViewModeAt, style.GetViewMode());
    PutInt(block, kScrollModeAt, style.GetScrollMode());
    PutInt(block, kAutoDirectionAt, style.GetAutoDirection());
    PutInt(block, kAutoSpeedLevelAt, style.GetAutoSpeedLevel());
    PutInt(block, kAutoSlideIntervalAt, style.GetAutoSlideInterval());
    PutLe32(block + kStyleAt, style.GetStyleBits());
    PutInt(block, kWindowSizeModeAt, style.GetWindowSizeMode());
    PutInt(block, kWindowWidthAt, style.GetWindowWidth());
    PutInt(block, kWindowHeightAt, style.GetWindowHeight());
    PutInt(block, kLoopPlayAt, style.GetLoopPlay());
    PutInt(block, kZoomModeAllAt, style.GetZoomModeAll());
    float scale = style.GetScaleAll();
    uint32_t scaleBits;
    std::memcpy(&scaleBits, &scale, sizeof scaleBits);
    PutLe32(block + kScaleAllAt, scaleBits);
    PutInt(block, kFitModeAllAt, style.GetFitModeAll());
    PutInt(block, kScaleAlgorithmAt, style.GetScaleAlgorithm());
    PutInt(block, kRandomTransitionsAt, style.GetRandomTransitions());
    PutInt(block, kTransitionIndexAt, style.GetTransitionIndex());
    PutInt(block, kUsesListFileAt, option.GetUsesListFile());
    PutLe32(block + kWindowColorAt, style.GetWindowColor().GetColor());
    PutLe32(block + kScreenColorAt, style.GetScreenColor().GetColor());
    PutInt(block, kLeftButtonActionAt, style.GetLeftButtonAction());
    PutInt(block, kForceMButtonFullscreenAt, style.GetForceMButtonFullscreen());
    PutInt(block, kForceWheelSwitchAt, style.GetForceWheelSwitch());
    PutInt(block, kResetViewPosAt, style.GetResetViewPos());
    PutInt(block, kShowCheckBoardAt, style.GetShowCheckBoard());
    PutInt(block, kZoomLockAt, style.GetZoomLock());
    PutInt(block, kImageScrollLineLevelAt, style.GetImageScrollLineLevel());
    PutInt(block, kThumbnailScrollLineLevelAt, style.GetThumbnailScrollLineLevel());
    PutInt(block, kMinimumScrollSpanAt, style.GetMinimumScrollSpan());

    uint32_t titleAt = kHeaderSize;
    uint32_t nameAt = titleAt + 2 * static_cast<uint32_t>(title.GetLength() + 1);
    uint32_t textAt = nameAt + 2 * static_cast<uint32_t>(themeName.GetLength() + 1);
    WriteText(kTitleOffsetAt, titleAt, title);
    WriteText(kThemeNameOffsetAt, nameAt, themeName);
    WriteText(kThemeTextOffsetAt, textAt, themeText);
    return 1;
}
