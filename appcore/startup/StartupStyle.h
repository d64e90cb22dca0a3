#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "appcore/viewoptions/ImageViewOption.h"

#include <cstdint>

// Window style bits and view options of one start: what the command line
// asked for, or what an image package or screen saver carries.
class CStartupStyle : public CImageViewOption
{
public:
    enum StyleBit : uint32_t
    {
        kFullScreen = 0x1,
        // Set in every default style and stored by packages; no switch or
        // dialog changes it.
        kDefaultBit = 0x2,
        kToolBar = 0x4,
        kStatusBar = 0x8,
        kSlideShow = 0x10,
        kExitOnLeaveFullScreen = 0x20,
        kModernFrameRequested = 0x40,
        kClassicFrameRequested = 0x80,
        kPropertiesView = 0x200,
        kFullScreenStatusBar = 0x400,
        kFullScreenToolBar = 0x800,
        kFullScreenProperties = 0x2000,
        kImageScreen = 0x4000,
        kBrowseScreen = 0x8000,
        kModernStyle = 0x10000,
        kOpenInImageScreen = 0x20000,
        kMinimized = 0x40000,
    };
    static constexpr uint32_t kDefaultStyle = 0x12C0E;

    enum WindowSizeMode : int
    {
        kSystemDefaultSize = 0,
        kSizeFromImages = 1,
        kSpecifiedSize = 2,
    };

    CStartupStyle() = default;
    CStartupStyle(const CStartupStyle& other) : CImageViewOption(other) { AssignOwn(other); }
    CStartupStyle& operator=(const CStartupStyle& other)
    {
        Assign(other);
        return *this;
    }
    ~CStartupStyle() override = default;

    // Copies the view options, every added field and both texts.
    void Assign(const CStartupStyle& other);

    // True when any of the bits is set.
    bool HasStyle(uint32_t bits) const { return (m_style & bits) != 0; }
    void SetStyle(uint32_t bits, bool on) { m_style = on ? (m_style | bits) : (m_style & ~bits); }
    uint32_t GetStyleBits() const { return m_style; }
    void SetStyleBits(uint32_t bits) { m_style = bits; }

    int GetWindowSizeMode() const { return m_windowSizeMode; }
    void SetWindowSizeMode(int mode) { m_windowSizeMode = mode; }
    int GetWindowWidth() const { return m_windowWidth; }
    int GetWindowHeight() const { return m_windowHeight; }
    void SetWindowSize(int width, int height)
    {
        m_windowWidth = width;
        m_windowHeight = height;
    }
    int GetImageCount() const { return m_imageCount; }
    void SetImageCount(int count) { m_imageCount = count; }
    int GetRandomTransitions() const { return m_randomTransitions; }
    void SetRandomTransitions(int value) { m_randomTransitions = value; }
    int GetTransitionIndex() const { return m_transitionIndex; }
    void SetTransitionIndex(int index) { m_transitionIndex = index; }
    const CString& GetTransitionThemeName() const { return m_themeName; }
    void SetTransitionThemeName(const wchar_t* name) { m_themeName = name; }
    const CString& GetTransitionThemeText() const { return m_themeText; }
    void SetTransitionThemeText(const wchar_t* text) { m_themeText = text; }

private:
    void AssignOwn(const CStartupStyle& other);

    uint32_t m_style = kDefaultStyle;
    int m_windowSizeMode = kSizeFromImages;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_imageCount = 0;
    int m_randomTransitions = 0;
    int m_transitionIndex = -1;
    CString m_themeName;
    CString m_themeText;
};
