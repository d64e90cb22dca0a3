#pragma once

// On-site explorers and panels that record what the folder view asks of
// them, and a host that records what reaches the main window.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "mainwindow/folderview/FolderViewHost.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/CmdUI.h"

#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace test {

// What happened to the panels of one explorer.
struct CPanelLog
{
    int created = 0;
    int alive = 0;
    int destroyed = 0;
    int focused = 0;
    int selectUris = 0;
    std::vector<std::wstring> selected;
    std::map<int, int> options;
    COLORREF color = CLR_INVALID;
    // What the site answered when the panel reacted to a selection.
    std::vector<int> readyAnswers;
    std::vector<int> openAnswers;
    // Answers of the command questions, and the commands run.
    int hasSelection = 1, canCut = 1, canCopy = 1, canPaste = 1, canDelete = 1, canRename = 1;
    std::vector<std::string> ran;
    std::wstring selectedUri = L"fake:///selected";
    bool failSession = false;
    bool failWindow = false;
};

// A child window owned by its panel.
class CPanelWindow
{
public:
    ~CPanelWindow() { Destroy(); }
    bool Create(HWND parent, int id, const RECT& rect)
    {
        m_window = CreateWindowExW(0, L"STATIC", L"panel", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        return m_window != nullptr;
    }
    void Destroy()
    {
        if (m_window != nullptr && IsWindow(m_window))
            DestroyWindow(m_window);
        m_window = nullptr;
    }
    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

class CFakePanel final : public IOnSiteExplorerService
{
public:
    CFakePanel(IExplorer* explorer, CPanelLog* log) : m_explorer(explorer), m_log(log)
    {
        ++log->created;
        ++log->alive;
    }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Create(IExplorerSite* site, int controlId, const RECT* rect) override
    {
        m_site = site;
        if (m_log->failWindow || site == nullptr || rect == nullptr)
            return 0;
        return m_window.Create(site->GetWindow(), controlId, *rect) ? 1 : 0;
    }
    int Destroy() override
    {
        ++m_log->destroyed;
        m_window.Destroy();
        return 1;
    }
    HWND GetWindow() override { return m_window.Get(); }
    int PreTranslateMessage(MSG* message) override { return message->message == WM_KEYDOWN ? 1 : 0; }
    int HasSelection() override { return m_log->hasSelection; }
    int OpenSelection() override { return Ran("open selection"); }
    int CanCut() override { return m_log->canCut; }
    int Cut() override { return Ran("cut"); }
    int CanCopy() override { return m_log->canCopy; }
    int Copy() override { return Ran("copy"); }
    int CanPaste() override { return m_log->canPaste; }
    int Paste() override { return Ran("paste"); }
    int CanDelete() override { return m_log->canDelete; }
    int Delete() override { return Ran("delete"); }
    int CanRename() override { return m_log->canRename; }
    int Rename() override { return Ran("rename"); }
    int SetFocus() override
    {
        ++m_log->focused;
        return 1;
    }
    int GetSelectedUri(IString* uri) override
    {
        return uri != nullptr && uri->SetString(m_log->selectedUri.c_str()) == 0 ? 1 : 0;
    }
    // Like a tree: moving the selection asks the site as a click would.
    int SelectUri(const wchar_t* uri) override
    {
        ++m_log->selectUris;
        m_log->selected.push_back(uri);
        if (m_site != nullptr) {
            m_log->readyAnswers.push_back(m_site->IsSiteReady());
            m_log->openAnswers.push_back(m_site->OpenLocation(uri));
        }
        return 1;
    }
    int Refresh() override { return Ran("refresh"); }
    int SetColors(COLORREF color) override
    {
        m_log->color = color;
        return 1;
    }
    int SetOption(int option, int value) override
    {
        m_log->options[option] = value;
        return 1;
    }

private:
    ~CFakePanel() override { --m_log->alive; }
    int Ran(const char* what)
    {
        m_log->ran.push_back(what);
        return 1;
    }

    IExplorer* m_explorer;
    CPanelLog* m_log;
    IExplorerSite* m_site = nullptr;
    CPanelWindow m_window;
};

class CFakeOnSite final : public IOnSiteExplorer
{
public:
    // prefix: the addresses it accepts; icon: a shared resource icon or 0.
    CFakeOnSite(IExplorerProvider* provider, const wchar_t* key, const wchar_t* title, const wchar_t* prefix,
                UINT icon)
        : m_provider(provider), m_key(key), m_title(title), m_prefix(prefix), m_iconId(icon)
    {
        m_name = m_title;
        m_name += L" explorer";
    }
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) &&
            !SameGuid(iid, IID_IOnSiteExplorer))
            return 0;
        if (object != nullptr)
            *object = static_cast<IOnSiteExplorer*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int size) override
    {
        if (m_iconId == 0)
            return nullptr;
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_iconId),
                                             IMAGE_ICON, size, size, LR_SHARED));
    }
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IOnSiteExplorer;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return m_provider; }
    const wchar_t* GetTitle() override { return m_title; }
    int Accepts(const wchar_t* uri) override
    {
        return uri != nullptr && !m_prefix.IsEmpty() && wcsncmp(uri, m_prefix, m_prefix.GetLength()) == 0 ? 1
                                                                                                          : 0;
    }
    int CreateService(IOnSiteExplorerService** session) override
    {
        if (session == nullptr || log.failSession)
            return 0;
        *session = new CFakePanel(this, &log);
        return 1;
    }
    void SetTitle(const wchar_t* title) { m_title = title; }

    CPanelLog log;

