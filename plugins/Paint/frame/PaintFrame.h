#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/frame/PaintFrameContext.h"
#include "plugins/Paint/options/ToolConfigBox.h"
#include "plugins/Paint/panes/ColorBar.h"
#include "plugins/Paint/panes/LeftBar.h"
#include "plugins/Paint/panes/RightBar.h"
#include "plugins/Paint/toolbox/ToolBox.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/view/PaintView.h"
#include "plugins/Paint/view/PaintViewFrame.h"
#include "services/bases/MainWindowHandover.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"
#include "window/panes/RulerWindow.h"

#include <memory>
#include <string>

class CCmdUI;
class CColorBox;
class CSimpleBar;
class CWindowCloaking;
class IWindowController;

namespace paint {

class CImageService;
class CPaintDocument;
class CPaintFrame;
class CSelection;
class CSurface;

// Told on the frame's thread when the frame's window is gone, so that the
// worker that runs the frame can end its loop. The frame posts no quit
// message: the worker's loop is nested inside the program's, and a quit
// would end that one too.
class CPaintFrameObserver
{
public:
    virtual void OnPaintFrameDestroyed(CPaintFrame* frame) = 0;

protected:
    ~CPaintFrameObserver() = default;
};

// The paint editor's window: a top-level frame (or a child window of a host
// pane for the embedded viewer) holding the paint view, the tool box, the
// option strip, the rulers, the status bar and the side windows, the editor
// object, the tool manager and the brush tips. It lays them out, keeps its
// view flags and placement in the plug-in's settings under its prefix,
// routes every menu, tool-bar and accelerator command and decides which are
// enabled. While the document is read-only (the viewers) every command that
// would change the image is disabled and refused. A command that is
// disabled is not run from its accelerator either.
//
// CMainFrame derives from it: it owns the document and the rebar, adds OK
// and OK & Save, the result image and the Filters menu. A derived frame that
// owns the document detaches it (DetachDocument) in its own destructor,
// before its document goes.
//
// The Image and Layers menu commands are members implemented beside the
// frame (OnImageCommand, UpdateImageCommand).
//
// Window thread only. The frame owns its child windows' objects, the editor,
// the tool manager and the brush tips; the document, the host's window
// controller, the image service, the observer and the cloaking are
// borrowed. The editor's current tool is cleared before the tool manager
// deletes the tools.
class CPaintFrame : public CFrame, public CPopupMenuHandler, public CToolBarCmdTarget
{
public:
    static constexpr UINT kMainBarId = 101;
    static constexpr UINT kStatusBarId = 102;
    static constexpr int kStatusPaneCount = 6;
    // At 96 dots per inch; pane 0 takes what the others leave.
    static constexpr int kStatusPaneWidths[kStatusPaneCount] = {-1, 80, 120, 120, 80, 50};
    static constexpr UINT kFirstToolCommand = CToolMgr::kFirstToolCommand;
    static constexpr UINT kLastToolCommand = 41100;
    // Tries of the next free layer name before the last one made is taken.
    static constexpr int kLayerNameTries = 100;
    // The name the selection's save and open dialogs start with.
    static constexpr wchar_t kSelectionFileName[] = L"Selection.vqd";
    // Settings prefix of the off-site viewer.
    static constexpr wchar_t kViewerPrefix[] = L"Viewer";

    CPaintFrame();
    ~CPaintFrame() override;
    CPaintFrame(const CPaintFrame&) = delete;
    CPaintFrame& operator=(const CPaintFrame&) = delete;

    // Before Create: the host's controller (placement hand-over), the
    // settings prefix, the restricted tool set of the viewers, the observer,
    // and the cloaking used to take the main window's place (null: the
    // process's).
    void SetWindowController(IWindowController* controller) { m_handover.SetController(controller); }
    IWindowController* GetWindowController() const { return m_handover.GetController(); }
    void SetSettingsPrefix(const wchar_t* prefix) { m_prefix = prefix != nullptr ? prefix : L""; }
    const CString& GetSettingsPrefix() const { return m_prefix; }
    void SetViewerRestrictions(bool restricted) { m_viewerRestrictions = restricted ? 1 : 0; }
    bool HasViewerRestrictions() const { return m_viewerRestrictions != 0; }
    void SetObserver(CPaintFrameObserver* observer) { m_observer = observer; }
    void SetCloaking(const CWindowCloaking* cloaking) { m_handover.SetCloaking(cloaking); }
    // Handed to the editor; borrowed.
    void SetImageService(CImageService* service) { m_editor.SetImageService(service); }

