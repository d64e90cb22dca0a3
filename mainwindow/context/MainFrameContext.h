#pragma once

#include "base/core/Platform.h"

// The main frame's persisted state: its style, the screen mode, which panes
// and bars show and where, and the browsing and drawing choices kept across
// runs. The settings facade loads it at start; the frame saves its layout
// value by value. Only the fields the settings fill so far.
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

    int GetFrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(int value) { m_frameStyle = value; }
    // The mode the frame shows now; the settings only read it.
    int GetScreenMode() const { return m_screenMode; }
    void SetScreenMode(int value) { m_screenMode = value; }
    int GetRestoreScreenMode() const { return m_restoreScreenMode; }
    void SetRestoreScreenMode(int value) { m_restoreScreenMode = value; }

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
    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int value) { m_sortOrder = value; }
    int GetAutoSort() const { return m_autoSort; }
    void SetAutoSort(int value) { m_autoSort = value; }
    int GetAutoRebuild() const { return m_autoRebuild; }
    void SetAutoRebuild(int value) { m_autoRebuild = value; }
    int GetStayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(int value) { m_stayOnTop = value; }

    // bar: kStatusBar, kToolBar or kInformationBar; non-zero sets its bit.
    bool IsScreenBarLocked(int bar) const { return (m_screenBarLocks & bar) != 0; }
    void SetScreenBarLocked(int bar, int locked) { SetBit(m_screenBarLocks, bar, locked); }
    bool IsScreenBarAutoHide(int bar) const { return (m_screenBarAutoHides & bar) != 0; }
    void SetScreenBarAutoHide(int bar, int autoHide) { SetBit(m_screenBarAutoHides, bar, autoHide); }

    COLORREF GetBackground() const { return m_background; }
    void SetBackground(COLORREF value) { m_background = value; }
    COLORREF GetFullScreenColor() const { return m_fullScreenColor; }
    void SetFullScreenColor(COLORREF value) { m_fullScreenColor = value; }
    int GetShowCheckBoard() const { return m_showCheckBoard; }
    void SetShowCheckBoard(int value) { m_showCheckBoard = value; }
    int GetHistogramType() const { return m_histogramType; }
    void SetHistogramType(int value) { m_histogramType = value; }
    int GetInteractionMode() const { return m_interactionMode; }
    void SetInteractionMode(int value) { m_interactionMode = value; }

private:
    static void SetBit(int& set, int bit, int on) { set = on != 0 ? (set | bit) : (set & ~bit); }

    int m_frameStyle = 0;
    int m_screenMode = 0;
    int m_restoreScreenMode = 0;
    int m_showMenu = 1;
    int m_showToolBar = 1;
    int m_showStatus = 1;
    int m_showInformationView = 1;
    int m_showThumbnail = 1;
    int m_showImageView = 0;
    int m_showFolderView = 1;
    int m_imageViewAttach = 1;
    int m_imageViewAlign = 1;
    int m_imageViewPos = 0;
    int m_imageViewShrinked = 0;
    int m_thumbnailViewPos = 0;
    int m_thumbnailViewShrinked = 0;
    int m_folderViewPos = 0;
    int m_folderViewShrinked = 0;
    int m_informationViewPos = 0;
    int m_informationViewShrinked = 1;
    int m_toolSize = 1;
    int m_carouselShrinked = 0;
    int m_toolShrinked = 0;
    int m_showAddressBar = 1;
    int m_operationMode = 0;
    int m_sortOrder = 0;
    int m_autoSort = 0;
    int m_autoRebuild = 0;
    int m_stayOnTop = 0;
    int m_screenBarLocks = 0;
    int m_screenBarAutoHides = 0;
    COLORREF m_background = 0;
    COLORREF m_fullScreenColor = 0;
    int m_showCheckBoard = 0;
    int m_histogramType = 0;
    int m_interactionMode = 0;
};
