#pragma once

#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewContext.h"
#include "base/geometry/Point.h"
#include "base/geometry/Size.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/listview/SearchOnTypingContext.h"
#include "image/raster/DrawCache.h"
#include "transitions/Transition.h"
#include "transitions/TransitionRunner.h"
#include "transitions/TransitionThemePlayer.h"
#include "transitions/TransitionView.h"
#include "viewer/layout/ImageFit.h"
#include "viewer/layout/ImageScrollData.h"
#include "viewer/windows/HandlerView.h"
#include "viewer/windows/ImageViewInterfaces.h"
#include "viewer/windows/ImageViewPictureCache.h"
#include "viewer/windows/ViewHandler.h"
#include "window/gdi/CachedSolidBrush.h"
#include "window/panes/WindowScrollerHandler.h"
#include "window/views/ScrollView.h"

#include <functional>
#include <utility>
#include <vector>

class CCmdUI;
class CImage;
class CImageController;
class CPrintInfo;
class CTickSource;
class IImage;

// The child window that shows the browsed list's images: one at a time
// (fitted to the window, or zoomed and scrolled), or all of them one after
// another along a scroll axis, either in window-sized cells or in a strip of
// bands as tall (or wide) as each fitted image. It reads items and decoded
// images from the controller on the window thread under its data lock and
// never owns one; it asks for the images it shows and repaints as they load
// (it observes the controller from Create to the window's end). It reaches
// its host only through IImageViewSite; the host keeps the current index.
//
// Scroll positions are the view's own, not the bars': in the borderless
// (full-screen) look no bar shows, yet a zoomed image still pans. Every
// method is for the window thread.
class CImageView : public CScrollView,
                   public IImageView,
                   public CImageControllerObserver,
                   public CHandlerView,
                   public CTransitionView,
                   public CWindowScrollerHandler
{
public:
    explicit CImageView(CImageController* controller);
    ~CImageView() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IImageView
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    int Create(IImageViewSite* site, HWND parent, UINT id, const RECT& rect) override;
    int Destroy() override;
    HWND GetWindow() override { return m_window; }
    using CScrollView::Create;

    IImageViewSite* GetSite() const { return m_site; }
    CImageController* GetController() const { return m_controller; }
    CImageViewContext& GetContext() { return m_context; }
    const CImageViewContext& GetContext() const { return m_context; }

    // The host's current index; -1 without a site or item.
    int GetIndex() const;
    // Makes the index current (-1: none) by the jump of the view mode:
    // ViewMode 1 scrolls the continuous layouts to it, ViewMode 0 shows it
    // alone, with a slide-show transition when both pictures are decoded
    // and shown fitted to the window (transitionMode 0 the theme's, 1 a
    // horizontal swipe, 2 a vertical one) and its animation playing.
    void GoTo(int index, bool quiet, int transitionMode);
    void ShowIndex(int index, bool quiet) { GoTo(index, quiet, 0); }

    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_background.GetColor(); }
    void SetShowCheckBoard(bool on);
    bool IsCheckBoardShown() const { return m_showCheckBoard != 0; }
    // On: no client edge and no scroll bars (full screen, simple screen).
    void SetBorderless(bool on);
    bool IsBorderless() const { return m_context.GetBorderless() != 0; }
    void RepaintIfInactive();
    // A text drawn over the idle picture while the host is inactive.
    void SetMessage(const wchar_t* text);
    const CString& GetMessage() const { return m_message; }
    void Redraw();

    // --- layout ---
    ImageViewLayoutKind GetLayoutKind() const;
    // Chooses the layout again and repaints.
    void Relayout();
    // The current image's rectangle in client coordinates; false when it
    // has none (no item, no size) or the layout shows none.
    bool GetImageRect(RECT& rect);
    // The current item's size: the decoded image's, else what its source
    // reports; false when neither is known.
    bool GetImageSize(SIZE& size);
    // The item's size as above, for any index.
    bool GetItemSize(int index, SIZE& size);
    // The scale the current image is shown at (strip: the first visible
    // item; cells: the major cell); 0 with none.
    float GetDisplayedScale();
    // The displayed scale in whole per cent, rounded; 0 with none.
    int GetZoom();
    // The item whose shown image rectangle holds the client point; -1.
    int ItemAt(POINT point);
    // The rectangle of the item's fitted image in client coordinates in
    // the continuous layouts, of the current image in the single ones.
    bool GetItemImageRect(int index, RECT& rect);
    CPoint GetScroll() const { return m_scroll; }
    CSize GetContentSize() const { return m_content; }
    CSize GetPage() const { return m_page; }
    bool IsHorzBarShown() const { return m_barH != 0; }
    bool IsVertBarShown() const { return m_barV != 0; }
    CImageScrollData& GetExtents() { return m_extents; }
    bool AreExtentsValid() const { return m_extentsValid; }
    int GetCellExtent() const;
    // Position along the axis in the continuous layouts.
    int GetPosition() const { return m_position; }
    // Scrolls the continuous layouts to a position along the axis, the
    // single layout to a point; held within the bounds.
    void ScrollTo(int x, int y);

    // --- zoom ---
    // Answers 1 when the state changed; 0 when refused (scale past the
    // limit) or unchanged.
    int SetZoom(int zoomMode, float scale, int fitMode);
    void ZoomAtCentre(float scale);
    // stepKind 0 the table steps, 1 one per cent.
    void StepZoom(bool zoomIn, bool all, int stepKind);
    void SetFit(int fitMode);
    int SetZoomAll(int zoomMode, float scale, int fitMode);
    void ZoomToRectangle(const RECT& rect);
    int GetZoomModeAll() const { return m_context.GetZoomModeAll(); }
    float GetScaleAll() const { return m_context.GetScaleAll(); }
    int GetFitModeAll() const { return m_context.GetFitModeAll(); }
    // An image package's or screen saver's start-up style, copied at Create
    // in place of the stored settings; lent, outliving Create.
    void SetPackageStyle(const CImageViewOption* package) { m_package = package; }
    // Adopts a settings record the user edited: each value that differs is
    // stored and written under its key, and the layout, the slide timer and
    // the picture follow. The zoom lock goes first, so that a zoom chosen
    // together with it is the one kept. The colours and the checkerboard
    // are the host's. False when nothing differed.
    bool ApplyOption(const CImageViewOption& option);

    // CScrollView
    int OnMouseWheel(UINT keys, short delta, POINT point) override;
    int OnScroll(UINT code, int position, int doScroll) override;
    int OnScrollBy(SIZE offset, int doScroll) override;
    using CScrollView::OnPrepareDC;
    void OnPrepareDC(HDC dc) override;

    // CImageControllerObserver: the list and its images as they change.
    int OnOpened() override;
    int OnSearchFinished() override;
    int OnItemAdded(int position) override;
    int OnItemInserted(int position) override;
    int OnItemsRemoved(const std::vector<int>& positions) override;
    int OnSorted() override;
    int OnImageLoaded(int position) override;
    int OnImageModified(int position) override;
    int OnImageUnloaded(int position) override;
    int OnTaskCompleted(int position, int kind, int result) override;
    int OnItemUpdated(int position, uint32_t mask) override;
    int OnClosed() override;
    // What OnItemUpdated's mask says of an animated item.
    static constexpr uint32_t kUpdatedAnimation = 0x4;
    // The loader's task kinds and its cancelled result.
    static constexpr int kTaskKindImage = 1;
    static constexpr int kTaskKindThumbnail = 2;
    static constexpr int kTaskCancelled = -3;

    // --- output ---
    // Reloads what the layout shows (asking first when that drops edits).
    void Refresh();
    static constexpr UINT kAbandonEditsTextId = 1280;
    // The current image as shown, as a device-independent bitmap on the
    // clipboard; 1 when the clipboard could be opened, 0 otherwise.
    int CopyAsBitmap();
    // Prints the current decoded image on one page after the print options
    // and print dialogs; false when nothing was printed.
    bool Print();
    // CPrintableView: one page named after the item.
    int OnPreparePrintPreview(CPrintInfo* info) override;
    void OnPrint(HDC dc, CPrintInfo* info) override;

    // Draws the view's content as WM_PAINT does (tests print it).
    void Draw(HDC dc);
    // The scaled pictures the single layouts and the slide show's
    // transitions copy instead of scaling their images again.
    CImageViewPictureCache& GetPictureCache() { return m_pictures; }

    // CHandlerView: an animation playing in the view. Called from the
    // player's thread as well; they read state the window thread writes
    // only between playbacks, and Invalidate only posts.
    int GetFrameRect(const SIZE* frameSize, RECT* rect) override;
    int Invalidate(const RECT* rect, int erase) override;
    int GetBackgroundColor(COLORREF* color) override;
    int OnPlaybackEnded(int result) override { return 1; }
    CViewHandler& GetViewHandler() { return m_handler; }

    // CTransitionView: what the runner's worker draws with. GetDC,
    // ReleaseDC, GetClientRect, the draws and OnTransitionFinished run on
    // the worker as well; they touch the window only through calls that
    // never wait for its thread.
    HDC GetDC() override;
    void ReleaseDC(HDC dc) override;
    void GetClientRect(RECT* rect) override;
    HBRUSH GetBackgroundBrush() override { return m_background.GetBrush(); }
    int GetZoomMode() override { return m_context.GetFitMode(); }
    float GetScale() override { return m_context.GetScale(); }
    int IsReady(int from, int to, int mode) override;
    void DrawFromImage(HDC dc, const RECT& rect) override;
    void DrawToImage(HDC dc, const RECT& rect) override;
    void GetFromImageSize(SIZE* size) override;
    void GetToImageSize(SIZE* size) override;
    // The last frames of some transitions are not the new picture: the
    // window is repainted so that none of them stays behind.
    void OnTransitionFinished() override;
    // The theme player picks each next transition; none when transitions are off.
    std::unique_ptr<CTransition> CreateTransition(int direction, int mode) override
    {
        return m_player.GetNextTransition(direction, mode);
    }
    void ReleaseTransition(std::unique_ptr<CTransition> transition) override
    {
        CTransitionThemePlayer::ReleaseTransition(std::move(transition));
    }
    CTransitionRunner& GetTransitionRunner() { return m_runner; }
    CTransitionThemePlayer& GetThemePlayer() { return m_player; }
    // Where the handler finds viewers for animated items; lent.
    void SetViewHandlerList(IViewHandlerList* viewers) { m_handler.SetViewHandlerList(viewers); }

    // --- input ---
