#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/text/String.h"
#include "plugins/Archive/model/ArchiveHandlers.h"
#include "services/bases/WorkerBases.h"

#include <cstdint>

namespace archive {

class CArchiveServiceContext;

// Lists one folder of an archive (or all of it) to the controller: each
// entry the host can decode becomes an image item and, in a flat listing,
// each direct sub-folder a container item. A recursive listing reports the
// images of every depth and no folders.
//
// One worker serves one search on the host's search thread; only the
// controller's cancellation comes from another thread, and the extractor
// asks for it before every entry. Passwords go through the context; nothing
// is asked while the controller is silent.
class CSourceServiceArchive final : public CSourceServiceBase,
                                    public CArchiveEnumHandler,
                                    public CCryptoPasswordHandler
{
public:
    // The context outlives the worker; the recursive setting is read now.
    CSourceServiceArchive(ISourceProvider* provider, CArchiveServiceContext* context);

    // CArchiveEnumHandler.
    int OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                const FILETIME* modified) override;
    bool IsCancelled() override;

    // CArchiveExtractHandler and CCryptoPasswordHandler alike.
    bool GetKnownPassword(const wchar_t* key, CString& password) override;
    bool AskPassword(const wchar_t* key, CString& password) override;

protected:
    ~CSourceServiceArchive() override;

    int OnSearch(const wchar_t* uri) override;

private:
    int ReportItem(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                   const FILETIME* modified, const wchar_t* format);

    CArchiveServiceContext* m_context;
    CString m_location;
    CString m_archivePath;
    int m_recursive;
};

} // namespace archive
