#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/View.h"

#include <functional>
#include <utility>

class CImageController;

// The view inside the image window: draws the controller's decoded image of
// the current index fitted into its client area (never enlarged) and centred
// on the background colour; with no image it draws the background and the
// message, if any. It reads the controller's items on the window thread under
// the controller's data lock. It takes no command of its own yet: every
// WM_COMMAND answers 1 (not the view's). Window thread only.
class CImageView : public CView
{
public:
    explicit CImageView(CImageController* controller) : m_controller(controller) {}
    ~CImageView() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool CreateView(HWND parent, const RECT& rect);

    void SetIndex(int index);
    int GetIndex() const { return m_index; }
    void SetMessage(const wchar_t* text);
    const CString& GetMessage() const { return m_message; }
    void SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBorder(bool on);
    bool HasBorder() const { return m_border != 0; }
    void SetShowCheckBoard(bool on) { m_checkBoard = on ? 1 : 0; }
    bool IsCheckBoardShown() const { return m_checkBoard != 0; }
    // The rectangle the image is drawn at (client coordinates); false with
    // nothing to draw.
    bool GetImageRect(RECT& rect);
    // The size of the current decoded image; false without one.
    bool GetImageSize(SIZE& size);
    // Zoom in percent of the drawn image against its own size; 0 with none.
    int GetZoom();
    void Redraw();

protected:
    void OnPaint();
    void Draw(HDC dc, const RECT& client);

    CImageController* m_controller = nullptr;
    int m_index = -1;
    CString m_message;
    COLORREF m_backColor = CLR_INVALID;
    int m_border = 0;
    int m_checkBoard = 0;

    // Type-to-find
public:
    // Takes every character typed into the view (the frame finds items by
    // their names with them); unset, typed characters do nothing.
    using CharacterHandler = std::function<void(wchar_t character)>;
    void SetCharacterHandler(CharacterHandler handler) { m_characterHandler = std::move(handler); }

private:
    CharacterHandler m_characterHandler;
    // The updater's picture
public:
    // What the view asks of the picture the frame keeps for empty panes:
    // drawing it over the background, whether a point lies in its link
    // area, and opening the link.
    class IBackgroundPicture
    {
    public:
        virtual void Draw(HWND view, HDC dc, COLORREF background) = 0;
        virtual bool IsLinkAt(HWND view, POINT point) = 0;
        virtual void OpenLink() = 0;

    protected:
        ~IBackgroundPicture() = default;
    };
    // Lent, outliving the view's window; null: a plain background.
    void SetBackgroundPicture(IBackgroundPicture* picture)
    {
        m_picture = picture;
        Redraw();
    }

private:
    // Whether the picture's link lies under the point while no image shows.
    bool IsPictureLinkAt(POINT point);

    IBackgroundPicture* m_picture = nullptr;
};
