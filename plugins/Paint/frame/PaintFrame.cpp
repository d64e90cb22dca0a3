#include "base/core/Platform.h"

#include "plugins/Paint/frame/PaintFrame.h"

#include "base/streams/MemoryStream.h"
#include "controls/help/HelpWindow.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "plugins/Paint/PaintServiceResources.h"
#include "plugins/Paint/PaintToolResources.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/LayerName.h"
#include "plugins/Paint/paper/PaintContext.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "window/bars/BarFrame.h"
#include "window/bars/SimpleBar.h"
#include "window/colors/ColorBox.h"
#include "window/controls/WindowDpi.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace paint {

namespace {

bool LoadFrameText(UINT id, CString& text)
{
    const kit::CApplication* application = kit::GetApplication();
    return application != nullptr && application->LoadString(id, text);
}

HINSTANCE FrameResourceLibrary()
{
    const kit::CApplication* application = kit::GetApplication();
    return application != nullptr ? application->GetInstance() : ::GetModuleHandleW(nullptr);
}

// The first paint while the frame is still cloaked at its new place: all in
// the button face, so nothing flashes when it appears.
void PaintFirstFrame(void*, HDC dc, const RECT& client)
{
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

void PlaceChild(HWND child, int x, int y, int width, int height)
{
    if (child != nullptr)
        ::MoveWindow(child, x, y, std::max(0, width), std::max(0, height), TRUE);
}

void ShowChild(HWND child, bool show)
{
    if (child != nullptr)
        ::ShowWindow(child, show ? SW_SHOWNA : SW_HIDE);
}

} // namespace

// ---- The links to the frame ----

HWND CPaintFrame::CToolFrameLink::GetFrameWindow() const
{
    return m_frame.m_window;
}

CPaintEditor* CPaintFrame::CToolFrameLink::GetEditor()
{
    return &m_frame.m_editor;
}

CPaintPaper* CPaintFrame::CToolFrameLink::GetPaper()
{
    return m_frame.GetPaper();
}

CViewContext* CPaintFrame::CToolFrameLink::GetViewContext()
{
    return &m_frame.m_view.GetViewContext();
}

CColorBox* CPaintFrame::CToolFrameLink::GetColorBox()
{
    return m_frame.GetColorBox();
}

CToolMgr* CPaintFrame::CToolFrameLink::GetToolMgr()
{
    return &m_frame.m_toolMgr;
}

CBrushMgr* CPaintFrame::CToolFrameLink::GetBrushMgr()
{
    return &m_frame.GetBrushMgr();
}

CImageService* CPaintFrame::CToolFrameLink::GetImageService()
{
    return m_frame.GetImageService();
}

bool CPaintFrame::CToolFrameLink::SelectTool(int index)
{
    return m_frame.SelectTool(index);
}

void CPaintFrame::CToolFrameLink::OnToolChanged()
{
    m_frame.OnToolChanged();
}

bool CPaintFrame::CToolFrameLink::IsFlatStyle() const
{
    return m_frame.IsFlatStyle();
}

HWND CPaintFrame::CViewFrameLink::GetFrameWindow() const
{
    return m_frame.m_window;
}

int CPaintFrame::CViewFrameLink::IsFlatStyle() const
{
    return m_frame.IsFlatStyle() ? 1 : 0;
}

void CPaintFrame::CViewFrameLink::SetStatusText(int pane, const wchar_t* text)
{
    m_frame.SetStatusText(pane, text);
}

CRulerWindow* CPaintFrame::CViewFrameLink::GetRuler(bool vertical)
{
    CRulerWindow& ruler = m_frame.GetRuler(vertical);
    return ruler.GetHandle() != nullptr ? &ruler : nullptr;
}

// ---- Life ----

CPaintFrame::CPaintFrame() = default;

CPaintFrame::~CPaintFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (IsWindowAlive())
        DestroyWindow();
    // The tools go with the manager below: the editor must not keep one.
    m_editor.SetCurrentTool(nullptr);
}

bool CPaintFrame::IsWindowAlive() const
{
    return m_window != nullptr && ::IsWindow(m_window);
}

