#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace archive {

class CArchiveObjectMgr;

// The archive library's one on-site explorer: the pane of archives and the
// folders inside them, shown by the main window's explorer area as a tab. Its
// sessions (COnSiteExplorerServiceArchive) place the archive tree in the
// pane.
//
// Threads: main thread only. Ownership: the explorer provider's enumerator
// owns it and ends it through Release; the provider and the object manager
// are not owned and outlive it.
class COnSiteExplorerArchive final : public IOnSiteExplorer
{
public:
    static constexpr const wchar_t* kKey = L"ArchiveOnSiteExplorer";
    static constexpr int kOrder = 300;

    COnSiteExplorerArchive(IExplorerProvider* provider, CArchiveObjectMgr* objects)
        : m_provider(provider), m_objects(objects)
    {}

    COnSiteExplorerArchive(const COnSiteExplorerArchive&) = delete;
    COnSiteExplorerArchive& operator=(const COnSiteExplorerArchive&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    const wchar_t* GetKey() override { return kKey; }
    // The texts come from the string table afresh on each call, so they
    // follow the user-interface language.
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // A shared icon: the caller must not destroy it.
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return kOrder; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override { return m_provider; }

    const wchar_t* GetTitle() override { return L""; }
    // An archive location whose archive file exists.
    int Accepts(const wchar_t* uri) override;
    // A new session the caller releases; 0 without an out pointer.
    int CreateService(IOnSiteExplorerService** session) override;

    CArchiveObjectMgr* GetObjectManager() const noexcept { return m_objects; }

private:
    ~COnSiteExplorerArchive() override;

    IExplorerProvider* m_provider;
    CArchiveObjectMgr* m_objects;
    CString m_name;
    CString m_description;
};

} // namespace archive