private:
    ~CFakeOnSite() override = default;

    IExplorerProvider* m_provider;
    CString m_key;
    CString m_title;
    CString m_name;
    CString m_prefix;
    UINT m_iconId;
};

// The main frame's side.
class CFakeFolderHost final : public CFolderViewHost
{
public:
    CProviderPtrArray explorers;
    bool closeAnswer = true;
    int openAnswer = 0;
    int closes = 0;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> drops;
    std::vector<DWORD> dropEffects;
    std::vector<std::wstring> pastes;
    std::vector<UINT> routed;
    std::vector<UINT> imageUpdates;
    std::vector<UINT> frameUpdates;
    HWND mainWindow = nullptr;
    bool windowMode = true;
    bool edgeless = false;
    CAppContext* settings = nullptr;

    const CProviderPtrArray* GetOnSiteExplorers() override { return &explorers; }
    bool IsExplorerEnabled(IExplorer* explorer) override { return IsProgramExplorerEnabled(explorer); }
    bool CloseLocation() override
    {
        ++closes;
        return closeAnswer;
    }
    int OpenAddress(const wchar_t* uri) override
    {
        opened.push_back(uri);
        return openAnswer;
    }
    bool DropIntoFolder(const wchar_t* folder, IDataObject*, DWORD effect) override
    {
        drops.push_back(folder);
        dropEffects.push_back(effect);
        return true;
    }
    int PasteIntoFolder(const wchar_t* folder) override
    {
        pastes.push_back(folder);
        return 1;
    }
    bool RouteImageCommand(UINT id) override
    {
        routed.push_back(id);
        return true;
    }
    void UpdateImageCommand(CCmdUI* commandUI) override
    {
        imageUpdates.push_back(commandUI->m_id);
        commandUI->Enable(true);
    }
    void UpdateFrameCommand(CCmdUI* commandUI) override { frameUpdates.push_back(commandUI->m_id); }
    CImageMenuHandler* GetMenuImageHandler() override { return nullptr; }
    HWND GetMainWindow() override { return mainWindow; }
    bool IsWindowScreenMode() override { return windowMode; }
    bool WantsEdgelessPanel() override { return edgeless; }
    CAppContext* GetSettings() override { return settings; }
};

// A command record that keeps the answer instead of changing a menu.
class CFolderViewRecordingCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
};

} // namespace test