bool CPaintFrame::Create(HWND owner, HWND parent, UINT childId, const RECT* rect, const wchar_t* name,
                         bool viewerRestrictions)
{
    if (IsWindowAlive() || (owner != nullptr && parent != nullptr))
        return false;
    m_owner = owner;
    m_parent = parent;
    m_name = name != nullptr ? name : L"";
    m_viewerRestrictions = viewerRestrictions ? 1 : 0;
    // The tools exist before the window: the tool box lists them when it is
    // made.
    m_editor.SetCurrentTool(nullptr);
    if (!m_toolMgr.CreateTools(&m_toolFrame, viewerRestrictions))
        return false;
    if (!RegisterWindowClasses(kGeneralClass))
        return false;
    CString caption;
    LoadFrameText(IDS_PAINT_FRAME_TITLE, caption);
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    if (rect != nullptr) {
        x = rect->left;
        y = rect->top;
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    } else if (parent != nullptr || owner != nullptr) {
        // A child is laid out by its parent, an owned frame takes the host's
        // placement when it is shown.
        x = y = width = height = 0;
    }
    if (parent != nullptr)
        return CFrame::Create(caption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId)), nullptr);
    // Unowned even when the host's window is given, like the help window:
    // the main window it stands in for is hidden while the frame runs, and
    // an owned window would have no task-bar button then.
    return CFrame::Create(caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height, nullptr,
                          nullptr, nullptr);
}

int CPaintFrame::OnCreate()
{
    m_context = CPaintFrameContext();
    m_context.ApplyKindDefaults(IsEmbedded(), HasViewerRestrictions());
    m_context.Load(m_prefix);
    m_sizeClass = GetUiScaleStep(m_window);
    m_rulerThickness = GetGuiFontLineHeight() + 6;

    if (CSimpleBar* bar = GetMainBar())
        if (!CreateFrameBar(*bar, this, kMainBarId, this))
            return -1;
    if (!m_toolBox.Create(&m_toolFrame))
        return -1;
    if (!m_colorBar.Create(this))
        return -1;
    CColorBox& colors = m_colorBar.GetColorBox();
    colors.SetForeColor(CPaintFrameContext::LoadForeColor());
    colors.SetBackColor(CPaintFrameContext::LoadBackColor());
    colors.SetMode(CPaintFrameContext::LoadColorMode(colors.GetMode()));
    colors.SetPickerCursor(::LoadCursorW(FrameResourceLibrary(), MAKEINTRESOURCEW(IDC_TOOL_COLOR_PICKER)));
    if (m_leftBar.Create(this) == 0 || m_rightBar.Create(this) == 0)
        return -1;
    if (!m_configBox.Create(&m_toolFrame, &m_toolBox))
        return -1;
    if (!m_horizontalRuler.CreateRuler(this) || !m_verticalRuler.CreateRuler(this))
        return -1;

    if (!m_statusBar.Create(this, kStatusBarId))
        return -1;
    const int percent = static_cast<int>(GetWindowDpiPercent(m_window));
    int widths[kStatusPaneCount];
    UINT ids[kStatusPaneCount];
    for (int pane = 0; pane < kStatusPaneCount; ++pane) {
        // A negative width is none: the stretch style gives the pane the rest.
        widths[pane] = kStatusPaneWidths[pane] < 0 ? -1 : kStatusPaneWidths[pane] * percent / 100;
        ids[pane] = static_cast<UINT>(pane);
    }
    if (!m_statusBar.SetPanes(kStatusPaneCount, widths, ids))
        return -1;
    m_statusBar.SetPaneStyle(0, m_statusBar.GetPaneStyle(0) | CStatusBar::kStretch);

    return m_view.Create(&m_viewFrame) ? 0 : -1;
}

