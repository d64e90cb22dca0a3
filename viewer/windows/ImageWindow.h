#pragma once

#include "base/core/Platform.h"

#include <functional>
#include <vector>

#include "base/graphics/GdiOwners.h"
#include "browser/thumbnail/ThumbnailViewHost.h"
#include "base/text/String.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewInterfaces.h"
#include "window/core/Window.h"

class CImage;
class CImageController;
class CImageItem;
class IImageSource;

// The image window: a title strip over the image view that shows the
// controller's current item. A press on the title strip that moves more than
// 4 pixels in x or y is handed to the drag handler with the pointer's screen
// position (the main window then moves the whole window to another place).
// Its shown flag is its own: the splitters around it ask it, not the system,
// whether it is in use. It is the view's site: it keeps the current index,
// tells its observers of a change and hears the view's zoom. Window thread
// only; the window is destroyed with the object at the latest.
class CImageWindow : public CWindow, public IThumbnailImageWindow, public IImageViewSite
{
public:
    using DragHandler = std::function<void(POINT screen)>;
    // Opens the item at index: via 0 with the viewer the services provide,
    // 1 through the main window's open-item route.
    using OpenHandler = std::function<void(int index, int via)>;

    static constexpr int kDragThreshold = 4;

    explicit CImageWindow(CImageController* controller);
    ~CImageWindow() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A visible child of the parent; false on failure.
    bool Create(CWindow* parent);
    using CWindow::Create;

    // flag is passed on to the image view; 0 when already in that state.
    int ShowWindow(int flag = 0);
    int HideWindow(int flag = 0);
    bool IsShown() const { return m_shown != 0; }

    CImageView* GetView() { return &m_view; }
    CImageController* GetController() const { return m_controller; }

    // The current item: index -1 for none. The view shows it (loads it and
    // lays out again); the subscribed observers are told of a change
    // (quiet: they move their own current item without telling anyone
    // again).
    void SetCurrentIndex(int index, bool quiet = false);
    CImageItem* GetCurrentItem() const;
    bool GetCurrentImageSize(int& width, int& height);
    bool GetCurrentName(CString& name) const;
    // Shows the item of that source again (its index may have changed after
    // a sort); false when the controller no longer has it.
    bool ShowItem(IImageSource* source);
    bool CanEditCurrentImage() const;

    void SetTitle(const wchar_t* text, HICON icon);
    const CString& GetTitle() const { return m_title; }
    void SetNote(const wchar_t* text);
    void SetZoomText(const wchar_t* text);
    // 0 the title alone, 1 title and note, 2 title and zoom, 3 all three.
    void SetTitleFormat(int format);
    int GetTitleFormat() const { return m_titleFormat; }
    // The frame caption: "<image title> - <frame title>", or the frame's
    // title alone while there is no image title.
    void ComposeCaption(const wchar_t* title, CString& caption) const;
    // The text of the title strip as the format composes it.
    void GetTitleText(CString& text) const;

    void ShowMessage(const wchar_t* text) { m_view.SetMessage(text); }
    void RedrawBackground() { m_view.Redraw(); }
    void Redraw();
    void SetShowCheckBoard(bool on) { m_view.SetShowCheckBoard(on); }
    // On in the full-screen and simple-screen looks: the view drops its
    // client edge and its scroll bars.
    void SetBorderless(bool on) { m_view.SetBorderless(on); }
    void GetClientSize(SIZE& size) const;
    void GetZoom(int& zoom) { zoom = m_view.GetZoom(); }
    // The scale the view last reported after a paint; 0 with no image.
    float GetDisplayedScale() const { return m_displayedScale; }
    void SetOpenHandler(OpenHandler handler) { m_openHandler = std::move(handler); }

    // IImageViewSite
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    HWND GetOwnerWindow() override;
    int IsActive() override;
    int GetImageCount() override;
    void SetCurrentIndex(int index, int quiet, int positionOnly) override;
    void OnZoomChanged(float scale) override { m_displayedScale = scale; }
    void UpdateImageInfo() override {}
    void OnUserActivity(UINT message, WPARAM value) override {}
    void OpenCurrentItem(int viaOpenRoute) override;
    void OpenDroppedFiles(HDROP drop) override {}
    // Registers (1) or unregisters (0) the window with the thumbnail view;
    // remembered for the thumbnail view to ask.
    void ConnectThumbnailView(int connect) { m_connected = connect != 0 ? 1 : 0; }
    bool IsConnectedToThumbnailView() const { return m_connected != 0; }

    // After a change of the interface language, and after a change of
    // settings or theme.
    void RefreshLanguage();
    void RefreshSettings();

    // Image commands: 0 when handled, else the view's answer (non-zero: not
    // the view's either).
    int OnCommand(UINT id, WPARAM wParam, LPARAM lParam);
    // Sets the record's state for the image commands; other ids go to the
    // view. 0 when handled.
    int OnUpdateCommand(CCmdUI* commandUI, UINT id, LPARAM lParam);

    // IThumbnailImageWindow: the thumbnail view follows the current item.
    int OnCommand(UINT id) override { return OnCommand(id, 0, 0); }
    int OnUpdateCommand(CCmdUI* commandUI, UINT id) override { return OnUpdateCommand(commandUI, id, 0); }
    // Both IThumbnailImageWindow and IImageViewSite.
    int GetCurrentIndex() override { return m_currentIndex; }
    int GetScrollLineLevel(int axis) override { return 0; }
    bool SubscribeCurrentItem(IThumbnailCurrentItemObserver* observer) override;
    bool UnsubscribeCurrentItem(IThumbnailCurrentItemObserver* observer) override;

    void SetDragHandler(DragHandler handler) { m_dragHandler = std::move(handler); }
    int GetTitleHeight() const;
    RECT GetTitleRect() const;
    RECT GetViewRect() const;

protected:
    void Layout();
    void OnPaint();
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void EndPress();

    CImageController* m_controller = nullptr;
    CImageView m_view;
    int m_shown = 1;
    int m_connected = 0;
    CString m_title;
    CString m_note;
    CString m_zoomText;
    CIcon m_icon;
    int m_titleFormat = 0;
    DragHandler m_dragHandler;
    OpenHandler m_openHandler;
    int m_currentIndex = -1;
    float m_displayedScale = 0.0f;
    // A press on the title strip, in client coordinates, until it becomes a
    // drag or ends.
    int m_pressing = 0;
    std::vector<IThumbnailCurrentItemObserver*> m_observers;
    POINT m_pressPoint{0, 0};

    // What the screen status window shows of the current item
public:
    // Address and display name of the current item; false (both emptied)
    // without one.
    bool GetCurrentItemLabel(CString& address, CString& name) const;
    // "<width> * <height>"; empty without a current image.
    void GetCurrentDimensionText(CString& text);
    // The file size as the shell writes it; empty when unknown.
    void GetCurrentSizeText(CString& text) const;
    // The images of the current item; 0 when not known.
    int GetCurrentPageCount() const;
    const CString& GetNote() const { return m_note; }
    const CString& GetZoomText() const { return m_zoomText; }
    // Host, placement and colours
public:
    // The current image drawn at its own size into image (24 bits, drawn
    // over white where it is transparent); false without one.
    bool CopyCurrentImage(CImage& image);
};
