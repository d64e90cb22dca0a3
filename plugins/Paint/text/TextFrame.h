#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"
#include "plugins/Paint/text/TextAttributes.h"
#include "plugins/Paint/text/TextBar.h"
#include "plugins/Paint/text/TextView.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"

namespace paint {

class CTextFrame;

// Told after every change the user makes in the text input window (text,
// font, size, style, alignment, angles); the observer reads the window's
// attributes with GetAttributes.
class CTextFrameObserver : public CObserver
{
public:
    virtual void OnTextChanged(CTextFrame* frame) = 0;

protected:
    ~CTextFrameObserver() = default;
};

// The small "Input Text" window the text tool opens beside a placed text
// block: a rebar with the font list, the size box, the style, alignment and
// angle buttons, and a multi-line edit below. It keeps its own copy of the
// text attributes and tells its observers after every change.
//
// The text tool owns the object; the window may go before it (the close box),
// after which IsShown answers 0 and the attributes stay readable. Deleting
// the object destroys a window still open. Window thread only.
class CTextFrame final : public CFrame,
                         public CPopupMenuHandler,
                         public CToolBarCmdTarget,
                         public CObserverTarget
{
public:
    static constexpr UINT kBarId = 101;
    static constexpr UINT kEditId = 301;
    static constexpr int kDefaultWidth = 440;
    static constexpr int kDefaultHeight = 300;
    // The window opens this far right of and below the point it is given.
    static constexpr int kOffset = 10;

    CTextFrame();
    ~CTextFrame() override;

    // Copies attributes and, while the window exists, shows them in its
    // controls (without telling the observers).
    void SetAttributes(const CTextAttributes& attributes);
    const CTextAttributes& GetAttributes() const { return m_attributes; }

    bool AddObserver(CTextFrameObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CTextFrameObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

    // 1 from the window's initial update until its destruction, else 0.
    int IsShown() const { return m_shown; }
    // Destroys the window, first handing a focus inside it to the owner's
    // top-level window. Nothing when no window exists.
    void Close();
    // Creates the window owned by owner (the paint view's window), at
    // screenPoint + (10, 10), sized as it was last closed (440 x 300 the
    // first time). False when no window could be made, or one exists.
    bool CreateInputWindow(HWND owner, POINT screenPoint);

    HWND GetOwner() const { return m_owner; }
    CTextBar& GetTextBar() { return m_textBar; }
    CTextView& GetTextView() { return m_textView; }

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    bool GetToolTipText(UINT id, CString& text) override;

    // The window's own commands (also reached by tests): true when the
    // command is one of the window's.
    bool OnTextCommand(UINT id, UINT code);

private:
    int OnCreate();
    void OnClose();
    void OnDestroy();
    void OnSize();
    bool OnNotify(NMHDR* header, LRESULT& result);
    void ShowAngleMenu(const RECT& button);
    void RunAngleDialog();
    void SetAngles(int lineAngle, int charAngle);
    // Shows the attributes in the font list, the size box and the edit.
    void RefreshControls();
    // Applies the attributes to the tool bar's check states now, not at the
    // next idle.
    void UpdateButtons();
    // False when an observer destroyed this object: the caller returns at
    // once.
    bool Notify();

    CTextBar m_textBar;
    CTextView m_textView;
    HWND m_owner = nullptr;
    int m_shown = 0;
    CTextAttributes m_attributes;
    // Set while the controls are filled from the attributes, so that the
    // edit's change notifications it causes are not taken as typing.
    bool m_refreshing = false;
};

} // namespace paint