bool CPaintFrame::BuildAccelerators()
{
    HACCEL table = ::LoadAcceleratorsW(FrameResourceLibrary(), MAKEINTRESOURCEW(IDR_PAINT_FRAME_KEYS));
    const int fixed = table != nullptr ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
    const int tools = m_toolMgr.GetShortcutCount();
    std::vector<ACCEL> entries(static_cast<size_t>(fixed + tools));
    if (fixed > 0)
        ::CopyAcceleratorTableW(table, entries.data(), fixed);
    const int written = m_toolMgr.BuildAccelerators(entries.data() + fixed, tools, kFirstToolCommand);
    entries.resize(static_cast<size_t>(fixed + written));
    m_accelerators.Close();
    if (entries.empty())
        return false;
    m_accelerators.Attach(::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size())));
    return static_cast<bool>(m_accelerators);
}

void CPaintFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    // Icons and keys carry no text: they come from the library itself,
    // whichever language pack is chosen.
    HINSTANCE library = FrameResourceLibrary();
    const SIZE small = GetIconMetrics(true);
    HANDLE big = ::LoadImageW(library, MAKEINTRESOURCEW(IDI_PAINT_EDITOR), IMAGE_ICON, 0, 0,
                              LR_DEFAULTSIZE | LR_SHARED);
    HANDLE little =
        ::LoadImageW(library, MAKEINTRESOURCEW(IDI_PAINT_EDITOR), IMAGE_ICON, small.cx, small.cy, LR_SHARED);
    ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    BuildAccelerators();
    if (GetActiveView() == nullptr)
        SetActiveView(&m_view, false);
    m_toolBox.SelectToolByName(L"Rectangle Selection Tool");
    ApplyFlags();
    ApplyBoardFlags();
    SetStatusText(0, m_name);
    ShowFrame();
}

void CPaintFrame::ShowFrame()
{
    if (IsEmbedded()) {
        Layout();
        return;
    }
    if (m_owner != nullptr && m_handover.GetController() != nullptr) {
        m_handover.ShowAtMainPlacement(m_window, nullptr, &PaintFirstFrame, nullptr);
        ::UpdateWindow(m_window);
        Layout();
        m_handover.HideMainWindow();
        return;
    }
    if (m_owner != nullptr) {
        ::ShowWindow(m_window, SW_SHOW);
        Layout();
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->LoadWindowPlacement(m_prefix, placement);
    // A frame that starts hidden or minimised would leave the user nothing
    // to look at: those come back normal.
    const UINT command = placement.showCmd == SW_SHOWMAXIMIZED || placement.showCmd == SW_MAXIMIZE
                             ? SW_SHOWMAXIMIZED
                             : SW_SHOWNORMAL;
    if (::IsRectEmpty(&placement.rcNormalPosition)) {
        ::ShowWindow(m_window, static_cast<int>(command));
    } else {
        placement.showCmd = command;
        placement.flags = WPF_SETMINPOSITION;
        placement.ptMinPosition = POINT{-1, -1};
        // A maximised frame hides its borders off the screen.
        placement.ptMaxPosition = POINT{-::GetSystemMetrics(SM_CXFRAME), -::GetSystemMetrics(SM_CYFRAME)};
        ::SetWindowPlacement(m_window, &placement);
    }
    Layout();
}

// ---- Documents ----

CPaintPaper* CPaintFrame::GetPaper()
{
    return m_view.HasDocument() ? &m_view.GetPaper() : nullptr;
}

CSelection* CPaintFrame::GetSelection()
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? &paper->GetSelection() : nullptr;
}

CBrushMgr& CPaintFrame::GetBrushMgr()
{
    if (m_brushMgr == nullptr) {
        m_brushMgr = std::make_unique<CBrushMgr>();
        m_brushMgr->CreateStandardBrushes();
    }
    return *m_brushMgr;
}

CColorBox* CPaintFrame::GetColorBox()
{
    return m_colorBar.GetHandle() != nullptr ? &m_colorBar.GetColorBox() : nullptr;
}

bool CPaintFrame::AttachDocument(CPaintDocument* document)
{
    if (document == nullptr || !m_editor.Attach(document))
        return false;
    if (!m_view.AttachDocument(&m_editor)) {
        m_editor.Detach();
        return false;
    }
    ApplyBoardFlags();
    m_leftBar.Attach(&m_view.GetPaper());
    m_rightBar.Attach(&m_view.GetPaper());
    m_layerNameCounter = document->GetLayerCount();
    UpdateStatusTitle();
    return true;
}

