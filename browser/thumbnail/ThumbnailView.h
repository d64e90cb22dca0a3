#pragma once

#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"
#include "browser/thumbnail/ThumbnailViewHost.h"

class CAppContext;
class IImage;

// The application's image list: the list view the main window shows in its
// list pane. Every display setting the user changes is written to the
// settings store at once; commands, their states and the current item are
// shared with the main window's image window; double clicks and Enter open
// items in the main window; the idle view shows the main window's
// background picture with its link.
//
// The host (the main frame) and the settings facade outlive the view.
class CThumbnailView : public CImageListView, public CImageWindowObserver
{
public:
    // Commands of the view itself.
    static constexpr UINT kCmdAddToWallpaperList = 30203;
    static constexpr UINT kCmdLocateInFolderView = 30216;
    static constexpr UINT kCmdOpen = 30387;
    static constexpr UINT kCmdOpenAsBrowse = 30505;
    // Entries the context menu puts above the services' entries.
    static constexpr UINT kCmdFullScreen = 30119;
    static constexpr UINT kCmdSimpleScreen = 30460;
    static constexpr UINT kContextMenuId = 150;
    static constexpr UINT kFullScreenTextId = 1759;
    static constexpr UINT kSimpleScreenTextId = 2120;
    static constexpr UINT kOpenTextId = 2230;

    // settings null: the program's facade.
    CThumbnailView(CImageController* controller, IThumbnailViewHost* host, CAppContext* settings = nullptr);
    ~CThumbnailView() override;

    IThumbnailViewHost* GetHost() const { return m_host; }

    // CImageListView.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    void DrawItems(HDC dc) override;
    void ExcludeItemRects(HDC dc) override;
    void AttachController() override;
    void DetachController() override;
    void DrawIdleBackground(HDC dc) override;
    bool HandleCommand(UINT id) override;
    bool HandleUpdateCommand(CCmdUI* commandUI, UINT id) override;
    void ApplyStyleSetting() override;
    int ShowContextMenu(POINT screenPoint) override;
    int OnLButtonDoubleClick(POINT point) override;
    int GetCurrentIndex(int count) override;
    int GetScrollLineLevel(int axis) override;
    bool IsOrganizeMode() override;
    bool IsAutoRebuildEnabled() override;
    HWND GetOwnerWindow() override;
    void SetStyle(int oldStyle, int newStyle) override;
    void SetShowUri(int on) override;
    void SetShowExif(int on) override;
    void SetShowEncrypt(int on) override;
    void SetScrollMode(int vertical, int anchorIndex) override;
    void SetShowExtension(int show, int hideKnown) override;

    // With "ForceMButtonFullscreen" the middle button toggles full screen
    // instead of starting the auto-scroll.
    int OnMButtonDown(POINT point) override;
    // The main window decides whether items may leave by a drag.
    bool CanDragOut() override;
    // After the base: a click on the idle background's link opens it.
    int OnLButtonUp(POINT point) override;
    // One item is renamed in place; two or more go to the main window's
    // batch rename.
    void RenameSelection() override;
    int SearchOnTyping(int currentIndex, wchar_t character) override;
    int Sort(int kind, int attribute) override;
    void PrintPreview(IImage* image, const wchar_t* documentName) override;

    // The four commands and their enabling rules.
    int AddToWallpaperList();
    bool CanAddToWallpaperList();
    int LocateInFolderView();
    bool CanLocateInFolderView();
    // Opens the primary item of a single selection; otherwise, or when the
    // main window refuses, toggles the screen mode.
    void OpenSelection(int forceBrowse);

    // CImageWindowObserver: the list's own follow rule.
    void OnCurrentItemChanged(int index, int notifyFlag) override
    {
        CImageListView::OnCurrentItemChanged(index, notifyFlag);
    }

protected:
    // Shows the filled menu; tests replace it to read the menu instead.
    virtual void TrackContextMenu(HMENU menu, POINT screenPoint);
    void WriteSetting(const wchar_t* name, int value);
    void SubscribeImageWindow();
    void UnsubscribeImageWindow();
    // The name (source address) of an item; empty when it has none.
    CString GetItemAddress(int index) const;

private:
    IThumbnailViewHost* m_host;
    CAppContext* m_settings;
    // The image window subscribed to, so that the view leaves the one it
    // joined.
    IThumbnailImageWindow* m_subscribed = nullptr;
};
