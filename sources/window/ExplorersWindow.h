#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"

class COutputFormatSetting;

// The Window service's two explorers: "WindowOpenExplorer" ("Capture
// Window"), which opens "window:///" and so starts a capture run, and
// "MyCapturesExplorer" ("Window Capture Folder"), which opens the folder that
// holds the captures. Explorers are keyed by service and explorer key
// together, so the other capture services' "MyCapturesExplorer" are other
// explorers. Owned by the explorer provider's enumerator; each worker lives
// for one run and is released by its caller. Main thread only.
template <class TKind, const GUID& KindIid> class CWindowExplorer : public TKind
{
public:
    CWindowExplorer(const CWindowExplorer&) = delete;
    CWindowExplorer& operator=(const CWindowExplorer&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // The program's shared icon: callers never destroy it.
    HICON GetIcon(int, int size) override;
    int GetOrder() override { return m_order; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override { return m_provider; }
    int OpensDialog() override { return 0; }

protected:
    CWindowExplorer(IExplorerProvider* provider, const wchar_t* key, UINT nameId, UINT descriptionId,
                    UINT iconId, int order)
        : m_provider(provider), m_key(key), m_nameId(nameId), m_descriptionId(descriptionId),
          m_iconId(iconId), m_order(order)
    {}
    virtual ~CWindowExplorer() = default;

private:
    IExplorerProvider* m_provider;
    const wchar_t* m_key;
    UINT m_nameId;
    UINT m_descriptionId;
    UINT m_iconId;
    int m_order;
    CString m_name;
    CString m_description;
};

class COpenExplorerWindow final : public CWindowExplorer<IOpenExplorer, IID_IOpenExplorer>
{
public:
    explicit COpenExplorerWindow(IExplorerProvider* provider);

    int CreatesNew() override { return 0; }
    int CreateService(IOpenExplorerService** session) override;

protected:
    ~COpenExplorerWindow() override = default;
};

class CMyCapturesExplorerWindow final : public CWindowExplorer<IContextMenuExplorer, IID_IContextMenuExplorer>
{
public:
    // settings: the service's capture output record, which names the
    // configured folder; it outlives the explorer.
    CMyCapturesExplorerWindow(IExplorerProvider* provider, const COutputFormatSetting* settings);

    int UsesSelection() override { return 1; }
    int Reserved11() override { return 0; }
    // Any location of the Window service.
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
    int CreateService(IContextMenuExplorerService** session) override;

protected:
    ~CMyCapturesExplorerWindow() override = default;

private:
    const COutputFormatSetting* m_settings;
};

// Hands "window:///" back as the address to open; 0 without a request or a
// place for the address.
class COpenExplorerServiceWindow final : public IOpenExplorerService
{
public:
    explicit COpenExplorerServiceWindow(IExplorer* explorer) : m_explorer(explorer) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(COpenExplorerParam* param) override;

private:
    ~COpenExplorerServiceWindow() = default;

    IExplorer* m_explorer;
};

// Opens the folder of the first selected capture (its cached file's folder
// for a temporary capture), or without one the configured output folder,
// through the service manager. 1 when a folder was opened.
class CMyCapturesExplorerServiceWindow final : public IContextMenuExplorerService
{
public:
    // settings: the service's capture output record, which names the
    // configured folder.
    CMyCapturesExplorerServiceWindow(IExplorer* explorer, const COutputFormatSetting* settings)
        : m_explorer(explorer), m_settings(settings)
    {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;

    // The folder of the first selected item: its cached file's folder, or
    // the folder of the file its URI names; false when that is no existing
    // file.
    static bool GetSelectedFolder(CImageSourceSelection* selection, CString& folder);

private:
    ~CMyCapturesExplorerServiceWindow() = default;

    IExplorer* m_explorer;
    const COutputFormatSetting* m_settings;
};