public:
    static constexpr UINT_PTR kSlideTimer = 1;
    // A click in full screen waits this long for a second click before the
    // bars move.
    static constexpr UINT_PTR kClickTimer = 2;
    static constexpr UINT kClickDelay = 500;
    // Forgets the typed text of the type-ahead search.
    static constexpr UINT_PTR kTypingTimer = 3;
    // A press shorter than this without moving is a click; one longer than
    // kLongPress a long press.
    static constexpr DWORD kClickTime = 600;
    static constexpr DWORD kLongPress = 999;
    // Touch: the full-screen edge bands, and what makes a pan a swipe.
    static constexpr int kEdgeBand = 120;
    static constexpr DWORD kSwipeAge = 1000;
    static constexpr int kSwipeInertia = 3;
    // The pan scroller: cursors, step and timer interval.
    static constexpr UINT kScrollCursors[5] = {345, 341, 343, 342, 340};
    static constexpr int kAutoScrollStep = 10;
    static constexpr int kAutoScrollInterval = 10;
    // The context menu and the texts it puts above the view's entries.
    static constexpr UINT kContextMenuId = 151;
    static constexpr UINT kExitTextId = 1220;
    static constexpr UINT kBackTextId = 1758;
    static constexpr UINT kFullScreenTextId = 1759;
    static constexpr UINT kSimpleScreenTextId = 2120;
    static constexpr UINT kOpenTextId = 2230;
    static constexpr UINT kNotFoundTextId = 1110;

    // Where the press classification reads the time; null: the system's
    // tick count. Lent.
    void SetTickSource(CTickSource* source) { m_ticks = source; }
    // 0 none, 1 hand drag, 2 rubber band, 3 zoom rectangle.
    int GetDragState() const { return m_dragState; }
    // The last rubber band drawn in plain rubber-band mode.
    const RECT& GetRubberBand() const { return m_rubberBand; }
    bool IsClickPending() const { return m_clickPending != 0; }
    // The slide show: timer 1 moves to the next image (ViewMode 0, or a
    // layout that cannot scroll on) or scrolls the continuous layouts on by
    // AutoPlayStep (auto play); at the end it wraps with LoopPlay or in a
    // screen saver, waits while the list is still searched, else stops.
    bool IsPlaying() const { return m_context.GetPlaying() != 0; }
    void Play(bool on);
    // The timer's period for the layout: AutoPlayTimerPeriod for auto
    // play, else AutoSlideInerval.
    UINT GetSlidePeriod() const;
    // The cursor the view shows at a client point.
    HCURSOR ChooseCursor(POINT point);

    // The view's commands: 0 handled (or refused by its condition), 1 not
    // the view's.
    int OnViewCommand(UINT id);
    // Enables and checks the view's commands; disables any other.
    void OnUpdateCmdUI(CCmdUI* commandUI) override;

    // CWindowScrollerHandler
    int GetAutoScrollDirections() override;
    void AutoScrollBy(int dx, int dy) override;

    // Touch
    int OnGesture(HGESTUREINFO handle) override;
    int OnPan(const GESTUREINFO& info) override;
    // The edge band of a client point in full screen: 2 top, 3 bottom, 4
    // left, 5 right, 1 elsewhere (the corners belong to no edge).
    static int EdgeZoneAt(POINT point, SIZE client);

