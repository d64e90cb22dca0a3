#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "window/core/Window.h"

class IEditorServiceController;

// Told on the frame's thread when the frame window is gone.
class CCropboardFrameObserver
{
public:
    virtual void OnCropboardFrameDestroyed() = 0;

protected:
    ~CCropboardFrameObserver() = default;
};

// The crop board: a top-level window showing a copy of an image at its own
// size, in which the user drags a rectangle with the left button. "OK"
// (Ctrl+S) and "OK && Save" (Ctrl+Shift+S) crop the copy to the rectangle
// (the whole picture stays when none is drawn) and close the window; closing
// it any other way keeps the result 0.
//
// A member object of its owner, made and destroyed on the window's thread;
// a window still open when the object goes is destroyed with it.
class CCropboardFrame final : public CWindow
{
public:
    // The commands, as WM_COMMAND identifiers.
    static constexpr int kCommandOk = 0xE101;
    static constexpr int kCommandOkAndSave = 0xE102;

    enum : int
    {
        kResultNone = 0,
        kResultOk = 1,
        kResultOkAndSave = 2,
    };

    CCropboardFrame() = default;
    ~CCropboardFrame() override;

    // Kept for the session; not owned.
    void SetController(IEditorServiceController* controller) { m_controller = controller; }
    IEditorServiceController* GetController() const { return m_controller; }
    void SetObserver(CCropboardFrameObserver* observer) { m_observer = observer; }

    // Creates the window owned by owner and titled title, showing a copy of
    // image. 1 on success; 0 for a null or empty image, a failed copy or a
    // window that cannot be made.
    int Create(HWND owner, const wchar_t* title, const CImage* image);
    // 1 while the window exists.
    int IsWindowAlive() const;
    int GetResult() const { return m_result; }
    // The current picture: cropped after "OK", else the copy as shown.
    CImage* GetImage() { return &m_image; }
    // The rectangle dragged so far, in picture coordinates; empty when none.
    const RECT& GetSelection() const { return m_selection; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;

private:
    void OnPaint();
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    bool OnCommand(int id);
    void Confirm(int result);
    POINT ToPicture(POINT point) const;

    IEditorServiceController* m_controller = nullptr;
    CCropboardFrameObserver* m_observer = nullptr;
    CImage m_image;
    RECT m_selection{};
    POINT m_anchor{};
    bool m_dragging = false;
    int m_result = kResultNone;
};
