#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "base/threads/ObserverTarget.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/listview/ImageListViewObserver.h"
#include "browser/thumbnail/ImageWindowObserver.h"
#include "controls/visual/ToolWindowEx.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewInterfaces.h"
#include "viewer/windows/ImageWindowContext.h"
#include "viewer/windows/ScrollTextWindow.h"

#include <vector>

class CCmdUI;
class CImage;
class CImageController;
class CImageItem;
class CImageListView;
class IEditor;
class IExplorer;
class IImageListOperations;
class IImageSource;
class IImageWindowHost;
class IOffSiteViewer;
class IProcessor;

// The image window: a themed tool window whose title strip carries the
// current item's name (and the zoom, as the title flags say) beside a news
// ticker, over the image view that shows the controller's current item.
//
// It is the glue between the view, the controller, the frame's list view and
// the frame: the view's site (it keeps the current index), an observer of the
// controller (it keeps the list's state and the status panes) and of the list
// view (an activated item is shown), and itself observable by the list views
// and the carousel, told which item became current. A press on the title
// strip that moves more than 4 pixels across or 5 down becomes a move of the
// whole window in the frame's layout; a right click asks for the placement
// menu.
//
// Its shown flag is its own: the splitters around it ask it, not the system,
// whether it is in use. The controller and the host are lent and outlive the
// window. Window thread only; the window is destroyed with the object at the
// latest.
class CImageWindow : public CToolWindowEx,
                     public CObserverTarget,
                     public CImageControllerObserver,
                     public CImageListViewObserver,
                     public IImageViewSite
{
public:
    // A drag of the title strip starts past these distances.
    static constexpr int kDragThresholdX = 4;
    static constexpr int kDragThresholdY = 5;
    static constexpr UINT_PTR kNewsTimerId = 1124;
    // The ticker's item gap: a text enters only after the previous one has
    // moved this far.
    static constexpr int kTickerGap = 300;
    static constexpr UINT kTickerId = 1125;
    static constexpr UINT kPlacementMenuId = 338;
    // The frame's command that hides the image window (its close button).
    static constexpr UINT kCmdToggleImageWindow = 30256;
    static constexpr int kTitleIconGap = 4;
    static constexpr int kTickerLeftGap = 4;
    static constexpr int kTickerRightGap = 11;
    // Title flags: the name, the bracketed detail.
    static constexpr int kTitleName = 0x1;
    static constexpr int kTitleDetail = 0x2;
    // Item-updated flags the window reads.
    static constexpr uint32_t kUpdatedAddress = 0x1;
    static constexpr uint32_t kUpdatedView = 0x4;
    static constexpr uint32_t kUpdatedImageSize = 0x8;
    static constexpr uint32_t kUpdatedFileSize = 0x10;
    static constexpr uint32_t kUpdatedNote = 0x1000;

    // host null: the window works alone (no panes, no open requests).
    explicit CImageWindow(CImageController* controller, IImageWindowHost* host = nullptr);
    ~CImageWindow() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A visible child of the parent; false on failure (also when the view
    // cannot be made).
    bool Create(CWindow* parent);
    using CWindow::Create;

    void SetHost(IImageWindowHost* host) { m_host = host; }
    IImageWindowHost* GetHost() const { return m_host; }

    // flag is passed on to the image view; 0 when already in that state.
    int ShowWindow(int flag = 0);
    int HideWindow(int flag = 0);
    bool IsShown() const { return m_shown != 0; }

    CImageView* GetView() { return &m_view; }
    CImageController* GetController() const { return m_controller; }
    const CImageWindowContext& GetContext() const { return m_context; }

    // The current item: index -1 for none. The view shows it (loads it and
    // lays out again); the subscribers are told of a change unless quiet.
    void SetCurrentIndex(int index, bool quiet = false);
    CImageItem* GetCurrentItem() const;
    bool GetCurrentImageSize(int& width, int& height);
    bool GetCurrentName(CString& name) const;
    // Shows the item of that source again (its index may have changed after
    // a sort); false when the controller no longer has it.
    bool ShowItem(IImageSource* source);
    // The current item's picture is loaded and no task of the item (load,
    // write-back, save) is pending: it can be edited.
    bool CanEdit() const;

    // The title strip. SetTitle's icon is copied; the caller keeps its own.
    void SetTitle(const wchar_t* name, HICON icon);
    const CString& GetTitle() const { return m_titleName; }
    void SetTitleDetail(const wchar_t* text);
    const CString& GetTitleDetail() const { return m_titleDetail; }
    // kTitleName and kTitleDetail.
    void SetTitleFormat(int flags);
    int GetTitleFormat() const { return m_titleFlags; }
    // A text the frame hands over; kept, not shown.
    void SetBandText(const wchar_t* text) { m_bandText = text != nullptr ? text : L""; }
    const CString& GetBandText() const { return m_bandText; }
    // base, then " - " and the name (flag 0x1), then " - " and "[detail]"
    // (flag 0x2); a separator only after text.
    void BuildTitle(const wchar_t* base, int flags, CString& title) const;
    // The strip's text as last built.
    const CString& GetStripText() const { return m_stripText; }
    // The frame caption: "<image title> - <frame title>", or the frame's
    // title alone while there is no image title.
    void ComposeCaption(const wchar_t* title, CString& caption) const;

    // News: the feed is copied; one with the identity of the shown one
    // changes nothing.
    void SetNews(const CNewsFeed& feed);
    const CNewsFeed& GetNews() const { return m_news; }
    bool IsTickerShown() const { return m_tickerShown != 0; }
    CScrollTextWindow& GetTicker() { return m_ticker; }
    // The timer's work, as WM_TIMER runs it.
    void OnNewsTimer();

    // The name a request asked to show: the first added item of that name
    // (whole name, case-sensitive) becomes current.
    void SetNameToSelect(const wchar_t* name);
    void ResetNameFound() { m_nameFound = 0; }

    // Follows (1) or leaves (0) the host's list view: an item activated
    // there is shown here.
    void SubscribeListView(int on);
    bool IsListViewSubscribed() const { return m_listViewOn != 0; }

    // CImageWindowObserver subscribers, in registration order.
    virtual bool Subscribe(CImageWindowObserver* observer, void* data, int flags);
    virtual bool Unsubscribe(CImageWindowObserver* observer, void* data);
    // Asks the frame to toggle its screen mode; back in the window mode the
    // information window follows the current item.
    virtual void ToggleScreenMode();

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
    float GetDisplayedScale() const { return m_zoom; }

    // IImageViewSite
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    HWND GetOwnerWindow() override;
    int IsActive() override;
    int GetCurrentIndex() override { return m_context.GetCurrentIndex(); }
    int GetImageCount() override;
    void SetCurrentIndex(int index, int keepSelection, int notifyFlag) override;
    void OnZoomChanged(float scale) override;
    void UpdateImageInfo() override;
    void OnUserActivity(UINT message, WPARAM value) override;
    void OpenCurrentItem(int viaOpenRoute) override;
    void OpenDroppedFiles(HDROP drop) override;
    // The view prints through the host's print road; nothing without a
    // host or while the host refuses printing.
    int RunPrintOptions(HWND owner, IImage* image, const wchar_t* title) override;
    void PrintImagePage(HDC dc, IImage* image) override;

    // CImageControllerObserver
    int OnOpened() override;
    int OnSearchFinished() override;
    int OnItemAdded(int position) override;
    int OnItemInserted(int position) override;
    int OnItemsRemoved(const std::vector<int>& positions) override;
    int OnSorted() override;
    int OnClosed() override;
    int OnItemUpdated(int position, uint32_t mask) override;

    // CImageListViewObserver
    void OnItemActivated(int index) override;
    void OnSelectionCountChanged(int count) override;

    // CVisualThemeObserver: the view takes the theme's colours.
    void OnThemeChanged(int code) override;

    // After a change of the interface language, and after a change of
    // settings or theme.
    void RefreshLanguage();
    void RefreshSettings();

    // Image commands: 0 when handled, else the view's answer (non-zero: not
    // the view's either). Every command first passes the host's permission
    // test; a refused one is consumed without effect and never reaches the
    // view.
    int OnCommand(UINT id, WPARAM wParam, LPARAM lParam);
    // Sets the record's state for the image commands; other ids go to the
    // view. A refused command is disabled. 0 when handled.
    int OnUpdateCommand(CCmdUI* commandUI, UINT id, LPARAM lParam);
    // Whether the host's permission test lets the command run (all do
    // without a host).
    bool IsCommandPermitted(UINT id) const;

    // --- direct operations on the current item ---
    // Results are 0 or a negative result code. Every edit is one undoable
    // step of the item's history; a failed one leaves the picture and the
    // history as they were.
    // kind 0 turns the picture clockwise by value degrees (90, 180, 270);
    // kind 1 flips it (value 0 left to right, 1 top to bottom).
    int RotateFlip(int kind, int value);
    int Undo();
    int Redo();
    int UndoAll();
    bool CanUndo() const;
    bool CanRedo() const;
    // The processor's options, then the processor on the picture.
    bool ApplyProcessor(IProcessor* processor);
    // The editor on the current item; the session's answer, 0 when it did
    // not run (also when it cannot take the item, or when the picture may
    // not leave a package).
    int RunEditor(IEditor* editor);
    // Whether the editor or the viewer can open the current item, by its
    // preferred input kind.
    bool AcceptsEditor(IEditor* editor) const;
    bool AcceptsViewer(IOffSiteViewer* viewer) const;
    // Saves the current item's loaded picture through the save-as explorer.
    // Refused where pictures may not leave a package.
    int SaveAs(HWND owner, IExplorer* explorer);
    // Copies (move false) or moves the current item into the folder.
    // Refused where the run mode or the package's permissions refuse Copy
    // To or Move To.
    int CopyOrMoveTo(const wchar_t* folder, bool move);
    // The rename dialog, then RenameTo with the entered text.
    int Rename();
    // Trimmed; an empty text does nothing, the same name (case-sensitive)
    // ends without a rename, a name the list view's check refuses is
    // answered with its message and never reaches the storage.
    int RenameTo(const wchar_t* text);

    // Geometry. The strip is shown in the program's normal run in the
    // window mode; else the view takes the whole client area.
    bool IsStripShown();
    int GetTitleHeight() override;
    RECT GetTitleRect();
    // The title text's room: two thirds of the strip left of the close
    // button while the ticker shows, else all of it.
    RECT GetTitleAreaRect();
    RECT GetTickerRect();
    RECT GetViewRect();

    // CTitledToolWindow
    int GetTitle(CString& title) override;
    void GetTitleTextRect(const RECT& client, RECT& text) override;
    void DrawTitle(HDC dc, const RECT& rect) override;
    void OnClose() override;

    // The status panes of the current item (pane numbers of the frame's
    // status bar), pushed to the host; see RefreshPane.
    void RefreshPane(int pane);
    void RefreshAllPanes();

    // The window's command ids: the main frame's menus, bars and keys carry
    // the same values.
    static constexpr UINT kCmdCopy = 30165;
    static constexpr UINT kCmdCut = 30214;
    static constexpr UINT kCmdCopyBitmap = 30491;
    static constexpr UINT kCmdCopyAddress = 30386;
    static constexpr UINT kCmdDelete = 30172;
    static constexpr UINT kCmdCloseImage = 30173;
    static constexpr UINT kCmdProperties = 30177;
    static constexpr UINT kCmdMoveTo = 30182;
    static constexpr UINT kCmdCopyTo = 30183;
    static constexpr UINT kCmdPrintPreview = 30184;
    // The view's own Print; the window only lends it the print road.
    static constexpr UINT kCmdPrint = 30168;
    static constexpr UINT kCmdWallpaperCenter = 30195;
    static constexpr UINT kCmdWallpaperTile = 30197;
    static constexpr UINT kCmdWallpaperStretch = 30196;
    static constexpr UINT kCmdWallpaperFitDesktop = 30288;
    static constexpr UINT kCmdWallpaperFitPicture = 30227;
    static constexpr UINT kCmdLocateInFolderView = 30216;
    static constexpr UINT kCmdAddToWallpaperList = 30203;
    static constexpr UINT kCmdSave = 30245;
    static constexpr UINT kCmdUpward = 30345;
    static constexpr UINT kCmdRename = 30346;
    static constexpr UINT kCmdHideAllFolders = 30375;
    static constexpr UINT kCmdShowInExplorer = 30376;
    static constexpr UINT kCmdUndo = 30417;
    static constexpr UINT kCmdRedo = 30418;
    static constexpr UINT kCmdUndoAll = 30242;
    static constexpr UINT kCmdRotateLeft = 30146;
    static constexpr UINT kCmdRotateRight = 30147;
    static constexpr UINT kCmdRotate180 = 30148;
    static constexpr UINT kCmdFlipHorizontal = 30152;
    static constexpr UINT kCmdFlipVertical = 30153;
    // "File Name", the rename dialog's prompt.
    static constexpr UINT kFileNamePromptId = 1957;
    // The delete confirmation's text.
    static constexpr UINT kDeleteQuestionId = 1355;

protected:
    // Seams of the commands; tests replace them.
    // Whether Shift is held (Upward opens a new instance, Delete skips the
    // recycle bin).
    virtual bool IsShiftDown() const;
    // The rename dialog: false when cancelled, else name holds the text.
    virtual bool AskNewName(CString& name);

    // The wallpaper style of a command, -1 for other ids.
    static int WallpaperStyleOf(UINT id);
    // The current index when IsItemShown, else -1.
    int GetShownIndex() const;
    // Whether the current item's full picture is loaded.
    bool IsCurrentImageLoaded() const;
    IImageListOperations* GetItemOperations() const;
    // The command's enabled state; false for ids the window does not own.
    bool IsCommandEnabled(UINT id, bool& owned);
    // Runs one of the window's own commands; false for other ids.
    bool RunCommand(UINT id);
    int StepHistory(int step);
    // After an edit: saved at once when "SaveAfterModification" is on.
    void OnImageChanged(int index);
    bool CopyToClipboard(DWORD effect);
    bool CopyBitmapToClipboard();
    bool CopyAddressToClipboard();
    void DeleteCurrent();
    void CloseCurrent();
    void ShowProperties();
    void PrintPreview();
    void SetAsWallpaper(int style);
    // The current item's address, empty when it has none.
    CString GetCurrentAddress() const;
    void AddToWallpaperList();
    void SaveCurrent();
    void GoUpward();
    void ShowInExplorer();

    void SetCurrentItem(int index, int keepSelection, int notifyFlag);
    // True when the window is active and index names an existing item.
    bool IsItemShown(int index) const;
    bool ShouldShowAdded(int index);
    void Layout();
    void RebuildStrip();
    void InvalidateTitle();
    void OnTitleButtonDown(POINT point);
    void OnTitleMouseMove(POINT point);
    void OnTitleRightButtonUp(POINT point);
    void EndPress();
    void AttachController();
    void DetachController();
    void FollowListView(CImageListView* listView);
    void ShowNews();
    void HideNews();
    void StopNews();
    void RebuildTickerItems();
    void OnCreated();
    void OnDestroying();

    CImageController* m_controller = nullptr;
    IImageWindowHost* m_host = nullptr;
    CImageView m_view;
    CScrollTextWindow m_ticker;
    CImageWindowContext m_context;
    int m_shown = 1;
    int m_attached = 0;
    int m_notifying = 0;
    float m_zoom = 0.0f;

    CString m_baseText;
    CString m_stripText;
    CString m_titleDetail;
    CString m_titleName;
    CString m_bandText;
    int m_titleFlags = kTitleName;
    CIcon m_icon;
    // A press on the title strip, in client coordinates, until it becomes a
    // drag or ends.
    int m_pressing = 0;
    POINT m_pressPoint{0, 0};

    CNewsFeed m_news;
    int m_tickerShown = 0;

    CString m_nameToSelect;
    int m_nameFound = 0;
    int m_listViewOn = 0;
    CImageListView* m_listView = nullptr;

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

    // The current image drawn at its own size into image (24 bits, drawn
    // over white where it is transparent); false without one.
    bool CopyCurrentImage(CImage& image);
};
