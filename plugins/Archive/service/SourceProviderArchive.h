#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ProviderBase.h"

namespace archive {

class CServiceArchive;

// The archive service's source provider: answers for archive locations and
// makes the worker that lists the images of an archive or of a folder inside
// one (CSourceServiceArchive). Made by the service's provider list; the host
// may ask its tests from the search thread.
class CSourceProviderArchive final : public kit::CProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"SourceProvider";

    explicit CSourceProviderArchive(CServiceArchive* service);

    HICON GetIcon(int, int) override { return nullptr; }
    // Any "archive" URI, or the path of an existing archive file.
    int CanSearch(const wchar_t* uri) override;
    // While "ArchiveAsFolder" is on, an archive location is a container of
    // images (kind 1), so the host shows an archive met in a folder as one.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // The folder above an entry or folder inside the archive, the archive
    // itself above its top level, and the file-system folder above the
    // archive.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

private:
    ~CSourceProviderArchive() override = default;

    CServiceArchive* m_archive;
};

} // namespace archive
