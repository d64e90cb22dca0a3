#include "base/core/Platform.h"

#include "controls/visual/VisualManager.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "controls/visual/VisualBitmapIds.h"
#include "window/drawing/Metrics.h"

namespace {

constexpr COLORREF kModernWindow = 0x343434;
constexpr COLORREF kModernView = 0x000000;
// The title-bar bitmaps mark their see-through corners with this colour.
constexpr COLORREF kTitleBarTransparent = RGB(1, 1, 1);
// The band of the title-bar bitmaps, just below the top margin, that
// stretches to the window's title height.
constexpr int kTitleBarBand = 28;
constexpr UINT kStretch = 2;

// The close button's bitmap by small-icon height. Only one size is shipped;
// it serves every height.
struct CloseButtonBitmap
{
    int iconHeight;
    UINT bitmap;
};
constexpr CloseButtonBitmap kCloseButtonBitmaps[] = {{16, IDB_VISUAL_CLOSE_BUTTON}};

UINT CloseButtonBitmapFor(int iconHeight)
{
    for (const CloseButtonBitmap& entry : kCloseButtonBitmaps) {
        if (entry.iconHeight == iconHeight)
            return entry.bitmap;
    }
    return kCloseButtonBitmaps[0].bitmap;
}

// Draws with the DC clipped to clip (null: unclipped) and restores it.
class CClipScope
{
public:
    CClipScope(HDC dc, const RECT* clip) : m_dc(dc)
    {
        if (clip != nullptr) {
            m_saved = SaveDC(dc);
            IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
        }
    }
    ~CClipScope()
    {
        if (m_saved != 0)
            RestoreDC(m_dc, m_saved);
    }
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

private:
    HDC m_dc;
    int m_saved = 0;
};

RECT Margins(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

} // namespace

CVisualManager::CVisualManager(CAppContext* settings, HMODULE module) : m_settings(settings), m_module(module)
{
    m_smallIcon = GetIconMetrics(true);
}

CVisualManager::~CVisualManager() = default;

HMODULE CVisualManager::GetResourceModule() const
{
    if (m_module != nullptr)
        return m_module;
    if (const CModule* language = GetAppTextModule()) {
        if (HINSTANCE instance = language->GetResourceInstance())
            return instance;
    }
    return GetModuleHandleW(nullptr);
}

CAppContext* CVisualManager::GetSettings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

void CVisualManager::SetMode(int skinned, int fullScreen)
{
    if (skinned == m_skinned && fullScreen == m_fullScreen)
        return;
    m_skinned = skinned;
    m_fullScreen = fullScreen;
    // One repaint per change: the dark flag notifies when it changes, so
    // only a change of the full-screen flag alone needs its own notice.
    if (IsDarkMode() != (skinned != 0))
        SetDarkMode(skinned);
    else
        NotifyThemeObservers(0);
}

void CVisualManager::OnBackgroundChanged()
{
    if (!m_fullScreen)
        NotifyThemeObservers(1);
}

void CVisualManager::OnFullScreenColorChanged()
{
    if (m_fullScreen)
        NotifyThemeObservers(1);
}

bool CVisualManager::ReadUserColor(const wchar_t* name, COLORREF& color) const
{
    CAppContext* settings = GetSettings();
    int value = 0;
    if (settings == nullptr || !settings->ReadInt(nullptr, name, &value))
        return false;
    // The high byte marks a colour the user chose; a bare RGB value is a
    // leftover that must not override the look's own colour.
    const uint32_t bits = static_cast<uint32_t>(value);
    if ((bits & 0xFF000000u) == 0)
        return false;
    color = bits & 0x00FFFFFFu;
    return true;
}

COLORREF CVisualManager::GetUserOr(COLORREF modernDefault) const
{
    COLORREF color = 0;
    if (m_skinned) {
        if (ReadUserColor(m_fullScreen ? L"FullScreenColor" : L"Background", color))
            return color;
        return modernDefault;
    }
    if (ReadUserColor(L"Background", color))
        return color;
    return GetSysColor(COLOR_WINDOW);
}

COLORREF CVisualManager::GetBackColor() const
{
    return GetUserOr(kModernWindow);
}

COLORREF CVisualManager::GetScreenBackColor() const
{
    return GetUserOr(kModernView);
}

int CVisualManager::GetTitleHeight() const
{
    return GetTextCaptionHeight();
}

int CVisualManager::GetIconTitleHeight() const
{
    return GetCaptionHeightFor(m_smallIcon.cy);
}

const CSkinImage* CVisualManager::GetElementImage(int element) const
{
    if (element < 0 || element >= kElementCount)
        return nullptr;
    return &m_skins[element].image;
}

bool CVisualManager::LoadElement(int element, UINT id, const RECT& margins)
{
    Skin& skin = m_skins[element];
    if (!skin.image.IsEmpty())
        return true;
    skin.margins = margins;
    if (!skin.image.LoadFromResource(GetResourceModule(), MAKEINTRESOURCEW(id), RT_BITMAP, true))
        return false;
    skin.image.Premultiply(true);
    skin.image.SetPremultipliedFlag(true);
    return true;
}

bool CVisualManager::LoadTitleBar(int element, UINT id)
{
    Skin& skin = m_skins[element];
    if (!skin.image.IsEmpty())
        return true;
    skin.margins = Margins(2, 4, 2, 2);
    CSkinImage image;
    if (!image.LoadFromResource(GetResourceModule(), MAKEINTRESOURCEW(id), RT_BITMAP, true))
        return false;
    image.SetAlphaForColorRange(kTitleBarTransparent, 0, 0);
    image.Premultiply(true);
    image.SetPremultipliedFlag(true);
    skin.image = image;
    return !skin.image.IsEmpty();
}

bool CVisualManager::LoadCloseButton()
{
    return LoadElement(kCloseButton, CloseButtonBitmapFor(m_smallIcon.cy), Margins(2, 2, 2, 2));
}

bool CVisualManager::LoadScreenBarBackground()
{
    return LoadElement(kScreenBarBackground, IDB_VISUAL_SCREEN_BAR_BACKGROUND, Margins(0, 1, 0, 1));
}

bool CVisualManager::LoadToolButtonFrame()
{
    return LoadElement(kToolButtonFrame, IDB_VISUAL_TOOL_BUTTON_FRAME, Margins(3, 3, 3, 3));
}

bool CVisualManager::LoadToolSeparator()
{
    return LoadElement(kToolSeparator, IDB_VISUAL_TOOL_SEPARATOR, Margins(0, 0, 0, 0));
}

bool CVisualManager::LoadTabImages()
{
    const bool classic = LoadElement(kTabClassic, IDB_VISUAL_TAB_CLASSIC, Margins(4, 4, 4, 0));
    const bool modern = LoadElement(kTabModern, IDB_VISUAL_TAB_MODERN, Margins(4, 4, 4, 0));
    return classic && modern;
}

bool CVisualManager::LoadPopupTitleBar()
{
    return LoadTitleBar(kPopupTitleBar, IDB_VISUAL_POPUP_TITLE_BAR);
}

bool CVisualManager::LoadChildTitleBar()
{
    return LoadTitleBar(kChildTitleBar, IDB_VISUAL_CHILD_TITLE_BAR);
}

bool CVisualManager::LoadSplitterImages()
{
    bool loaded = LoadElement(kSplitterBackground, IDB_VISUAL_SPLITTER_BACKGROUND, Margins(0, 0, 0, 0));
    loaded = LoadElement(kSplitterGripperColumns, IDB_VISUAL_SPLITTER_GRIPPER, Margins(0, 0, 0, 0)) && loaded;
    const CSkinImage& columns = m_skins[kSplitterGripperColumns].image;
    CSkinImage& rows = m_skins[kSplitterGripperRows].image;
    if (rows.IsEmpty() && !columns.IsEmpty()) {
        // Three side-by-side frames turned into three stacked ones.
        const CSize size = columns.GetSize();
        if (!rows.CreateRotatedStrip(columns, 90, 3, size.cx / 3, size.cy, true, false))
            rows.Destroy();
        else
            rows.SetPremultipliedFlag(true);
    }
    loaded = !rows.IsEmpty() && loaded;
    loaded = LoadElement(kSplitterArrow0, IDB_VISUAL_SPLITTER_ARROW, Margins(0, 0, 0, 0)) && loaded;
    const CSkinImage& arrow = m_skins[kSplitterArrow0].image;
    for (int turn = 1; turn <= 3; ++turn) {
        CSkinImage& turned = m_skins[kSplitterArrow0 + turn].image;
        if (!turned.IsEmpty() || arrow.IsEmpty())
            continue;
        const CSize size = arrow.GetSize();
        if (!turned.CreateRotatedStrip(arrow, 90 * turn, 1, size.cx, size.cy, true, true))
            turned.Destroy();
        else
            turned.SetPremultipliedFlag(true);
    }
    for (int turn = 1; turn <= 3; ++turn)
        loaded = !m_skins[kSplitterArrow0 + turn].image.IsEmpty() && loaded;
    return loaded;
}

bool CVisualManager::LoadNavigationBackground()
{
    return LoadElement(kNavigationBackground, IDB_VISUAL_NAVIGATION_BACKGROUND, Margins(0, 0, 0, 0));
}

bool CVisualManager::LoadCarouselStrip()
{
    return LoadElement(kCarouselStrip, IDB_VISUAL_CAROUSEL_STRIP, Margins(56, 2, 56, 2));
}

bool CVisualManager::LoadCarouselItemFrame()
{
    return LoadElement(kCarouselItemFrame, IDB_VISUAL_CAROUSEL_ITEM_FRAME, Margins(2, 2, 2, 2));
}

RECT CVisualManager::RowOf(const CSkinImage& image, int rows, int row)
{
    const CSize size = image.GetSize();
    const int height = size.cy / rows;
    return RECT{0, row * height, size.cx, (row + 1) * height};
}

int CVisualManager::DrawGridAlpha(int element, HDC dc, const RECT& rect, const RECT& source,
                                  const RECT& margins)
{
    CSkinImage& image = m_skins[element].image;
    if (image.IsEmpty() || dc == nullptr)
        return 0;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return 1;
    image.DrawNineGridAlpha(dc, rect, source, margins, kStretch, true, false, 255);
    return 1;
}

int CVisualManager::DrawGridOpaque(int element, HDC dc, const RECT& rect)
{
    const Skin& skin = m_skins[element];
    if (skin.image.IsEmpty() || dc == nullptr)
        return 0;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return 1;
    skin.image.DrawNineGrid(dc, rect, skin.margins, kStretch, true, false, SRCCOPY);
    return 1;
}

int CVisualManager::DrawCloseButton(HDC dc, const RECT& rect, int state)
{
    const Skin& skin = m_skins[kCloseButton];
    if (state < 0 || state > 2)
        state = 0;
    return DrawGridAlpha(kCloseButton, dc, rect, RowOf(skin.image, 3, state), skin.margins);
}

SIZE CVisualManager::GetCloseButtonSize() const
{
    const CSize size = m_skins[kCloseButton].image.GetSize();
    return SIZE{size.cx, size.cy / 3};
}

int CVisualManager::DrawScreenBarBackground(HDC dc, const RECT& rect)
{
    return DrawGridOpaque(kScreenBarBackground, dc, rect);
}

int CVisualManager::DrawToolButtonFrame(HDC dc, const RECT& rect, int state)
{
    const Skin& skin = m_skins[kToolButtonFrame];
    const int row = state == 1 || state == 2 ? state : 0;
    return DrawGridAlpha(kToolButtonFrame, dc, rect, RowOf(skin.image, 4, row), skin.margins);
}

int CVisualManager::DrawToolSeparator(HDC dc, const RECT& rect)
{
    return DrawGridOpaque(kToolSeparator, dc, rect);
}

int CVisualManager::DrawTab(HDC dc, const RECT& rect, int state)
{
    const int element = m_skinned ? kTabModern : kTabClassic;
    const Skin& skin = m_skins[element];
    int row = 0;
    if (state == 1)
        row = 2;
    else if (state == 4)
        row = 1;
    else if (state == 5)
        row = 3;
    return DrawGridAlpha(element, dc, rect, RowOf(skin.image, 4, row), skin.margins);
}

int CVisualManager::DrawTitleBar(int element, HDC dc, const RECT& window, const RECT* clip, int titleHeight)
{
    const Skin& skin = m_skins[element];
    if (skin.image.IsEmpty() || dc == nullptr)
        return 0;
    if (titleHeight <= 0)
        titleHeight = GetTitleHeight();
    if (window.right <= window.left || window.bottom <= window.top)
        return 1;
    CClipScope scope(dc, clip);
    skin.image.DrawStretched(dc, window, skin.margins, titleHeight, kTitleBarBand, false, false, SRCCOPY);
    return 1;
}

int CVisualManager::DrawPopupTitleBar(HDC dc, const RECT& window, const RECT* clip, int titleHeight)
{
    return DrawTitleBar(kPopupTitleBar, dc, window, clip, titleHeight);
}

int CVisualManager::DrawChildTitleBar(HDC dc, const RECT& window, const RECT* clip, int titleHeight)
{
    return DrawTitleBar(kChildTitleBar, dc, window, clip, titleHeight);
}

bool CVisualManager::GetBodyRect(int element, const RECT& window, int titleHeight, RECT& body) const
{
    const Skin& skin = m_skins[element];
    if (titleHeight <= 0)
        titleHeight = GetTitleHeight();
    // The margins are the bitmap's; before it is loaded they are still the
    // table's, so the body is the same either way.
    const RECT margins = skin.image.IsEmpty() ? Margins(2, 4, 2, 2) : skin.margins;
    body.left = window.left + margins.left;
    body.right = window.right - margins.right;
    body.top = window.top + titleHeight;
    body.bottom = window.bottom - margins.bottom;
    if (body.right < body.left)
        body.right = body.left;
    if (body.bottom < body.top)
        body.bottom = body.top;
    return !skin.image.IsEmpty();
}

bool CVisualManager::GetPopupBodyRect(const RECT& window, int titleHeight, RECT& body) const
{
    return GetBodyRect(kPopupTitleBar, window, titleHeight, body);
}

bool CVisualManager::GetChildBodyRect(const RECT& window, int titleHeight, RECT& body) const
{
    return GetBodyRect(kChildTitleBar, window, titleHeight, body);
}

int CVisualManager::DrawSplitterBackground(HDC dc, const RECT& rect)
{
    return DrawGridOpaque(kSplitterBackground, dc, rect);
}

int CVisualManager::DrawSplitterGripper(HDC dc, const RECT& rect, bool columns, int state)
{
    if (state < 0 || state > 2)
        state = 0;
    const int element = columns ? kSplitterGripperColumns : kSplitterGripperRows;
    const CSkinImage& image = m_skins[element].image;
    RECT source{};
    if (columns) {
        const CSize size = image.GetSize();
        const int width = size.cx / 3;
        source = RECT{state * width, 0, (state + 1) * width, size.cy};
    } else {
        source = RowOf(image, 3, state);
    }
    return DrawGridAlpha(element, dc, rect, source, Margins(0, 0, 0, 0));
}

int CVisualManager::DrawSplitterArrow(HDC dc, const RECT& rect, int arrow)
{
    if (arrow < 0 || arrow > 3)
        return 0;
    const int element = kSplitterArrow0 + arrow;
    const CSize size = m_skins[element].image.GetSize();
    return DrawGridAlpha(element, dc, rect, RECT{0, 0, size.cx, size.cy}, Margins(0, 0, 0, 0));
}

SIZE CVisualManager::GetSplitterArrowSize(int arrow) const
{
    if (arrow < 0 || arrow > 3)
        return SIZE{0, 0};
    const CSize size = m_skins[kSplitterArrow0 + arrow].image.GetSize();
    return SIZE{size.cx, size.cy};
}

int CVisualManager::DrawNavigationBackground(HDC dc, const RECT& rect)
{
    const CSize size = m_skins[kNavigationBackground].image.GetSize();
    return DrawGridAlpha(kNavigationBackground, dc, rect, RECT{0, 0, size.cx, size.cy}, Margins(0, 0, 0, 0));
}

int CVisualManager::DrawCarouselStrip(HDC dc, const RECT& rect, int part)
{
    const CSkinImage& image = m_skins[kCarouselStrip].image;
    if (image.IsEmpty() || dc == nullptr || part < 0 || part > 3)
        return 0;
    const CSize size = image.GetSize();
    const int q = (size.cx - 1) / 4;
    const int h = size.cy;
    if (part == 0)
        return DrawGridAlpha(kCarouselStrip, dc, rect, RECT{0, 0, size.cx, h}, Margins(56, 2, 56, 2));
    if (part == 2)
        return DrawGridAlpha(kCarouselStrip, dc, rect, RECT{2 * q, 0, 2 * q + 1, h}, Margins(0, 2, 0, 2));
    const int middle = rect.left + (rect.right - rect.left) / 2;
    const RECT left{rect.left, rect.top, middle, rect.bottom};
    const RECT right{middle, rect.top, rect.right, rect.bottom};
    const RECT halves = Margins(2, 2, 2, 2);
    if (part == 1) {
        DrawGridAlpha(kCarouselStrip, dc, left, RECT{0, 0, q, h}, halves);
        return DrawGridAlpha(kCarouselStrip, dc, right, RECT{q, 0, 2 * q, h}, halves);
    }
    DrawGridAlpha(kCarouselStrip, dc, left, RECT{2 * q + 1, 0, 3 * q + 1, h}, halves);
    return DrawGridAlpha(kCarouselStrip, dc, right, RECT{3 * q + 1, 0, 4 * q + 1, h}, halves);
}

int CVisualManager::DrawCarouselItemFrame(HDC dc, const RECT& rect, int state)
{
    const Skin& skin = m_skins[kCarouselItemFrame];
    int row = 0;
    if (state == 1)
        row = 2;
    else if (state == 2 || state == 5)
        row = 3;
    else if (state == 4)
        row = 1;
    return DrawGridAlpha(kCarouselItemFrame, dc, rect, RowOf(skin.image, 4, row), skin.margins);
}

namespace {

CVisualManager* g_visualManager = nullptr;

} // namespace

CVisualManager* GetVisualManager()
{
    return g_visualManager;
}

void SetVisualManager(CVisualManager* manager)
{
    g_visualManager = manager;
}
