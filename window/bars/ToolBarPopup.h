#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/ModalableWindow.h"
#include "window/bars/ToolBarCtrl.h"

#include <commctrl.h>

class CMessageDispatcher;
class CSystemInfo;
class CToolBar;

// The entry points a popup takes at run time; AnimateWindow is null on
// systems without it, and the popup then appears at once.
struct ToolBarPopupFunctions
{
    BOOL(WINAPI* animateWindow)(HWND window, DWORD time, DWORD flags);
};

// The table looked up in the USER32 the process already uses, never in a file
// found by name, where one planted beside the program would be loaded.
const ToolBarPopupFunctions& GetToolBarPopupFunctions();

// What a tool-bar popup shows and where its commands and notifications go.
class CToolBarPopupHandler
{
public:
    virtual HIMAGELIST GetDisabledImageList() = 0;
    virtual HIMAGELIST GetHotImageList() = 0;
    virtual HIMAGELIST GetNormalImageList() = 0;
    virtual int GetButtonCount() = 0;
    virtual LRESULT GetButtonAt(int index, TBBUTTON* button) = 0;
    virtual bool GetButtonLabel(int index, CString& label) = 0;
    // Non-zero: the popup also gives the WM_COMMAND its default handling.
    virtual LRESULT OnCommand(WPARAM id) = 0;
    virtual LRESULT ForwardNotify(WPARAM wParam, NMHDR* header) = 0;

protected:
    ~CToolBarPopupHandler() = default;
};

// The drop-down of the buttons a rebar band clips: a top-most popup with a
// vertical tool bar of its own, placed beside the chevron like a menu, run in
// its own modal loop. Only one is open at a time in the process (the keyboard
// hook and the open popup are process-wide). Window thread only.
class CToolBarPopup : public CModalableWindow
{
public:
    static constexpr UINT kToolBarId = 107;
    static constexpr DWORD kAnimationTime = 200;
    static constexpr UINT kAnimationBits =
        TPM_HORPOSANIMATION | TPM_HORNEGANIMATION | TPM_VERPOSANIMATION | TPM_VERNEGANIMATION;

    CToolBarPopup();
    // The effect flags and OS index come from info, AnimateWindow from
    // functions; both must outlive the popup.
    CToolBarPopup(const CSystemInfo& info, const ToolBarPopupFunctions& functions);
    ~CToolBarPopup() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shows the popup at point (screen), beside exclusion (screen, may be
    // empty), and runs its loop until it closes; false when the window cannot
    // be created.
    bool Track(CMessageDispatcher& dispatcher, UINT flags, POINT point, const RECT& exclusion,
               CToolBarPopupHandler* handler);

    // Moves rect (its size kept) to point by the alignment flags, inside area
    // (the work area of the monitor nearest the point), then out of
    // exclusion; answers the flags with the animation direction of the side
    // chosen.
    static UINT PlaceRect(UINT flags, POINT point, const RECT& exclusion, const RECT& area, RECT* rect);
    // The AnimateWindow flags for flags, 0 for showing at once.
    DWORD GetAnimation(UINT flags) const;

    bool IsFlat() const { return m_flat; }
    CToolBarCtrl& GetToolBar() { return m_toolBar; }
    static CToolBarPopup* GetOpenPopup();
    // The thread's WH_KEYBOARD hook while a popup is open.
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);

private:
    bool RegisterShadowClass() const;
    bool FillToolBar();
    void PlaceAndShow(UINT flags, POINT point, const RECT& exclusion);
    LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotifyFromToolBar(WPARAM wParam, NMHDR* header);
    void PaintFlatBorder(HDC dc);
    void OnKey(WPARAM key);

    const CSystemInfo& m_info;
    const ToolBarPopupFunctions& m_functions;
    bool m_flat = false;
    CToolBarCtrl m_toolBar;
    bool m_overToolBar = false;
    CToolBarPopupHandler* m_handler = nullptr;
    bool m_showTexts = true;
};

// Presents the buttons of a tool bar that its band clips, from the first one
// reaching the right edge of the tool bar's client area, and posts the chosen
// command back to the tool bar, so it runs after the popup is gone.
class CToolBarExPopupHelper : public CToolBarPopupHandler
{
public:
    explicit CToolBarExPopupHelper(CToolBar* toolBar) : m_toolBar(toolBar) {}

    HIMAGELIST GetDisabledImageList() override;
    HIMAGELIST GetHotImageList() override;
    HIMAGELIST GetNormalImageList() override;
    int GetButtonCount() override;
    LRESULT GetButtonAt(int index, TBBUTTON* button) override;
    bool GetButtonLabel(int index, CString& label) override;
    LRESULT OnCommand(WPARAM id) override;
    LRESULT ForwardNotify(WPARAM wParam, NMHDR* header) override;

    // chevron in screen coordinates; false when no button is clipped.
    bool ShowPopup(CMessageDispatcher& dispatcher, const RECT& chevron);
    // The same with the popup's system answers given.
    bool ShowPopup(CMessageDispatcher& dispatcher, const RECT& chevron, const CSystemInfo& info,
                   const ToolBarPopupFunctions& functions);
    int GetFirstHidden() const { return m_firstHidden; }

private:
    CToolBar* m_toolBar;
    int m_firstHidden = -1;
};