protected:
    // Seams the tests replace: the pointer, the modal rectangle tracker and
    // the menu loop. TrackRectangle answers the tracked rectangle and where
    // the button went up; false when the tracking was cancelled.
    virtual bool GetPointerPos(POINT& point) { return ::GetCursorPos(&point) != FALSE; }
    virtual bool TrackRectangle(POINT start, RECT& rect, POINT& end);
    virtual void TrackContextMenu(HMENU menu, POINT screen);
    // Starts the pan scroller at a client point; false when it did not start.
    virtual bool StartAutoScroll(POINT point);
    // Ctrl and Shift both held while a command runs: it applies to all
    // images.
    virtual bool IsAllImagesModifier() const;
    virtual bool IsShiftDown() const { return ::GetKeyState(VK_SHIFT) < 0; }
    virtual bool IsControlDown() const { return ::GetKeyState(VK_CONTROL) < 0; }
    DWORD Now() const;
    bool IsScreenSaver() const;
    bool IsScreenSaverPreview() const;
    // Swallows a key, button or wheel message while the program runs as a
    // screen saver; true when it did.
    bool SwallowForScreenSaver(UINT message, WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT keys, POINT point);
    void OnLButtonUp(POINT point);
    void OnLButtonDblClk(POINT point);
    void OnRButtonUp(POINT point);
    void OnMButtonDown(UINT keys, POINT point);
    void OnTimer(UINT_PTR id);
    void OnChar(wchar_t character);
    void ClassifyPress(POINT point);
    void ToggleActualAndFit(POINT point);
    void RunRubberBand(POINT point, int state);
    void ShowContextMenu(POINT point);
    void OnSwipe(int direction);
    void MoveBy(int step, bool wrap, int transitionMode = 0);
    // A navigation command's jump: a playing show's interval starts over.
    void NavigateTo(int index, int transitionMode = 0);
    void ScrollNotch(bool vertical, bool forward);
    bool ScrollsOnAxis(bool vertical) const;
    void PageBy(int direction);
    void ApplyPercent(int percent);
    void ApplyFit(int fitMode, bool all);
    void CycleZoom();
    void RunCustomZoom();
    void RunFind(bool ask);
    void RunGoTo();
    // The picture drawn as the view draws it into a new 24-bit image of
    // that size; false when it cannot be made.
    bool RenderImage(IImage* image, SIZE size, CImage& picture);
    void SwitchLayout(UINT id);
    int GetCheckState(UINT id);
    int GetEnableState(UINT id);

    CTickSource* m_ticks = nullptr;
    CPoint m_downPoint{0, 0};
    DWORD m_downTick = 0;
    int m_pressing = 0;
    int m_clickPending = 0;
    int m_slidePaused = 0;
    RECT m_rubberBand{0, 0, 0, 0};
    int m_saverMoved = 0;
    CPoint m_saverPoint{0, 0};
    CSearchOnTypingContext m_typing;
    // The pan under way.
    struct PanState
    {
        CPoint start{0, 0};
        CPoint last{0, 0};
        DWORD tick = 0;
        CSize sum{0, 0};
        CSize inertiaSum{0, 0};
        int inertiaCount = 0;
        int edge = 1;
        int bar = 0;
        int swiped = 0;
        int feedback = 0;
        int own = 0;
    } m_panState;

    // Type-to-find
