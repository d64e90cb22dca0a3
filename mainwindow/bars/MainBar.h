#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/address/AddressBar.h"
#include "mainwindow/bars/CustomizableToolBar.h"
#include "mainwindow/bars/ImageMgrProvider.h"
#include "mainwindow/bars/ToolBarImages.h"
#include "mainwindow/bars/ToolBarLine.h"
#include "window/bars/MenuBar.h"
#include "window/bars/ReBarCtrl.h"

#include <map>
#include <memory>
#include <vector>

class CAddressProviderSource;
class CAppContext;
class CMainBarOwner;
class CMenuImageMgr;
class CModule;

// The band bar at the top of the main window: the menu bar, the main tool
// bar the user can customize, and (in the ordinary run mode) the address
// bar. It owns the tool-bar pictures of the whole main window, one manager
// per image size, made on first request from a skin file or the built-in
// strips. Window thread only.
class CMainBar : public CReBarCtrl, public CImageMgrProvider
{
public:
    static constexpr UINT kControlId = 101;
    static constexpr UINT kMenuBand = 102;
    static constexpr UINT kToolBand = 103;
    static constexpr UINT kAddressBand = 104;
    // Bands of the screen-mode bars that share the tool bar's row.
    static constexpr UINT kLineBand105 = 105;
    static constexpr UINT kLineBand106 = 106;
    static constexpr UINT kLineBand107 = 107;
    static constexpr UINT kMenuId = 109;
    static constexpr UINT kAddressTextId = 1315;
    static constexpr UINT kToolBarsCommand = 30160;

    // What the bar works with; everything is lent and must outlive the bar.
    struct Environment
    {
        CAppContext* settings = nullptr;
        // The language module: menu, strings and built-in strips.
        const CModule* resources = nullptr;
        // The program's own module ("Go" picture); null: the running one.
        HMODULE program = nullptr;
        // Where the skin file is looked for; empty: the program's folder.
        CString programFolder;
        CMainBarOwner* owner = nullptr;
        const CPluginCommands* plugins = nullptr;
        CAddressProviderSource* providers = nullptr;
    };

    explicit CMainBar(const Environment& environment);
    ~CMainBar() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    CMenuImageMgr* GetImageMgr(int sizeIndex) override;
    CMenuImageMgr* GetCurrentImageMgr() override { return GetImageMgr(m_sizeIndex); }
    int GetImageSizeIndex() override { return m_sizeIndex; }

    bool Create(CWindow* parent);
    int SetImageSize(int sizeIndex);
    int ApplyImageSize(int sizeIndex);
    int Rebuild();
    void ReloadImages();
    int Customize();
    void OnLanguageChanged();
    void OnSystemSettingsChanged();
    void RecalcLayout();
    LRESULT ShowMenuBar(bool show);
    LRESULT ShowToolBar(bool show);
    LRESULT ShowAddressBar(bool show);
    LRESULT ShowLineBand(int bandId, bool show);
    int PushAddress(const wchar_t* text);
    void SetAddressText(const wchar_t* text);
    bool GetAddressText(CString& text) const;
    int OpenTypedAddress();
    bool OpenDroppedFiles(HDROP drop);
    bool GetButtonText(UINT id, CString& text) const;

    // The default command ids (0 separators) and their default visibility.
    void BuildButtonList(std::vector<WORD>& ids, std::vector<WORD>& flags) const;
    int CreateToolBarButtons();
    // 1 when the arrangement went through the store, 0 when nothing happened.
    int SaveRestoreToolBarState(bool restore);
    // The margins the tool bar's buttons get around the images of a size.
    SIZE GetButtonMargins(int sizeIndex) const;

    CMenuBar& GetMenuBar() { return m_menuBar; }
    CCustomizableToolBar& GetToolBar() { return m_toolBar; }
    CAddressBar& GetAddressBar() { return m_addressBar; }
    bool HasAddressBar() const { return m_hasAddressBar != 0; }
    CToolBarLine& GetLine() { return m_line; }
    int GetHeightSpace() const { return m_heightSpace; }

protected:
    // The popup of the "Tool Bars" menu; tests replace the system's loop.
    virtual void TrackToolBarsMenu(HMENU menu, POINT point);

private:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    bool InsertBand(UINT id, CToolBar& child, UINT style, bool withText);
    void FillLine();
    HMENU LoadMainMenu() const;
    int GetRunMode() const;

    CMenuBar m_menuBar;
    CCustomizableToolBar m_toolBar;
    CAddressBar m_addressBar;
    int m_hasAddressBar = 0;
    CToolBarLine m_line;
    int m_sizeIndex = 1;
    std::map<int, std::unique_ptr<CMenuImageMgr>> m_managers;
    int m_heightSpace = 6;
    Environment m_environment;
    CString m_bandText;
};
