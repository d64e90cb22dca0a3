#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/text/String.h"
#include "plugins/Archive/model/ArchiveHandlers.h"
#include "services/bases/WorkerBases.h"

class IImageData;
class IImageUpdate;

namespace archive {

class CArchiveExtractor;
class CArchiveServiceContext;

// Produces the bytes of one archive item: an entry's stored data, read whole
// into memory (never onto disk), or, for the archive itself or a folder in
// it, the composed preview picture. A failed request leaves the caller's
// output place as it was.
//
// One worker serves one request on a loader thread; several may read the
// same archive at once, each with its own extractor. Only the controller's
// cancellation comes from another thread. Passwords go through the context;
// nothing is asked while the controller is silent.
class CDataServiceArchive final : public CDataServiceBase,
                                  public CArchiveExtractHandler,
                                  public CCryptoPasswordHandler
{
public:
    // The context outlives the worker.
    CDataServiceArchive(IDataProvider* provider, CArchiveServiceContext* context);

    // CArchiveExtractHandler and CCryptoPasswordHandler alike.
    bool GetKnownPassword(const wchar_t* key, CString& password) override;
    bool AskPassword(const wchar_t* key, CString& password) override;
    bool IsCancelled() override;

protected:
    ~CDataServiceArchive() override;

    int OnExecute(CDataServiceParam& param) override;

private:
    int ReadItem(const CString& uri, CDataServiceParam& param);
    int ComposePreview(CArchiveExtractor& extractor, const CString& archivePath, const CString& innerPath,
                       CDataServiceParam& param);
    int ExtractEntry(CArchiveExtractor& extractor, const CString& archivePath, const CString& innerPath,
                     IImageData** output, IImageUpdate* update);
    // The encrypted-file step before the archive is opened: 1 when the file
    // was encrypted (and the update, when given, is marked so), 0 when not,
    // negative on failure.
    int OpenEncrypted(CArchiveExtractor& extractor, const CString& archivePath, IImageUpdate* update);

    CArchiveServiceContext* m_context;
};

} // namespace archive
