#pragma once

#include "base/core/Platform.h"

#include "browser/containers/SortContext.h"
#include "window/tools/ContrastColor.h"

// The main frame's persisted state: its style, the screen mode, which panes
// and bars show and where, and the browsing and drawing choices kept across
// runs. The settings facade fills it when the main window is made and again
// per layout when the style or the screen mode changes; the commands change
// it field by field and write each change through at once.
class CMainFrameContext
{
public:
    // The screen bars, numbered as bits of the lock and auto-hide sets.
    enum : int
    {
        kStatusBar = 1,
        kToolBar = 2,
        kInformationBar = 4,
    };
    // Set in a stored colour when the user chose it; without it the colour
    // is automatic and its low bits keep the last colour.
    static constexpr COLORREF kUserColor = 0x01000000;

    CMainFrameContext() = default;
    CMainFrameContext(const CMainFrameContext& other) = default;
    CMainFrameContext& operator=(const CMainFrameContext& other) = default;
    virtual ~CMainFrameContext() = default;

    int GetFrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(int value) { m_frameStyle = value; }
    // The mode the frame shows now; never stored.
    int GetScreenMode() const { return m_screenMode; }
    void SetScreenMode(int value) { m_screenMode = value; }
    // The mode the window enters from window mode (stored as "ScreenMode").
    int GetPreferredScreenMode() const { return m_preferredScreenMode; }
    void SetPreferredScreenMode(int value) { m_preferredScreenMode = value; }
    int GetFullScreenApplied() const { return m_fullScreenApplied; }
    void SetFullScreenApplied(int value) { m_fullScreenApplied = value; }
    int GetExitOnLeave() const { return m_exitOnLeave; }
    void SetExitOnLeave(int value) { m_exitOnLeave = value; }

    int GetShowMenu() const { return m_showMenu; }
    void SetShowMenu(int value) { m_showMenu = value; }
    int GetShowToolBar() const { return m_showToolBar; }
    void SetShowToolBar(int value) { m_showToolBar = value; }
    int GetShowStatus() const { return m_showStatus; }
    void SetShowStatus(int value) { m_showStatus = value; }
    int GetShowInformationView() const { return m_showInformationView; }
    void SetShowInformationView(int value) { m_showInformationView = value; }
    int GetShowThumbnail() const { return m_showThumbnail; }
    void SetShowThumbnail(int value) { m_showThumbnail = value; }
    int GetShowImageView() const { return m_showImageView; }
    void SetShowImageView(int value) { m_showImageView = value; }
    int GetShowFolderView() const { return m_showFolderView; }
    void SetShowFolderView(int value) { m_showFolderView = value; }

    int GetImageViewAttach() const { return m_imageViewAttach; }
    void SetImageViewAttach(int value) { m_imageViewAttach = value; }
    int GetImageViewAlign() const { return m_imageViewAlign; }
    void SetImageViewAlign(int value) { m_imageViewAlign = value; }
    int GetImageViewPos() const { return m_imageViewPos; }
    void SetImageViewPos(int value) { m_imageViewPos = value; }
    int GetImageViewShrinked() const { return m_imageViewShrinked; }
    void SetImageViewShrinked(int value) { m_imageViewShrinked = value; }
    int GetThumbnailViewPos() const { return m_thumbnailViewPos; }
    void SetThumbnailViewPos(int value) { m_thumbnailViewPos = value; }
    int GetThumbnailViewShrinked() const { return m_thumbnailViewShrinked; }
    void SetThumbnailViewShrinked(int value) { m_thumbnailViewShrinked = value; }
    int GetFolderViewPos() const { return m_folderViewPos; }
    void SetFolderViewPos(int value) { m_folderViewPos = value; }
    int GetFolderViewShrinked() const { return m_folderViewShrinked; }
    void SetFolderViewShrinked(int value) { m_folderViewShrinked = value; }
    int GetInformationViewPos() const { return m_informationViewPos; }
    void SetInformationViewPos(int value) { m_informationViewPos = value; }
    int GetInformationViewShrinked() const { return m_informationViewShrinked; }
    void SetInformationViewShrinked(int value) { m_informationViewShrinked = value; }
    int GetToolSize() const { return m_toolSize; }
    void SetToolSize(int value) { m_toolSize = value; }
    int GetCarouselShrinked() const { return m_carouselShrinked; }
    void SetCarouselShrinked(int value) { m_carouselShrinked = value; }
    int GetToolShrinked() const { return m_toolShrinked; }
    void SetToolShrinked(int value) { m_toolShrinked = value; }

