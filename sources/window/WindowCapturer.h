#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "sources/common/CaptureWindowParts.h"
#include "window/core/Window.h"
#include "window/panes/RectTracker.h"

class CAppContext;
class CWindowCaptureSaver;

// The innermost visible window at a screen point: the window there, or for a
// child window the smallest later sibling in z-order that contains the point,
// so a control covered by a larger sibling such as a group box is found.
// Null when there is no window there.
HWND PickWindowAt(POINT screen);

// Where the capture window goes on a monitor area: its top-left corner
// without a stored "Pos", else the stored offset kept so that at least 10
// pixels of the window stay on the area each way.
POINT PlaceCaptureWindow(const RECT& area, const int* storedPos);
// The "Pos" value of a window rectangle on a monitor area: the left offset in
// the high 16 bits, the top offset in the low 16 bits.
int EncodeCapturePos(const RECT& window, const RECT& area);

// The small always-on-top window of a capture run: a hand that grabs the
// window under the pointer and a cross that crops a rectangle of the screen.
// Each capture is copied into a bitmap and handed to the saver.
//
// A member of its worker, made, run and destroyed on the worker's search
// thread inside that thread's message loop; another thread ends it only by
// posting kCloseMessage. Its destruction (the close box or kCloseMessage)
// stores "Pos" and posts the quit message that ends the loop. While a tool is
// in use it holds the mouse capture and the tracker's screen context, which
// locks window updates; ending the tool or the window gives both back.
class CWindowCapturer : public CWindow
{
public:
    static constexpr UINT kCloseMessage = WM_APP + 100;
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 220;
    static constexpr RECT kCrossTool{10, 46, 34, 70};
    static constexpr RECT kHandTool{10, 84, 34, 108};

    // settings: where "AutoHide" and "Pos" live (section "Window"); null
    // takes the program's.
    explicit CWindowCapturer(CAppContext* settings = nullptr);
    ~CWindowCapturer() override;

    // Creates and shows the window on the calling thread. owner chooses the
    // monitor (null: the one under the pointer). False when the window cannot
    // be made.
    bool Create(CWindowCaptureSaver* saver, HWND owner);

    bool PreTranslateMessage(MSG* message) override;

    bool IsCropMode() const { return m_crop; }
    bool IsGrabMode() const { return m_grab; }
    bool IsAutoHidden() const { return m_hidden; }
    HWND GetHighlightedWindow() const { return m_highlighted; }
    const CRectTracker& GetTracker() const { return m_tracker; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class CTracker : public CRectTracker
    {
    public:
        CTracker();
        // The tracker drew no frame that an erase should take away.
        void ForgetFrame();
    };

    int OnCreate();
    void OnDestroy();
    void OnPaint();
    void OnLButtonDown(POINT client);
    void OnLButtonUp();
    void OnMouseMove(POINT client);
    bool OnCommand(UINT id);

    void BeginCrop();
    void EndCrop();
    void BeginGrab();
    void EndGrab();
    void AutoHide();
    void UndoAutoHide();
    void FollowPointer(POINT screen);
    void InvertFrame(HWND window);
    void ShowFrame(bool shown);
    void TrackCrop();
    void CaptureRect();
    void CaptureWindow();
    // Copies the screen area (screen coordinates) or, with a window, that
    // window's whole area, into a bitmap for the saver.
    void CopyAndSave(HDC source, int x, int y, int width, int height);
    void SetLabel(const wchar_t* text);
    void ShowCropLabel(int left, int top);
    void ShowGrabLabel(HWND window);
    bool GetReferenceArea(RECT& area) const;

    CAppContext* m_settings;
    CWindowCaptureSaver* m_saver = nullptr;
    HWND m_owner = nullptr;
    CCaptureWindowKeys m_keys;
    bool m_grab = false;
    bool m_crop = false;
    bool m_moving = false;
    POINT m_last{};
    // The pointer (screen coordinates) as the last mouse message in crop
    // mode had it: where SPACE starts the rubber band.
    POINT m_cropPoint{};
    HWND m_highlighted = nullptr;
    HCURSOR m_savedCursor = nullptr;
    CIcon m_handTool;
    CIcon m_crossTool;
    CIcon m_emptyCross;
    CIcon m_emptyHand;
    CIcon m_handCursor;
    CIcon m_crossCursor;
    CTracker m_tracker;
    bool m_frameShown = false;
    // The tracker's rubber-band loop is running.
    bool m_tracking = false;
    HWND m_autoHideBox = nullptr;
    bool m_autoHide = true;
    bool m_hidden = false;
    RECT m_shownRect{};
    HWND m_label = nullptr;
    CString m_cropFormat;
    CString m_grabFormat;
};