void CPaintFrame::DetachDocument()
{
    if (!m_editor.HasDocument())
        return;
    m_editor.CancelPendingEdit();
    m_editor.ReactivateTool();
    m_leftBar.Detach();
    m_rightBar.Detach();
    m_view.DetachDocument();
    m_editor.Detach();
    UpdateStatusTitle();
}

// ---- Status ----

void CPaintFrame::SetStatusText(int pane, const wchar_t* text)
{
    OnStatusText(pane, text, 0);
    if (m_statusBar.GetHandle() != nullptr && pane >= 0 && pane < m_statusBar.GetPaneCount())
        m_statusBar.SetPaneText(pane, CString(text != nullptr ? text : L""));
}

void CPaintFrame::UpdateStatusTitle()
{
    CPaintDocument* document = m_editor.GetDocument();
    if (document != nullptr && !document->GetTitle().IsEmpty()) {
        SetStatusText(0, document->GetTitle());
        return;
    }
    CString text;
    LoadFrameText(IDS_PAINT_PRESS_F1, text);
    SetStatusText(0, text);
}

// ---- Tools ----

bool CPaintFrame::ReactivateTool()
{
    return m_editor.ReactivateTool();
}

bool CPaintFrame::SelectTool(int index)
{
    if (index < 0 || index >= m_toolMgr.GetCount())
        return false;
    return m_toolBox.SelectToolByIndex(index) != nullptr;
}

bool CPaintFrame::SelectToolByName(const wchar_t* name)
{
    return m_toolBox.SelectToolByName(name) != nullptr;
}

void CPaintFrame::OnToolChanged()
{
    if (m_configBox.GetHandle() != nullptr)
        m_configBox.OnToolChanged();
    Layout();
}

std::wstring CPaintFrame::MakeNextLayerName()
{
    CPaintDocument* document = m_editor.GetDocument();
    std::wstring name;
    for (int tries = 0; tries < kLayerNameTries; ++tries) {
        MakeLayerName(m_layerNameCounter++, name);
        bool taken = false;
        const int count = document != nullptr ? document->GetLayerCount() : 0;
        for (int index = 0; index < count && !taken; ++index) {
            const CImageSurface* layer = document->GetLayer(index);
            taken = layer != nullptr && layer->GetName() == name;
        }
        if (!taken)
            break;
    }
    return name;
}

// ---- Layout ----

void CPaintFrame::ApplyFlags()
{
    if (CSimpleBar* bar = GetMainBar()) {
        bar->ShowMenuBand(m_context.IsShown(kit::kFrameShowMenu));
        bar->ShowToolBand(m_context.IsShown(kit::kFrameShowToolBar));
    }
    ShowChild(m_statusBar.GetHandle(), m_context.IsShown(kit::kFrameShowStatus));
    ShowChild(m_toolBox.GetHandle(), m_context.IsShown(kit::kFrameShowToolBox));
    ShowChild(m_colorBar.GetHandle(), m_context.IsShown(kit::kFrameShowColorBox));
    if (m_rightBar.GetHandle() != nullptr) {
        m_rightBar.ShowLayers(m_context.Get(kit::kFrameShowLayerWindow));
        m_rightBar.ShowHistory(m_context.Get(kit::kFrameShowHistoryWindow));
    }
    const bool rulers = m_context.IsShown(kit::kFrameShowRuler);
    ShowChild(m_horizontalRuler.GetHandle(), rulers);
    ShowChild(m_verticalRuler.GetHandle(), rulers);
    Layout();
}

void CPaintFrame::ApplyBoardFlags()
{
    CPaintContext& paint = m_view.GetPaper().GetContext();
    paint.SetShowCell(m_context.IsShown(kit::kFrameShowCell));
    paint.SetCheckerboard(m_context.IsShown(kit::kFrameShowCheckBoard));
    // Grid 1 is the automatic spacing.
    paint.SetGrid(m_context.Get(kit::kFrameShowGrid) != 0 ? 1 : 0);
    paint.SetSelectionRenderMode(m_context.Get(kit::kFrameSelectionRenderMode));
    if (m_view.GetHandle() != nullptr)
        ::InvalidateRect(m_view, nullptr, FALSE);
}