    int GetShowAddressBar() const { return m_showAddressBar; }
    void SetShowAddressBar(int value) { m_showAddressBar = value; }
    int GetOperationMode() const { return m_operationMode; }
    void SetOperationMode(int value) { m_operationMode = value; }
    int GetAutoSort() const { return m_autoSort; }
    void SetAutoSort(int value) { m_autoSort = value; }
    int GetAutoRebuild() const { return m_autoRebuild; }
    void SetAutoRebuild(int value) { m_autoRebuild = value; }
    int GetStayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(int value) { m_stayOnTop = value; }

    const CSortContext& GetSort() const { return m_sort; }
    int GetSortKind() const { return m_sort.GetKind(); }
    void SetSortKind(int kind) { m_sort.SetKind(kind); }
    int GetSortedKind() const { return m_sort.GetSortedKind(); }
    void SetSortedKind(int kind) { m_sort.SetSortedKind(kind); }
    int GetSortAttribute() const { return m_sort.GetAttribute(); }
    void SetSortAttribute(int attribute) { m_sort.SetAttribute(attribute); }
    bool IsSortAscending() const { return m_sort.IsAscending(); }
    void SetSortAscending(bool ascending) { m_sort.SetAscending(ascending); }
    // The "SortOrder" packing: kind in bits 0-7, attribute in bits 8-15,
    // ascending in bits 16-23; the sorted kind is not stored.
    int GetSortOrder() const;
    void SetSortOrder(int value);

    // bar: kStatusBar, kToolBar or kInformationBar, or several of them.
    bool IsBarLocked(int bar) const { return (m_barLocks & bar) != 0; }
    void SetBarLocked(int bar, int locked) { SetBits(m_barLocks, bar, locked); }
    bool IsBarAutoHide(int bar) const { return (m_barAutoHides & bar) != 0; }
    void SetBarAutoHide(int bar, int autoHide) { SetBits(m_barAutoHides, bar, autoHide); }

    // Stored values: the colour with kUserColor when the user chose it.
    COLORREF GetBackground() const { return m_background.GetColor(); }
    void SetBackground(COLORREF value) { m_background.SetColor(value); }
    COLORREF GetBackgroundContrast() const { return m_background.GetContrastColor(); }
    COLORREF GetFullScreenColor() const { return m_fullScreenColor.GetColor(); }
    void SetFullScreenColor(COLORREF value) { m_fullScreenColor.SetColor(value); }
    COLORREF GetFullScreenContrast() const { return m_fullScreenColor.GetContrastColor(); }
    int GetShowCheckBoard() const { return m_showCheckBoard; }
    void SetShowCheckBoard(int value) { m_showCheckBoard = value; }
    int GetHistogramType() const { return m_histogramType; }
    void SetHistogramType(int value) { m_histogramType = value; }
    int GetInteractionMode() const { return m_interactionMode; }
    void SetInteractionMode(int value) { m_interactionMode = value; }

    // True when the thumbnail view or the image window shows; otherwise,
    // with show set, shows the image window and answers false.
    bool EnsureMainPane(bool show);

private:
    static void SetBits(int& set, int bits, int on) { set = on != 0 ? (set | bits) : (set & ~bits); }

    int m_frameStyle = 1;
    int m_screenMode = 0;
    int m_showMenu = 1;
    int m_showStatus = 1;
    int m_showToolBar = 1;
    int m_showAddressBar = 1;
    int m_showImageView = 1;
    int m_showThumbnail = 1;
    int m_showFolderView = 1;
    int m_showInformationView = 1;
    int m_showCheckBoard = 0;
    int m_fullScreenApplied = 0;
    int m_imageViewAttach = 1;
    int m_imageViewAlign = 1;
    int m_imageViewPos = 200;
    int m_imageViewShrinked = 0;
    int m_thumbnailViewPos = 160;
    int m_thumbnailViewShrinked = 0;
    int m_folderViewPos = 300;
    int m_folderViewShrinked = 0;
    int m_informationViewPos = 240;
    int m_informationViewShrinked = 1;
    int m_barLocks = kStatusBar | kToolBar | kInformationBar;
    int m_barAutoHides = kStatusBar | kToolBar | kInformationBar;
    int m_operationMode = 0;
    int m_exitOnLeave = 0;
    CSortContext m_sort;
    int m_autoSort = 0;
    int m_autoRebuild = 1;
    int m_stayOnTop = 0;
    CContrastColor m_background{0x00FFFFFF};
    CContrastColor m_fullScreenColor{0};
    int m_preferredScreenMode = 2;
    int m_histogramType = 0;
    // Set by the layout defaults before anything reads them.
    int m_toolSize = 1;
    int m_carouselShrinked = 0;
    int m_toolShrinked = 0;
    int m_interactionMode = 0;
};
