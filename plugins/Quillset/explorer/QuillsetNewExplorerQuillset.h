#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

namespace quillset {

class CExplorerProviderQuillset;

// "New Brush" in the host's context menu of a brush set: appends an empty
// brush of a size the user enters to the end of the set file. It applies to a
// set, named by its "quillset" URI or its plain path, never to one brush of
// it; the worker it makes does the work on the host's main thread.
//
// Threads: made, asked and released on the main thread. Ownership: the
// explorer provider's enumerator owns it; it keeps a plain pointer to that
// provider, which outlives it.
class CQuillsetNewExplorerQuillset final : public IContextMenuExplorer
{
public:
    static constexpr const wchar_t* kKey = L"QuillsetNewExplorer";

    explicit CQuillsetNewExplorerQuillset(CExplorerProviderQuillset* provider);
    CQuillsetNewExplorerQuillset(const CQuillsetNewExplorerQuillset&) = delete;
    CQuillsetNewExplorerQuillset& operator=(const CQuillsetNewExplorerQuillset&) = delete;

    // IKnown, IExplorer, IOffSiteExplorer and IContextMenuExplorer all give
    // the object.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    const wchar_t* GetKey() override { return kKey; }
    // Strings 21 and 22 in the plug-in's language, loaded on each request.
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // Icon 110 at size x size, shared: the caller never destroys it.
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override;
    // The command asks for a size first: menus show "New Brush...".
    int OpensDialog() override { return 1; }
    int UsesSelection() override { return 0; }
    int Reserved11() override { return 1; }
    // 1 when uri names an existing brush set (not one brush of it).
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
    int CreateService(IContextMenuExplorerService** session) override;

    CExplorerProviderQuillset* GetQuillsetProvider() const { return m_provider; }

    // The set file's path when uri names a whole brush set (a "quillset" URI
    // without a brush part, or the plain path of an existing ABR or JBR file);
    // false otherwise. The worker asks the same before it does anything.
    static bool SplitBrushSet(const wchar_t* uri, CString& setPath);

private:
    ~CQuillsetNewExplorerQuillset() override = default;

    CExplorerProviderQuillset* m_provider;
    CString m_name;
    CString m_description;
};

} // namespace quillset
