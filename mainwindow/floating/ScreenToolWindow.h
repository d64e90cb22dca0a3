#pragma once

#include "base/core/Platform.h"

#include <functional>
#include <memory>

#include "mainwindow/floating/ScreenBar.h"
#include "mainwindow/screenbars/ScreenBarEnvironment.h"

class CCarouselBar;
class CCoolBar;
class CEditToolBar;
class CImageController;
class CImageWindow;
class CMainFrameContext;
class COperationToolBar;
class CSwitchToolBar;
class CViewToolBar;

// The screen tool window: the operation, edit, view and switch tool bars
// in a row the main window shows at the bottom of its client area in the
// modern style and floats at a screen edge in full screen, the edit bar,
// the carousel of thumbnails and the view bar in one group centred between
// the other two. The tool buttons can be shrunk away (the edit and view bars
// go), and so can the carousel's thumbnails. The carousel follows the
// controller and the image window only while the window is shown. Window
// thread only; the object destroys its window at the latest.
class CScreenToolWindow : public CScreenBar
{
public:
    using CloseHandler = std::function<void()>;

    // Where the bars go in a strip of one row, as laid out.
    struct Placement
    {
        RECT operation;
        RECT edit;
        RECT centre;
        RECT view;
        RECT toolSwitch;
    };
    // Content widths of the bars (0: no such bar) and the centre's claim.
    struct Widths
    {
        int operation;
        int edit;
        int view;
        int toolSwitch;
        int centre;
    };

    CScreenToolWindow();
    ~CScreenToolWindow() override;

    // What the child bars work with; given before Create.
    void SetBarEnvironment(const CScreenBarEnvironment& environment)
    {
        m_environment = environment;
        SetMenuEnvironment(environment);
    }
    // Lock and auto-hide come from the context's tool-bar bit. False on
    // failure, a child bar that could not be made included.
    virtual bool Create(HWND owner, DWORD style, const CMainFrameContext& context);
    using CFloatingWindow::Create;
    // Tool size, carousel and tool-strip shrinking.
    virtual void ApplyFrameContext(const CMainFrameContext& context);
    virtual void OnSkinChanged();
    // 1 when the flag changed and the window exists.
    virtual int SetCarouselShrinked(bool shrink);
    virtual int SetToolShrinked(bool shrink);
    void SetToolSize(int size);
    int GetToolSize() const { return m_toolSize; }
    bool IsCarouselShrunk() const { return m_carouselShrunk != 0; }
    bool IsToolStripShrunk() const { return m_toolStripShrunk != 0; }
    int GetSkinReloads() const { return m_skinReloads; }
    void SetCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }
    // The strip height the frame gives the docked window.
    int GetBarHeight() const;
    // "ScreenBar.HeightSpace", values outside 2..32 as 6.
    int GetHeightSpace() const { return m_heightSpace; }

    // The row's arithmetic: the switch and operation bars at the ends
    // (halving what is left when they do not fit), the edit bar, centre and
    // view bar one group centred between them with a gap of at most half
    // the spacing on each side of the centre. Heights are the caller's.
    static Placement ComputePlacement(const RECT& area, const Widths& widths, int spacing);
    // The same with the centre's width for the free room asked of centreFor
    // (the carousel's whole cells), never more than the room.
    static Placement ComputePlacement(const RECT& area, const Widths& widths, int spacing,
                                      const std::function<int(int free)>& centreFor);

    // What the carousel shows and follows; lent, either may be null.
    void SetCarouselSources(CImageController* controller, CImageWindow* imageWindow);
    CCarouselBar* GetCarousel() const { return m_carousel.get(); }

    COperationToolBar* GetOperationBar() const { return m_operation.get(); }
    CEditToolBar* GetEditBar() const { return m_edit.get(); }
    CViewToolBar* GetViewBar() const { return m_view.get(); }
    CSwitchToolBar* GetSwitchBar() const { return m_switch.get(); }

    SIZE GetPreferredSize() override;
    const wchar_t* GetSectionName() const override { return L"ScreenToolBar"; }
    int GetDefaultAttachSide() const override { return kAttachBottom; }
    void AdjustPosition(POINT& topLeft, const RECT& monitor) override { topLeft.x = monitor.left; }
    int GetMaxTransparency() override;
    UINT GetLockCommand() const override { return 30473; }
    UINT GetAutoHideCommand() const override { return 30474; }
    SIZE GetCloseButtonSize() override { return SIZE{0, 0}; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetTitle(CString& title) override;
    void OnClose() override;
    void CheckPointer() override;
    void OnHidden() override;

protected:
    bool CreateChildren();
    void Resize();
    void Layout();

    CScreenBarEnvironment m_environment;
    std::unique_ptr<COperationToolBar> m_operation;
    std::unique_ptr<CEditToolBar> m_edit;
    std::unique_ptr<CCarouselBar> m_carousel;
    CImageController* m_carouselController = nullptr;
    CImageWindow* m_carouselImageWindow = nullptr;
    std::unique_ptr<CViewToolBar> m_view;
    std::unique_ptr<CSwitchToolBar> m_switch;
    int m_toolSize = 1;
    int m_carouselShrunk = 0;
    int m_toolStripShrunk = 0;
    int m_skinReloads = 0;
    int m_heightSpace = 6;
    CloseHandler m_closeHandler;
};
