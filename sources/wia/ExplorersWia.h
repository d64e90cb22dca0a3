#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"
#include "sources/wia/WiaManager.h"

// "WiaOpenExplorer" ("Acquire Images"): shows the system's device selection
// dialog and opens the chosen device's location, "acquire://" name "/".
// Owned by the explorer provider's enumerator. Main thread only.
class COpenExplorerWia final : public IOpenExplorer
{
public:
    // creator: makes the WIA device manager (null: the system's).
    COpenExplorerWia(IExplorerProvider* provider, WiaDeviceManagerCreator creator)
        : m_provider(provider), m_creator(creator)
    {}

    COpenExplorerWia(const COpenExplorerWia&) = delete;
    COpenExplorerWia& operator=(const COpenExplorerWia&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return L"WiaOpenExplorer"; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // The program's shared icon: callers never destroy it.
    HICON GetIcon(int, int size) override;
    int GetOrder() override { return 200; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override { return m_provider; }
    // The device dialog opens: menus show "...".
    int OpensDialog() override { return 1; }
    int CreatesNew() override { return 0; }
    int CreateService(IOpenExplorerService** session) override;

protected:
    virtual ~COpenExplorerWia() = default;

private:
    IExplorerProvider* m_provider;
    WiaDeviceManagerCreator m_creator;
    CString m_name;
    CString m_description;
};

// One device pick: 1 when the address was handed back; 0 without a request
// or a place for the address, when the user cancelled, or after the error
// box that says WIA is missing or no device is installed.
class COpenExplorerServiceWia final : public IOpenExplorerService
{
public:
    COpenExplorerServiceWia(IExplorer* explorer, WiaDeviceManagerCreator creator)
        : m_explorer(explorer), m_creator(creator)
    {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(COpenExplorerParam* param) override;

private:
    ~COpenExplorerServiceWia() = default;

    IExplorer* m_explorer;
    WiaDeviceManagerCreator m_creator;
};
