#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

// The Basic service's one on-site explorer: the "My Computer" folder tree,
// shown by the main window's explorer pane as a tab. Its workers
// (COnSiteExplorerServiceBasic) place the tree in the pane.
// Owned by the explorer enumerator; the provider is not owned. Main thread
// only.
class COnSiteExplorerBasic final : public IOnSiteExplorer
{
public:
    static constexpr const wchar_t* kKey = L"FileSystemOnSiteExplorer";

    explicit COnSiteExplorerBasic(IExplorerProvider* provider) : m_provider(provider) {}

    COnSiteExplorerBasic(const COnSiteExplorerBasic&) = delete;
    COnSiteExplorerBasic& operator=(const COnSiteExplorerBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    const wchar_t* GetKey() override { return kKey; }
    // The shell's own (localised) name of the drives folder.
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // A shared icon: the caller must not destroy it.
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override { return m_provider; }

    const wchar_t* GetTitle() override { return GetName(); }
    // A local path or a "file", "files" or "folders" address of an existing
    // item, or a "shell" address.
    int Accepts(const wchar_t* uri) override;
    // A new worker the caller releases.
    int CreateService(IOnSiteExplorerService** session) override;

private:
    ~COnSiteExplorerBasic() override = default;

    IExplorerProvider* m_provider;
    CString m_name;
    CString m_description;
};