public:
    // Takes every character typed into the view (the frame finds items by
    // their names with them); unset, typed characters do nothing.
    using CharacterHandler = std::function<void(wchar_t character)>;
    void SetCharacterHandler(CharacterHandler handler) { m_characterHandler = std::move(handler); }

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

protected:
    bool IsActive() const;
    int GetCount() const;
    // Host-less checks: the layout's geometry without a window is empty.
    SIZE GetClientSize() const;
    // The client size with the space of the shown bars added back.
    SIZE GetTrueClientSize() const;
    SIZE GetBarSizes() const;
    void LayoutInactive();
    void LayoutSingle();
    void LayoutCells();
    void LayoutStrip();
    void RebuildExtents(SIZE available);
    int ComputeExtent(int index, SIZE available);
    void ApplyBars(bool horizontal, bool vertical);
    // Position follows the current item (after a relayout or a jump).
    void SyncPosition(bool follow);
    int GetAxisPage() const;
    int GetAxisTotal() const;
    bool IsVerticalAxis() const { return m_context.GetScrollMode() == 1; }
    void ScrollAxisTo(int position, bool scrollWindow);
    void ScrollSingleBy(SIZE offset, bool scrollWindow);
    void OnPositionChanged();
    int CellIndexAt(int position, bool major) const;
    void LoadVisible();
    // The visible items of the continuous layouts with their band or cell
    // in client coordinates.
    struct VisibleItem
    {
        int index;
        RECT band;
    };
    void GetVisibleItems(std::vector<VisibleItem>& items);
    RECT FitIntoBand(int index, const RECT& band);
    RECT GetSingleDisplayRect();
    // keep: the single layouts, whose one picture is kept for the next paint.
    void DrawItem(HDC dc, int index, const RECT& imageRect, const RECT& area, bool keep = false);
    // index: the item the image is of, whose scaled picture may be kept and
    // copied; -1 draws the image without keeping anything.
    void DrawImage(HDC dc, IImage* image, const RECT& rect, int index = -1);
    // The key of the picture DrawImage draws of the item's image at that
    // size; false when a picture of it must not be kept (colour managed,
    // drawn at its own size or larger than the window).
    bool MakePictureKey(int index, IImage* image, SIZE size, CImageViewPictureKey& key);
    // While a slide show plays, the picture the next tick goes to is drawn
    // ahead, between ticks, so that the tick's transition starts at once.
    void PrepareNextSlide();
    void RequestNextSlidePicture();
    // The index the slide show's next tick shows; -1 when it shows none.
    int GetNextSlideIndex();
    static constexpr UINT kPrepareSlideMessage = WM_APP + 0x67;
    void DrawPlaceholder(HDC dc, int index, const RECT& area);
    void DrawCentredText(HDC dc, const wchar_t* text, const RECT& area);
    void EraseBackground(HDC dc, const std::vector<RECT>& covered);
    void CollectCoveredRects(std::vector<RECT>& covered);
    void OnPaint();
    void OnSize();
    void BeginDrag(POINT point);
    void DragTo(POINT point);
    void EndDrag();
    bool CanScrollLayout() const;
    void SwitchImages(short delta);
    void SaveZoomAll();
    void SetZoomAllValues(int zoomMode, float scale, int fitMode);
    int GetWheelLineStep() const;
    bool IsPictureLinkAt(POINT point);
    void ApplyZoomAllToCurrent();
    // The two jumps behind GoTo.
    void ShowImage(int index, bool quiet, int transitionMode);
    void ShowImageContinuous(int index, bool quiet);
    // Tells the host, remembering what it was told.
    void TellCurrentIndex(int index, bool quiet);
    // The controller's current item, loading it first.
    void LoadAtPosition(int index);
    bool IsWindowFitted() const;
    bool IsContinuousLayout() const;
    // ViewMode 0's current image is still being decoded.
    bool IsCurrentImageLoading();
    bool IsIndexVisible(int index);
    // One tick of timer 1.
    void OnSlideTick();
    void AutoPlayTick();
    void SlideTick();
    bool WrapsAtEnd() const;
    // The automatic start when the first item of a new list arrives.
    void StartPlayIfWanted();
    // The strip's extents made again with the same content at the
    // window's start; insertedAt: an item added there since, or -1.
    void RebuildStripKeepingView(int insertedAt);
    // After a removal, once every observer has seen it: the host's index
    // held within the list and shown.
    void SettleAfterRemoval();
    void OnEmptied();
    static constexpr UINT kSettleMessage = WM_APP + 0x66;

    CImageController* m_controller = nullptr;
    IImageViewSite* m_site = nullptr;
    CImageViewContext m_context;
    const CImageViewOption* m_package = nullptr;
    int m_showCheckBoard = 0;
    int m_position = -1;
    int m_subscribed = 0;
    int m_insideLayout = 0;

    CSize m_content{0, 0};
    CSize m_page{0, 0};
    CSize m_line{1, 1};
    CPoint m_scroll{0, 0};
    CSize m_cell{0, 0};
    int m_barH = 0;
    int m_barV = 0;
    CImageScrollData m_extents;
    bool m_extentsValid = false;
    CSize m_available{0, 0};

    int m_dragState = 0;
    CPoint m_lastPoint{0, 0};
    CCachedSolidBrush m_background;
    DrawCache m_drawCache;
    CImageViewPictureCache m_pictures;
    int m_preparePending = 0;
    // Reused by every paint, so that a paint allocates nothing.
    std::vector<RECT> m_covered;
    CViewHandler m_handler;
    // Outlives the runner, whose worker asks it for renderers.
    CTransitionThemePlayer m_player;
    CTransitionRunner m_runner;
    void DrawIndexInto(HDC dc, int index, const RECT& rect);
    void GetIndexSize(int index, SIZE* size);
    // Where an animation's frames go, worked out on the window thread after
    // every layout for the player's thread to read under the lock.
    void UpdateFrameRect();
    CCriticalSection m_frameLock;
    RECT m_frameRect{0, 0, 0, 0};
    int m_frameRectValid = 0;
    CString m_loadingText;
    CString m_noneText;
    CString m_searchingText;
    CString m_message;
    // The index the view last made current at the host, so that an
    // insertion moves it only once whoever hears of it first.
    int m_toldIndex = -1;
    int m_settlePending = 0;
    // The item a print job prints.
    int m_printIndex = -1;
    CharacterHandler m_characterHandler;
    IBackgroundPicture* m_picture = nullptr;
};
