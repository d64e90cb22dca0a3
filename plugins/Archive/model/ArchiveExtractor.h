#pragma once

#include "base/core/Platform.h"

#include "base/collections/StringHashMap.h"
#include "base/text/String.h"
#include "plugins/Archive/model/ArchiveHandlers.h"

#include <cstdint>

class IImageData;
class Stream;

namespace archive {

// One archive opened for one request: it lists the entries below a folder or
// copies one entry into a stream. Each archive format has its own extractor;
// callers pick one by the file's extension (GetArchiveFormat) and keep it no
// longer than the request. One thread at a time.
//
// Slot order is fixed: destructor, SetSourceData, SetArchivePath, a reserved
// slot, Extract, a reserved slot, Close, Enumerate.
class CArchiveExtractor
{
public:
    CArchiveExtractor();
    virtual ~CArchiveExtractor();

    CArchiveExtractor(const CArchiveExtractor&) = delete;
    CArchiveExtractor& operator=(const CArchiveExtractor&) = delete;

    // Reads the archive from data instead of the file; the path set later
    // still keys the passwords. The extractor takes data over, even when it
    // fails, and releases it with itself. 0, or kResultFail for null data or
    // when memory runs out.
    virtual int SetSourceData(IImageData* data) = 0;
    // Opens the archive. 0, or a negative code for an empty path or an
    // archive that cannot be opened. What flags selects is the extractor's.
    virtual int SetArchivePath(const CString& path, uint32_t flags) = 0;
    // Answers 0 and does nothing.
    virtual int Reserved4();
    // Writes the whole entry named entryPath to output: 0, or a negative code
    // (nothing promised about what output then holds).
    virtual int Extract(const CString& entryPath, Stream* output, CArchiveExtractHandler* handler) = 0;
    // Answers 0 and does nothing.
    virtual int Reserved6();
    // Closes the archive; the extractor can be opened again.
    virtual void Close() = 0;
    // Offers handler every entry that AcceptEntry lets through below
    // basePath. 0 when every entry was offered or the handler stopped it;
    // kResultCancelled when the handler asked to cancel; another negative
    // code on failure (kResultPassword: the password was wrong or not given).
    virtual int Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler) = 0;

    // The entry filter every extractor runs before reporting an entry. True
    // when name lies below basePath (separators "\" and "/" match each other,
    // letters compare case-sensitively): with recursive, any entry at any
    // depth under its full name; without, a file or folder directly inside,
    // and a deeper entry as its direct sub-folder (name is cut just after
    // that folder's separator), once per folder in this extractor's life.
    // False for a null name or base and for the base folder itself.
    bool AcceptEntry(CString* name, const wchar_t* basePath, bool recursive);

    const CString& GetArchivePath() const noexcept { return m_archivePath; }

protected:
    CString m_archivePath;

private:
    // The direct sub-folders already reported (the value is unused).
    CStringHashMap<int> m_reportedFolders{89};
};

} // namespace archive