    // Makes the tools (the restricted set for a viewer) and the window: a
    // visible child of parent with childId when parent is given, else an
    // overlapped window owned by owner (or free). rect null: an owned frame
    // starts empty and takes the host's placement, a free one at the system
    // default position. At most one of owner and parent. False when the
    // tools or the window cannot be made.
    bool Create(HWND owner, HWND parent, UINT childId, const RECT* rect, const wchar_t* name,
                bool viewerRestrictions);
    bool IsWindowAlive() const;
    HWND GetOwnerWindow() const { return m_owner; }
    HWND GetParentWindow() const { return m_parent; }
    bool IsEmbedded() const { return m_parent != nullptr; }
    const CString& GetDocumentName() const { return m_name; }

    // The document goes to the editor, then the view; the side windows get
    // the view's paper; the layer count starts the layer names. False, with
    // nothing attached, when the editor or the view refuses it.
    bool AttachDocument(CPaintDocument* document);
    // Cancels an unfinished tool edit, then detaches everything from the
    // document.
    void DetachDocument();
    bool HasDocument() const { return m_editor.HasDocument(); }
    // No document, or a document opened read-only.
    bool IsReadOnly() const { return m_editor.IsReadOnly(); }

    // Slots a derived frame overrides.
    virtual bool IsFlatStyle() const { return false; }
    virtual bool CanClose() { return true; }
    // The rebar with menu and tool bar; none here.
    virtual CSimpleBar* GetMainBar() { return nullptr; }
    // Every status text passes here before it reaches the status bar.
    virtual void OnStatusText(int pane, const wchar_t* text, int extra) {}

    // Status pane text; a pane the bar lacks is ignored.
    void SetStatusText(int pane, const wchar_t* text);
    // Pane 0: the document's name, else "Press F1 for help.".
    void UpdateStatusTitle();

    // The children and parts.
    CPaintEditor& GetEditor() { return m_editor; }
    CPaintView& GetView() { return m_view; }
    // Null without a document.
    CPaintPaper* GetPaper();
    CSelection* GetSelection();
    CImageService* GetImageService() const { return m_editor.GetImageService(); }
    CToolBox& GetToolBox() { return m_toolBox; }
    CToolConfigBox& GetToolConfigBox() { return m_configBox; }
    CToolMgr& GetToolMgr() { return m_toolMgr; }
    // The standard tips, made on the first call.
    CBrushMgr& GetBrushMgr();
    // Null while the frame has no colour bar.
    CColorBox* GetColorBox();
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CColorBar& GetColorBar() { return m_colorBar; }
    CRightBar& GetRightBar() { return m_rightBar; }
    CRulerWindow& GetRuler(bool vertical) { return vertical ? m_verticalRuler : m_horizontalRuler; }
    CPaintFrameContext& GetContext() { return m_context; }
    const CPaintFrameContext& GetContext() const { return m_context; }
    // What the tools and the view see of the frame.
    CPaintToolFrame& GetToolFrame() { return m_toolFrame; }
    CPaintViewFrame& GetViewFrame() { return m_viewFrame; }
    // The target of the side windows' buttons and menus; its window gets
    // their WM_COMMAND.
    CToolBarCmdTarget* GetCommandTarget() { return this; }
    // The interface scale step of the frame's window (0 to 2), fixed at
    // creation; the side windows size their pictures by it.
    int GetSizeClass() const { return m_sizeClass; }
    // The line height of the interface font plus 6.
    int GetRulerThickness() const { return m_rulerThickness; }

    // Ends the current tool's pending work (committing it).
    bool ReactivateTool();
    // The tool at index of the tool manager becomes current; false out of
    // range or when it refuses.
    bool SelectTool(int index);
    // The tool with that internal name ("Move Tool", "TextTool", ...).
    bool SelectToolByName(const wchar_t* name);
    // The selection's bounds, or the whole image without a selection, cut
    // to the active layer; false when that is empty or there is no layer.
    bool GetArea(RECT& area);
    // The surface made the area's size and cleared; the active layer, or
    // null when there is no paper, no layer or the area is empty.
    CImageSurface* StartAreaSurface(const RECT& area, CSurface& surface);
    // The area's pixels of the active layer (through the selection mask
    // into a cleared surface when there is a selection); false when empty.
    bool CopyArea(const RECT& area, CSurface& copy);
    // The area's pixels left behind when the copy floats away: transparent
    // without a selection, else the layer's area with the selected pixels
    // cleared.
    bool MakeAreaBackground(const RECT& area, CSurface& background);
    // The "Move Tool" becomes current and floats image with its top-left
    // corner at topLeft over area, whose pixels are first replaced by
    // background (same size as area). False without a document, a layer or
    // the tool.
    bool FloatImage(const CSurface& image, const CSurface& background, const RECT& area, POINT topLeft);
    // The next layer name no layer has: "Background" for count 0, else
    // "Layer n", from the frame's counter (which it advances).
    std::wstring MakeNextLayerName();
    int GetLayerNameCounter() const { return m_layerNameCounter; }

