#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// windowsx.h defines SubclassWindow as a macro, which rewrites the member of
// the same name; it is never included where this header is.
#ifdef SubclassWindow
#error "windowsx.h must not be included together with window/core/Window.h"
#endif

// The base of every window object: binds one window handle to one object on
// the thread that owns the window and sends the window's messages through one
// common window procedure to the object's virtual message switch.
//
// Threading: a window object is created, bound, used and destroyed on its
// window's thread only; bindings live in that thread's state, so another
// thread (or another module's copy of the framework) never finds them.
// Ownership: the object never destroys its window. PostNcDestroy is the last
// call the framework makes on it; an object that dies with its window deletes
// itself there.
class CWindow
{
public:
    // Framework window classes, for RegisterWindowClasses.
    static constexpr UINT kGeneralClass = 1; // "PIXAVONWND"
    static constexpr UINT kBarClass = 2;     // "PIXAVONBAR"

    CWindow() = default;
    virtual ~CWindow() = default;

    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Asked after WM_INITDIALOG whether the window should be centred.
    virtual bool ShouldAutoCenter() { return false; }
    // Called right after the handle is bound, before the procedure is replaced.
    virtual void PreSubclassWindow() {}
    // True consumes the message before translation and dispatch.
    virtual bool PreTranslateMessage(MSG* message) { return false; }
    // A message reflected from the parent to this control's object; result
    // may be null. True when taken.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }
    virtual WNDPROC* GetSuperWndProcAddr() { return &m_superWndProc; }
    // Names the general class when the structure names none; false vetoes
    // the creation.
    virtual bool PreCreateWindow(CREATESTRUCTW& cs);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return HandleMessage(message, wParam, lParam);
    }
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message switch of each class, falling back to its base class.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Reflects WM_NOTIFY to the object of the sending control.
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called once, after the window was unbound at WM_NCDESTROY or when a
    // creation failed before the window was bound.
    virtual void PostNcDestroy() {}

    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                  int y, int width, int height, HWND parent, HMENU menu, void* parameter);
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWindow* parent, UINT id, void* parameter);
    bool Create(const wchar_t* windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                HMENU menu, void* parameter);
    bool CreateChild(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                     CWindow* parent, UINT id, void* parameter);

    // Binds handle to this object in the calling thread's map. False, changing
    // nothing, for null or a handle the map already binds.
    bool Attach(HWND window);
    HWND Detach();
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(int id, CWindow* parent);
    HWND UnsubclassWindow();
    bool DestroyWindow();

    static CWindow* FromHandlePermanent(HWND window);
    LRESULT Default();
    LRESULT CallCurrentWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    static bool RegisterWindowClasses(UINT classes);

    HWND GetHandle() const { return m_window; }
    operator HWND() const { return m_window; }

    // One-call wrappers.
    BOOL ClientToScreen(POINT* point) const { return ::ClientToScreen(m_window, point); }
    BOOL ClientToScreen(RECT* rect) const { return ClientToScreen(m_window, rect); }
    BOOL ScreenToClient(POINT* point) const { return ::ScreenToClient(m_window, point); }
    BOOL ScreenToClient(RECT* rect) const { return ScreenToClient(m_window, rect); }
    static BOOL ClientToScreen(HWND window, RECT* rect);
    static BOOL ScreenToClient(HWND window, RECT* rect);
    BOOL EnableWindow(bool enable) { return ::EnableWindow(m_window, enable); }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_window) != FALSE; }
    BOOL ShowWindow(int command) { return ::ShowWindow(m_window, command); }
    BOOL MoveWindow(int x, int y, int width, int height, bool repaint = true)
    {
        return ::MoveWindow(m_window, x, y, width, height, repaint);
    }
    BOOL MoveWindow(const RECT& rect, bool repaint = true)
    {
        return MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    }
    BOOL SetWindowPos(const CWindow* insertAfter, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_window, insertAfter != nullptr ? insertAfter->m_window : nullptr, x, y, cx,
                              cy, flags);
    }
    void OffsetChildWindow(HWND child, int dx, int dy);
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongW(m_window, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLongW(m_window, GWL_EXSTYLE)); }
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    bool GetWindowText(CString& text) const { return GetWindowTextOf(m_window, text); }
    static bool GetWindowTextOf(HWND window, CString& text);
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_window, bar); }
    int SetScrollPos(int bar, int pos, bool redraw = true)
    {
        return ::SetScrollPos(m_window, bar, pos, redraw);
    }
    BOOL GetScrollRange(int bar, int* minimum, int* maximum) const
    {
        return ::GetScrollRange(m_window, bar, minimum, maximum);
    }
    BOOL SetScrollRange(int bar, int minimum, int maximum, bool redraw = true)
    {
        return ::SetScrollRange(m_window, bar, minimum, maximum, redraw);
    }
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    bool SetScrollInfo(int bar, SCROLLINFO* info, bool redraw = true);
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(int bar, bool show = true);
    bool ScrollWindow(int dx, int dy, const RECT* scroll = nullptr, const RECT* clip = nullptr);
    HWND GetDescendantWindow(int id) const { return GetDescendantWindowOf(m_window, id); }
    static HWND GetDescendantWindowOf(HWND window, int id);
    void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep, bool objectsOnly)
    {
        SendMessageToDescendantsOf(m_window, message, wParam, lParam, deep, objectsOnly);
    }
    static void SendMessageToDescendantsOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool deep,
                                           bool objectsOnly);
    HWND GetTopLevelParent() const { return GetTopLevelParentOf(m_window); }
    static HWND GetTopLevelParentOf(HWND window);
    static HWND GetParentOrOwner(HWND window);
    HWND GetOutermostParent() const;
    bool IsTopParentActive() const;
    void ForegroundTopParent();
    void CenterWindow(const CWindow* on = nullptr);

protected:
    HWND m_window = nullptr;
    WNDPROC m_superWndProc = nullptr;

private:
    // The clean-up at WM_NCDESTROY; the object is not touched after it.
    LRESULT OnNcDestroy();
};

// Makes window the object that the next window created on this thread is
// bound to. False when the thread's hook cannot be installed.
bool ArmCreationHook(CWindow* window);
// True when the hook took the pending object; otherwise clears it, false.
bool DisarmCreationHook();
LRESULT CALLBACK CommonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Hands the thread's current message to the object of child.
bool ReflectLastMessage(HWND child, LRESULT* result);
// Offers message to the bound windows from its window up through its parents,
// ending after stop.
bool WalkPreTranslateTree(HWND stop, MSG* message);
