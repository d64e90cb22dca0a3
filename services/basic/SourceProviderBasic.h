#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

class CServiceBasic;

// The Basic service's source provider: answers for local files and folders
// (plain paths, file URLs, "files" and "folders" addresses) and makes the
// worker that searches them (CSourceServiceBasic). Made by the service's
// provider enumerator; its tests may run on any thread.
class CSourceProviderBasic final : public CProviderBasic<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderBasic(CServiceBasic* service);

    CServiceBasic* GetServiceBasic() const { return m_serviceBasic; }

    // The program's source icon at that size; null when it has none.
    HICON GetIcon(int reserved, int size) override;
    // An existing folder, or a file the manager can read and decode.
    int CanSearch(const wchar_t* uri) override;
    // 1 and kind 0 for an existing folder.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // The browse address of the folder holding the location.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderBasic() override = default;

private:
    CServiceBasic* m_serviceBasic;
};
