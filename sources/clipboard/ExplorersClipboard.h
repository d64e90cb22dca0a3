#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

class CExplorerProviderClipboard;

// The Clipboard service's two explorers: "Clipboard" in the open menu opens
// "clipboard:///", and "Clipboard Folder" in the context menu of a clipboard
// location opens the folder of its captures (the selected capture's folder,
// else the configured one). Owned by the explorer provider's enumerator;
// main thread only. Each CreateService makes a worker for one run, released
// by the caller.

class COpenExplorerClipboard final : public IOpenExplorer
{
public:
    explicit COpenExplorerClipboard(CExplorerProviderClipboard* provider) : m_provider(provider) {}
    COpenExplorerClipboard(const COpenExplorerClipboard&) = delete;
    COpenExplorerClipboard& operator=(const COpenExplorerClipboard&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return L"ClipboardOpenExplorer"; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return 100; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override;
    int OpensDialog() override { return 0; }
    int CreatesNew() override { return 0; }
    int CreateService(IOpenExplorerService** session) override;

private:
    ~COpenExplorerClipboard() = default;

    CExplorerProviderClipboard* m_provider;
    CString m_name;
    CString m_description;
};

class CMyCapturesExplorerClipboard final : public IContextMenuExplorer
{
public:
    explicit CMyCapturesExplorerClipboard(CExplorerProviderClipboard* provider) : m_provider(provider) {}
    CMyCapturesExplorerClipboard(const CMyCapturesExplorerClipboard&) = delete;
    CMyCapturesExplorerClipboard& operator=(const CMyCapturesExplorerClipboard&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    // Keyed together with the service: the Window service's explorer of the
    // same key is another one.
    const wchar_t* GetKey() override { return L"MyCapturesExplorer"; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override;
    int OpensDialog() override { return 0; }
    int UsesSelection() override { return 1; }
    int Reserved11() override { return 0; }
    // True for clipboard locations.
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
    int CreateService(IContextMenuExplorerService** session) override;

    CExplorerProviderClipboard* GetClipboardProvider() const { return m_provider; }

private:
    ~CMyCapturesExplorerClipboard() = default;

    CExplorerProviderClipboard* m_provider;
    CString m_name;
    CString m_description;
};

// Puts "clipboard:///" into the request's address: 1, or 0 without a
// request or an address to fill.
class COpenExplorerServiceClipboard final : public IOpenExplorerService
{
public:
    explicit COpenExplorerServiceClipboard(IExplorer* explorer) : m_explorer(explorer) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(COpenExplorerParam* param) override;

private:
    ~COpenExplorerServiceClipboard() = default;

    IExplorer* m_explorer;
};

// Opens the folder of the first selected capture (its temporary file's
// folder for a cached capture), else the configured capture folder, through
// the service manager: 1 when it opened, else 0.
class CMyCapturesExplorerServiceClipboard final : public IContextMenuExplorerService
{
public:
    explicit CMyCapturesExplorerServiceClipboard(CMyCapturesExplorerClipboard* explorer)
        : m_explorer(explorer)
    {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;

private:
    ~CMyCapturesExplorerServiceClipboard() = default;

    CMyCapturesExplorerClipboard* m_explorer;
};
