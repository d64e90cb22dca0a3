#pragma once

#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"
#include "window/theme/VisualTheme.h"

class CAppContext;

// The program's look: classic (system colours) or modern (a dark skin drawn
// from bitmap resources), and the one object that draws every skinned
// element: tool-window title bars and close buttons, tool-button frames and
// separators, bar and navigation backgrounds, explorer tabs, splitters and
// the carousel's strip and item frames.
//
// Each element's bitmap is loaded from the resource module by its loader the
// first time a window that needs it is created, and stays loaded for the
// life of the manager, also when the look goes back to classic. A drawing
// request for an element that is not loaded draws nothing and answers 0, so
// the caller draws its classic look instead; a drawn element answers 1.
//
// The application makes one manager before the main frame and keeps it
// until exit. Window thread only.
class CVisualManager : public CVisualTheme
{
public:
    // settings: where "Background" and "FullScreenColor" are read (null:
    // the program's facade); module: where the bitmaps come from (null: the
    // current language module, else the program itself).
    explicit CVisualManager(CAppContext* settings = nullptr, HMODULE module = nullptr);
    ~CVisualManager() override;

    CVisualManager(const CVisualManager&) = delete;
    CVisualManager& operator=(const CVisualManager&) = delete;

    void SetResourceModule(HMODULE module) { m_module = module; }
    void SetSettings(CAppContext* settings) { m_settings = settings; }

    // Stores both flags and repaints every themed window (observers told
    // with 0) when either differs; the dark flag follows skinned.
    void SetMode(int skinned, int fullScreen);
    // After "Background" changed: observers told with 1 unless in
    // full-screen mode.
    void OnBackgroundChanged();
    // After "FullScreenColor" changed: observers told with 1 only in
    // full-screen mode.
    void OnFullScreenColorChanged();
    int IsSkinned() const { return m_skinned; }
    int IsFullScreen() const { return m_fullScreen; }

    // The window colour: a user colour of "Background" (or, modern and full
    // screen, "FullScreenColor") wins; otherwise 0x343434 modern, the
    // system window colour classic.
    COLORREF GetBackColor() const override;
    // As GetBackColor with black in place of 0x343434.
    COLORREF GetScreenBackColor() const override;
    COLORREF GetWindowColor() const { return GetBackColor(); }
    COLORREF GetViewColor() const { return GetScreenBackColor(); }
    // 0xDCDCDC dark, the system window-text colour light.
    COLORREF GetTitleColor() const { return GetTextColor(); }
    HFONT GetTitleFont() { return GetBoldFont(); }
    HFONT GetDefaultFont() { return GetGuiFont(); }

    // Title-bar height from the GUI font; the icon form also fits a small
    // icon.
    int GetTitleHeight() const;
    int GetIconTitleHeight() const;
    SIZE GetSmallIconSize() const { return m_smallIcon; }

    // Loaders: each does nothing once its image is loaded; true when the
    // image is loaded afterwards.
    bool LoadCloseButton();
    bool LoadScreenBarBackground();
    bool LoadToolButtonFrame();
    bool LoadToolSeparator();
    bool LoadTabImages();
    bool LoadPopupTitleBar();
    bool LoadChildTitleBar();
    bool LoadSplitterImages();
    bool LoadNavigationBackground();
    bool LoadCarouselStrip();
    bool LoadCarouselItemFrame();

    // State 0 normal, 1 hot, 2 pressed.
    int DrawCloseButton(HDC dc, const RECT& rect, int state);
    // The bitmap's width and a third of its height; (0, 0) until loaded.
    SIZE GetCloseButtonSize() const;
    int DrawScreenBarBackground(HDC dc, const RECT& rect);
    // State 1 hot, 2 pressed, any other normal.
    int DrawToolButtonFrame(HDC dc, const RECT& rect, int state);
    int DrawToolSeparator(HDC dc, const RECT& rect);
    // State 1, 4 and 5 have rows of their own; the modern or the classic
    // bitmap by the look.
    int DrawTab(HDC dc, const RECT& rect, int state);
    // window: the window rectangle; clip: the area to repaint (null: all);
    // titleHeight 0 or less: GetTitleHeight.
    int DrawPopupTitleBar(HDC dc, const RECT& window, const RECT* clip, int titleHeight);
    int DrawChildTitleBar(HDC dc, const RECT& window, const RECT* clip, int titleHeight);
    // The rectangle inside the title bar's margins, below the title.
    bool GetPopupBodyRect(const RECT& window, int titleHeight, RECT& body) const;
    bool GetChildBodyRect(const RECT& window, int titleHeight, RECT& body) const;
    int DrawSplitterBackground(HDC dc, const RECT& rect);
    // columns: the gripper of a splitter between columns; state 0 to 2.
    int DrawSplitterGripper(HDC dc, const RECT& rect, bool columns, int state);
    // Arrow 0 as drawn, 1 to 3 turned by 90, 180 and 270 degrees.
    int DrawSplitterArrow(HDC dc, const RECT& rect, int arrow);
    SIZE GetSplitterArrowSize(int arrow) const;
    int DrawNavigationBackground(HDC dc, const RECT& rect);
    // Part 0 the whole strip, 1 and 3 its split halves, 2 the divider.
    int DrawCarouselStrip(HDC dc, const RECT& rect, int part);
    int DrawCarouselItemFrame(HDC dc, const RECT& rect, int state);

    // The element images, for inspection.
    enum Element
    {
        kCloseButton,
        kScreenBarBackground,
        kToolButtonFrame,
        kTabClassic,
        kTabModern,
        kPopupTitleBar,
        kChildTitleBar,
        kToolSeparator,
        kSplitterBackground,
        kSplitterGripperColumns,
        kSplitterGripperRows,
        kSplitterArrow0,
        kSplitterArrow1,
        kSplitterArrow2,
        kSplitterArrow3,
        kNavigationBackground,
        kCarouselStrip,
        kCarouselItemFrame,
        kElementCount
    };
    const CSkinImage* GetElementImage(int element) const;

private:
    struct Skin
    {
        CSkinImage image;
        RECT margins{};
    };

    HMODULE GetResourceModule() const;
    CAppContext* GetSettings() const;
    // The user colour of a setting: true when its high byte marks one.
    bool ReadUserColor(const wchar_t* name, COLORREF& color) const;
    COLORREF GetUserOr(COLORREF modernDefault) const;
    // Loads the bitmap into the element as premultiplied 32 bits; nothing
    // when already loaded.
    bool LoadElement(int element, UINT id, const RECT& margins);
    bool LoadTitleBar(int element, UINT id);
    int DrawTitleBar(int element, HDC dc, const RECT& window, const RECT* clip, int titleHeight);
    bool GetBodyRect(int element, const RECT& window, int titleHeight, RECT& body) const;
    // The row of an image cut into rows equal rows.
    static RECT RowOf(const CSkinImage& image, int rows, int row);
    int DrawGridAlpha(int element, HDC dc, const RECT& rect, const RECT& source, const RECT& margins);
    int DrawGridOpaque(int element, HDC dc, const RECT& rect);

    CAppContext* m_settings = nullptr;
    HMODULE m_module = nullptr;
    int m_skinned = 0;
    int m_fullScreen = 0;
    SIZE m_smallIcon{16, 16};
    Skin m_skins[kElementCount];
};

// The manager of the running program, set by the application after it made
// it and cleared before it deletes it; null before and after.
CVisualManager* GetVisualManager();
void SetVisualManager(CVisualManager* manager);