void CPaintFrame::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    const bool statusShown = m_context.IsShown(kit::kFrameShowStatus) && m_statusBar.GetHandle() != nullptr;
    RECT rest = LayoutFrameBars(m_window, GetMainBar(), &m_statusBar, statusShown);
    rest.bottom = std::max(rest.top, rest.bottom);

    if (m_context.IsShown(kit::kFrameShowToolBox) && m_toolBox.GetHandle() != nullptr) {
        const int width = std::min(m_toolBox.GetPreferredWidth(), static_cast<int>(rest.right - rest.left));
        PlaceChild(m_toolBox, rest.left, rest.top, width, rest.bottom - rest.top);
        rest.left = std::min(rest.right, rest.left + std::max(0, width));
    }

    // The right column: the colour bar on top, the right bar below it.
    const bool colorShown = m_context.IsShown(kit::kFrameShowColorBox) && m_colorBar.GetHandle() != nullptr;
    const bool paneShown =
        (m_context.IsShown(kit::kFrameShowLayerWindow) || m_context.IsShown(kit::kFrameShowHistoryWindow)) &&
        m_rightBar.GetHandle() != nullptr;
    if (colorShown || paneShown) {
        const int column = m_colorBar.GetHandle() != nullptr ? m_colorBar.GetPreferredWidth() : 0;
        const int x = rest.left + std::max(0, static_cast<int>(rest.right - rest.left) - column);
        const int height = rest.bottom - rest.top;
        int colorHeight = 0;
        if (colorShown) {
            colorHeight = paneShown ? std::min(m_colorBar.GetPreferredHeight(), height) : height;
            PlaceChild(m_colorBar, x, rest.top, column, colorHeight);
        }
        if (paneShown)
            PlaceChild(m_rightBar, x, rest.top + colorHeight, column, height - colorHeight);
        else
            PlaceChild(m_rightBar, x, rest.top, 0, height);
        rest.right = std::max(client.left, rest.right - column);
    } else {
        PlaceChild(m_rightBar, rest.right, rest.top, 0, rest.bottom - rest.top);
    }

    if (m_configBox.GetHandle() != nullptr) {
        // The strip holds one tool cell (its icon) with its margin around.
        const int preferred = m_toolBox.GetToolCellWidth() + 2 * m_configBox.GetMargin();
        const int height = std::min(preferred, static_cast<int>(rest.bottom - rest.top));
        PlaceChild(m_configBox, rest.left, rest.top, rest.right - rest.left, height);
        rest.top += std::max(0, height);
    }

    if (m_context.IsShown(kit::kFrameShowRuler)) {
        const int thickness = std::min(m_rulerThickness, static_cast<int>(rest.bottom - rest.top));
        PlaceChild(m_horizontalRuler, rest.left, rest.top, rest.right - rest.left, thickness);
        rest.top += std::max(0, thickness);
        const int side = std::min(m_rulerThickness, static_cast<int>(rest.right - rest.left));
        PlaceChild(m_verticalRuler, rest.left, rest.top, side, rest.bottom - rest.top);
        rest.left += std::max(0, side);
    }

    PlaceChild(m_view, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top);
}

// ---- Closing ----

void CPaintFrame::OnClose()
{
    if (!CanClose())
        return;
    m_handover.GiveBackFrom(m_window);
    DestroyWindow();
}

void CPaintFrame::OnDestroy()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (m_owner == nullptr && !IsEmbedded() && settings != nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(m_window, &placement))
            settings->SaveWindowPlacement(m_prefix, placement);
    }
    m_context.Save(m_prefix);
    if (CColorBox* box = GetColorBox())
        CPaintFrameContext::SaveColors(box->GetForeColor(), box->GetBackColor(), box->GetMode());
    // A window destroyed without WM_CLOSE (its object going) still gives the
    // main window back, where it was.
    m_handover.GiveBack(nullptr);
    if (m_observer != nullptr)
        m_observer->OnPaintFrameDestroyed(this);
}

// ---- Messages ----

