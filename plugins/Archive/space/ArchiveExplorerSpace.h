#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "plugins/Archive/model/ArchiveHandlers.h"
#include "plugins/Archive/space/ArchiveTask.h"

#include <cstdint>
#include <memory>

namespace archive {

class CArchiveFolder;
class CArchiveObjectMgr;
class CArchiveServiceContext;
class CFolderVirtual;

// The one owner of the archive model inside the library: the root, the
// archives the user opened recently ("RecentArchives" in the plug-in's
// settings, most recent first), the scan of the search folders for more, and
// the load that lists an archive's folders into the model. It outlives every
// tree pane, so the model survives a pane being closed and opened again.
//
// Threads: ScanSearchFolders, ScanDirectory, EnumerateArchive and LoadArchive
// run on a worker of the tree pane's task service; a scan touches only its
// task's found archives, a load only the archive node it was given (which
// carries kArchiveFolderLoading meanwhile). Everything else runs on the window
// thread.
class CArchiveExplorerSpace
{
public:
    // Folders are entered at most this deep below a search folder (the folder
    // itself is depth 0), whatever the file system holds.
    static constexpr int kMaxScanDepth = 64;
    // The recent list keeps at most this many archives in the settings.
    static constexpr int kMaxSavedRecent = 20;
    // Entries nested deeper than this many folders are skipped by a load: the
    // model and every pane that shows it walk folders recursively.
    static constexpr int kMaxFolderDepth = 256;

    // Collects the folders of one archive during one load. Passwords for the
    // archive, and for the encrypted image file it may be kept in, come from
    // the host through the service; questions are owned by the task's window.
    // The worker thread that runs the load makes and destroys it.
    class CLoadHandler final : public CArchiveEnumHandler, public CCryptoPasswordHandler
    {
    public:
        // Neither is owned; either may be null (no passwords, never cancelled).
        CLoadHandler(CArchiveServiceContext* service, CArchiveTask* task);
        ~CLoadHandler();

        CLoadHandler(const CLoadHandler&) = delete;
        CLoadHandler& operator=(const CLoadHandler&) = delete;

        // Both bases' password operations: the host's remembered password for
        // key, and the host's question with the task's window as owner.
        bool GetKnownPassword(const wchar_t* key, CString& password) override;
        bool AskPassword(const wchar_t* key, CString& password) override;
        // The task's cancel flag; false without a task.
        bool IsCancelled() override;
        // Records the folders the entry lies in (and the entry itself when it
        // is a folder), "/" and "\" both separating. kResultSkipped for an
        // empty name or one nested deeper than kMaxFolderDepth, else
        // kArchiveEntryContinue. Size and times are not used.
        int OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                    const FILETIME* modified) override;

        // Attaches a listed CFolderDirectory below parent for every folder
        // recorded, each folder's sub-folders below it, without notifying.
        // 0, or kResultFail when memory ran out (what was attached stays).
        int AttachFolders(CArchiveFolder& parent) const;

    private:
        class CFolderMap;

        CArchiveServiceContext* m_service;
        CArchiveTask* m_task;
        std::unique_ptr<CFolderMap> m_folders;
        CString m_scratch;
    };

    explicit CArchiveExplorerSpace(CArchiveObjectMgr& manager);
    // Saves the recent list, then destroys it and the whole model.
    ~CArchiveExplorerSpace();

    CArchiveExplorerSpace(const CArchiveExplorerSpace&) = delete;
    CArchiveExplorerSpace& operator=(const CArchiveExplorerSpace&) = delete;

    // Makes the root, named by the library's string IDS_ARCHIVE_EXPLORER_NAME
    // in the current language. 1, or 0 when memory ran out.
    int CreateRoot();
    // Null before CreateRoot.
    CFolderVirtual* GetRoot() const noexcept { return m_root.get(); }
    // The archive service of the object manager; null before it was set.
    CArchiveServiceContext* GetService() const noexcept;

    // Reads the recent list once (LoadRecent), then adds each recent archive
    // to the root in list order (AddArchive). Answers 1.
    int PopulateRoot();
    // Adds a CFolderArchive for path to the root, telling the root's
    // observers, unless a child of exactly that name is there. 1, or 0 when
    // memory ran out.
    int AddArchive(const CString& path);
    // Moves path to the front of the recent list in the caller's letter case,
    // dropping an entry equal to it in any case. The root is not touched.
    // Answers 1.
    int AddRecent(const CString& path);
    // Removes from the root every child named exactly as a recent archive,
    // empties the recent list and saves it; archives only a scan found stay.
    // Answers 1.
    int ClearHistory();
    // Appends the archives of "RecentArchives" (lines cut at line feeds) that
    // are not yet in the list (in any case), carry the extension of an
    // archive (zip, cbz, rar, cbr) and name an existing file: the tree's
    // "Browse..." hands them to the shell. Answers 1.
    int LoadRecent();
    // Writes the first kMaxSavedRecent entries, one a line, to
    // "RecentArchives"; the rest stay in memory. 1 when the host wrote them.
    int SaveRecent();
    const CStringArray& GetRecentArchives() const noexcept { return m_recent; }
    bool IsRecentLoaded() const noexcept { return m_recentLoaded; }

    // Set by the tree pane the first time a scan of the root completes.
    bool IsRootExpandedAfterScan() const noexcept { return m_rootExpandedAfterScan; }
    void SetRootExpandedAfterScan(bool expanded) noexcept { m_rootExpandedAfterScan = expanded; }

    // Replaces folders with the folders to scan: the documents folder when
    // "SearchMyDocuments" is on, then every piece of "SearchFolders" (cut at
    // ";", not trimmed) that names an existing directory. Answers 1.
    int GetSearchFolders(CStringArray& folders);
    // Scans every search folder in turn into found. 0, or kResultCancelled
    // when the task was cancelled (the archives found so far stay in found).
    int ScanSearchFolders(CArchiveFolder* root, CFoundArchives& found, CArchiveTask* task);
    // Appends a CFolderArchive for every file below directory whose
    // extension is zip, rar, cbz or cbr in any case. Directories with the
    // system attribute and reparse points (junctions, links) are not entered,
    // nor any deeper than kMaxScanDepth. 0 when the directory was scanned to
    // its end or cannot be listed; kResultCancelled when the task's cancel
    // flag stopped it (every search it opened is closed).
    int ScanDirectory(const CString& directory, CFoundArchives& found, CArchiveTask* task);

    // Lists the archive at archivePath below basePath, recursively, into
    // handler, through an extractor picked by the extension (limited to the
    // service's "MaxEntrySize") and, when the host opens encrypted image
    // files, through OpenEncryptedArchive with passwords. The enumeration's
    // result; kResultNotSupported for a path that is no archive, or the
    // failure of opening it.
    int EnumerateArchive(const CString& archivePath, const CString& basePath, CArchiveEnumHandler& handler,
                         CCryptoPasswordHandler& passwords);
    // Fills an archive node with its folders (listed CFolderDirectory nodes,
    // attached without notifying). kResultFail for a null node, the failure
    // of EnumerateArchive (the node then gets no children), else 0.
    int LoadArchive(CArchiveFolder* node, CArchiveTask* task);

private:
    int ScanDirectoryAt(const CString& directory, CFoundArchives& found, CArchiveTask* task, int depth);

    CArchiveObjectMgr& m_manager;
    std::unique_ptr<CFolderVirtual> m_root;
    CStringArray m_recent;
    bool m_rootExpandedAfterScan = false;
    bool m_recentLoaded = false;
};

} // namespace archive