    // The Image and Layers menu commands (implemented beside the frame):
    // true when the id is one of them (handled, or refused while the image
    // is read-only).
    bool OnImageCommand(UINT id);
    bool UpdateImageCommand(UINT id, CCmdUI* commandUI);

    // Whether the command is enabled now, through OnUpdateCmdUI (a derived
    // frame's answers included).
    bool IsCommandEnabled(UINT id);
    // Runs a command as WM_COMMAND from a menu would; false when it is not
    // the frame's or is refused.
    bool OnFrameCommand(UINT id);
    // Places the children in the client area.
    void Layout();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    bool GetToolTipText(UINT id, CString& text) override;

private:
    // The tools' and the view's ways to the frame. Two small links instead
    // of two more bases: both interfaces name IsFlatStyle with different
    // answer types.
    class CToolFrameLink : public CPaintToolFrame
    {
    public:
        explicit CToolFrameLink(CPaintFrame& frame) : m_frame(frame) {}
        HWND GetFrameWindow() const override;
        CPaintEditor* GetEditor() override;
        CPaintPaper* GetPaper() override;
        CViewContext* GetViewContext() override;
        CColorBox* GetColorBox() override;
        CToolMgr* GetToolMgr() override;
        CBrushMgr* GetBrushMgr() override;
        CImageService* GetImageService() override;
        bool SelectTool(int index) override;
        void OnToolChanged() override;
        bool IsFlatStyle() const override;

    private:
        CPaintFrame& m_frame;
    };
    class CViewFrameLink : public CPaintViewFrame
    {
    public:
        explicit CViewFrameLink(CPaintFrame& frame) : m_frame(frame) {}
        HWND GetFrameWindow() const override;
        int IsFlatStyle() const override;
        void SetStatusText(int pane, const wchar_t* text) override;
        CRulerWindow* GetRuler(bool vertical) override;

    private:
        CPaintFrame& m_frame;
    };

    int OnCreate();
    void OnClose();
    void OnDestroy();
    bool OnNotify(NMHDR* header, LRESULT& result);
    void ShowFrame();
    bool BuildAccelerators();
    void ApplyFlags();
    void ApplyBoardFlags();
    void OnToolChanged();
    bool IsChangingCommand(UINT id) const;
    bool UpdateEditCommand(CCmdUI* commandUI);
    bool OnEditCommand(UINT id);
    bool OnViewCommand(UINT id);
    bool OnSelectionCommand(UINT id);
    bool CopyToClipboard(bool cut, bool withAlpha);
    bool Paste(bool withAlpha);
    bool FillArea(bool transparent);
    bool TransformArea(UINT id);
    bool ClipboardHasContent() const;
    bool SaveSelection();
    bool LoadSelection();
    void ShowHelp();
    void ShowAbout();

    HWND m_owner = nullptr;
    HWND m_parent = nullptr;
    CString m_name;
    CString m_prefix;
    CToolFrameLink m_toolFrame{*this};
    CViewFrameLink m_viewFrame{*this};
    // The editor before the view: the view's paper leaves the editor's
    // observers when it goes.
    CPaintEditor m_editor;
    CPaintView m_view;
    CStatusBar m_statusBar;
    CPaintFrameContext m_context;
    CMainWindowHandover m_handover;
    CPaintFrameObserver* m_observer = nullptr;
    CToolBox m_toolBox;
    CColorBar m_colorBar;
    CLeftBar m_leftBar;
    CRightBar m_rightBar;
    CRulerWindow m_horizontalRuler{false};
    CRulerWindow m_verticalRuler{true};
    CToolConfigBox m_configBox;
    std::unique_ptr<CBrushMgr> m_brushMgr;
    CToolMgr m_toolMgr;
    // Table 114 and one entry per tool shortcut.
    CHandleOwner<NullHandleTraits<HACCEL, &::DestroyAcceleratorTable>> m_accelerators;
    int m_layerNameCounter = 0;
    int m_rulerThickness = 0;
    int m_sizeClass = 0;
    int m_viewerRestrictions = 0;
};

} // namespace paint