bool CPaintFrame::PreTranslateMessage(MSG* message)
{
    if (m_window == nullptr || IsDestroying())
        return false;
    if (m_accelerators && message->message >= WM_KEYDOWN && message->message <= WM_SYSDEADCHAR &&
        (message->hwnd == m_window || ::IsChild(m_window, message->hwnd))) {
        // Keys typed into an edit box of the option strip are its own:
        // Delete, the letters of the tools and Ctrl+C there must not change
        // the picture.
        wchar_t className[16] = {};
        ::GetClassNameW(message->hwnd, className, 16);
        if (::lstrcmpiW(className, L"Edit") != 0 &&
            ::TranslateAcceleratorW(m_window, m_accelerators, message) != 0)
            return true;
    }
    return CFrame::PreTranslateMessage(message);
}

bool CPaintFrame::OnNotify(NMHDR* header, LRESULT& result)
{
    if (header == nullptr)
        return false;
    if (header->code == TBN_DROPDOWN) {
        const auto* dropDown = reinterpret_cast<const NMTOOLBARW*>(header);
        const UINT id = static_cast<UINT>(dropDown->iItem);
        if (id != ID_PAINT_ZOOM_OUT && id != ID_PAINT_ZOOM_IN)
            return false;
        RECT button{};
        ::SendMessageW(header->hwndFrom, TB_GETRECT, id, reinterpret_cast<LPARAM>(&button));
        POINT point{button.left, button.bottom};
        ::ClientToScreen(header->hwndFrom, &point);
        const kit::CApplication* application = kit::GetApplication();
        CMenuOwner menu(application != nullptr
                            ? application->LoadMenu(id == ID_PAINT_ZOOM_IN ? IDR_PAINT_ZOOM_IN_MENU
                                                                           : IDR_PAINT_ZOOM_OUT_MENU)
                            : nullptr);
        if (menu) {
            HMENU popup = ::GetSubMenu(menu, 0);
            UpdatePopupMenu(popup, 0);
            ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, point.x, point.y, 0, m_window, nullptr);
        }
        result = TBDDRET_DEFAULT;
        return true;
    }
    if (AnswerToolTipRequest(*this, header)) {
        result = 0;
        return true;
    }
    return false;
}

LRESULT CPaintFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrame::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Layout();
        break;
    case WM_SETFOCUS:
        if (m_view.GetHandle() != nullptr) {
            ::SetFocus(m_view);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT:
        // The children cover the client area.
        ::ValidateRect(m_window, nullptr);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(reinterpret_cast<NMHDR*>(lParam), result))
            return result;
        break;
    }
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        // An accelerator reaches here whatever its command's state: a
        // disabled command is not run from its key either.
        if (HIWORD(wParam) == 1 && lParam == 0 && !IsCommandEnabled(id))
            return 0;
        if (OnFrameCommand(id))
            return 0;
        // Anything else goes to the active view.
        break;
    }
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND:
        if (CSimpleBar* bar = GetMainBar()) {
            LRESULT result = 0;
            if (ForwardMenuBarMessage(*bar, *this, message, wParam, lParam, result))
                return result;
        } else if (message == WM_INITMENUPOPUP) {
            UpdatePopupMenu(reinterpret_cast<HMENU>(wParam), lParam);
        }
        break;
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

bool CPaintFrame::GetToolTipText(UINT id, CString& text)
{
    CSimpleBar* bar = GetMainBar();
    if (bar != nullptr && bar->GetToolTipText(id, text))
        return true;
    return m_rightBar.GetHandle() != nullptr && m_rightBar.GetToolTipText(id, text) != 0;
}

// ---- Help ----

void CPaintFrame::ShowHelp()
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return;
    // The resource's memory is read-only: the page goes into a stream of its
    // own.
    CMemoryStream stream(nullptr, 4096);
    const bool loaded =
        application->LoadBinaryResource(IDR_PAINT_HELP, &stream) && stream.Seek(0, 0, nullptr);
    CString title;
    LoadFrameText(IDS_PAINT_HELP_TITLE, title);
    CHelpWindow::ShowHelpWindow(m_window, title, IDI_PAINT_EDITOR, loaded ? &stream : nullptr,
                                application->GetInstance());
}

} // namespace paint
