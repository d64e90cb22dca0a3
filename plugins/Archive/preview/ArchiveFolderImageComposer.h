#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "plugins/Archive/model/ArchiveHandlers.h"
#include "services/bases/FolderImageComposer.h"

#include <cstdint>

class IServiceManager;

namespace archive {

class CArchiveExtractor;

// The picture of an archive, or of a folder inside one: the base draws it,
// this class gathers what it shows by listing the archive once below the
// inner path (every depth), in the archive's own order. Level 0 never opens
// the archive; level 1 looks at the first 100 entries and stops taking
// thumbnails once they reach 3 MiB; level 2 takes no thumbnails; level 3
// looks at every entry; level 4 is the archive file's shell icon (a folder
// inside an archive has none, so it gets level 1's picture); level 5 is the
// stored data of the first image, the picture when there is none or it
// cannot be read (its listing stops at that image, so such a picture counts
// "or more"). Any other level is taken as level 1. Thumbnails and the first
// image are asked of the host by their archive URIs ("archive:///" + archive
// path + "?" + entry name). Only as many names as the picture has rows and
// at most five thumbnails are kept, however large the archive.
//
// The listing asks nobody for a password: known passwords come from handler,
// and cancellation from controller. An archive that cannot be opened or
// listed draws the "access failed" status instead of the counts.
//
// Lives on the data worker's stack for one request and runs on its thread
// (which must have entered COM for the shell icons). The extractor, already
// chosen for the archive and given its decrypted source when the file is an
// encrypted image, is opened with SetArchivePath and closed again by Gather;
// it, the handler, the manager and the controller are borrowed and must
// outlive the composer.
class CArchiveFolderImageComposer : public CFolderImageComposer
{
public:
    static constexpr int kOptimizedEntryLimit = 100;
    static constexpr uint64_t kOptimizedThumbnailBytes = 0x300000;

    // lineHeight as for the base (0: the GUI font's).
    CArchiveFolderImageComposer(const CString& archivePath, const CString& innerPath,
                                IServiceManager* manager, IController* controller,
                                CArchiveExtractHandler* handler, CArchiveExtractor* extractor,
                                int informationLevel, int lineHeight = 0);
    ~CArchiveFolderImageComposer() override;

    bool Gather() override;
    bool GetIconImage(CImage& image) override;
    int DrawIcon(HDC dc, POINT point) override;
    int GetSampleCount() override { return m_thumbnailEntries.GetSize(); }
    int LoadSample(int index, IImage** image) override;
    int ReadSampleData(int index, IImageData** data, CString& format) override;
    int GetListCount() override { return m_listEntries.GetSize(); }
    int GetListIcon(int index) override;
    bool GetListName(int index, CString& name) override;
    bool GetLabel(int code, CString& label) override;
    bool GetColors(COLORREF& top, COLORREF& bottom) override;

    // The archive URI of an entry: "archive:///" + archive path + "?" + entry.
    static CString MakeEntryUri(const CString& archivePath, const CString& entryName);

    // For the tests: what was gathered.
    const CStringArray& GetThumbnailEntries() const { return m_thumbnailEntries; }
    const CStringArray& GetListEntries() const { return m_listEntries; }
    int GetEntriesSeen() const { return m_entriesSeen; }
    int GetFileCount() const { return m_fileCount; }
    int GetFolderCount() const { return m_folderCount; }
    uint64_t GetTotalSize() const { return m_totalSize; }
    const CString& GetTitle() const { return m_name; }
    const CString& GetLocation() const { return m_folder; }
    bool IsTruncated() const { return m_truncated != 0; }
    bool IsMinimal() const { return m_minimal != 0; }

private:
    // The listener of the enumeration. A part of its own because the base's
    // IsCancelled (the host's int) and the handler's (bool) cannot be one
    // function.
    class CEnumPart final : public CArchiveEnumHandler
    {
    public:
        explicit CEnumPart(CArchiveFolderImageComposer& owner) : m_owner(owner) {}
        bool GetKnownPassword(const wchar_t* key, CString& password) override;
        // A preview never asks the user.
        bool AskPassword(const wchar_t* key, CString& password) override { return false; }
        bool IsCancelled() override;
        int OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                    const FILETIME* modified) override;

    private:
        CArchiveFolderImageComposer& m_owner;
    };

    int OnEntry(const CString& name, bool folder, uint64_t size);

    CArchiveExtractHandler* m_handler;
    CArchiveExtractor* m_extractor;
    CString m_innerPath;
    CStringArray m_thumbnailEntries;
    CStringArray m_listEntries;
    int m_entriesSeen = 0;
    uint64_t m_thumbnailBytes = 0;
    CEnumPart m_enumPart{*this};
};

} // namespace archive
