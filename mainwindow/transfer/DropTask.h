#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/text/String.h"

#include <ole2.h>
#include <shldisp.h>

#include <atomic>
#include <vector>

// What a drop does with a file whose name is taken in the target folder; the
// values are those of the "ConflictAction" setting. An existing file is never
// overwritten: replacing and asking (nobody can be asked in the background)
// keep both files, as the free name does.
enum : int
{
    kDropConflictSkip = 0,
    kDropConflictReplace = 1,
    kDropConflictFreeName = 2,
    kDropConflictAsk = 3,
};

// One dropped or pasted data object going into a folder: the shell's file
// list is copied or moved there, and virtual files (a file group descriptor
// with "FileContents") are written there from their contents. Names come
// from another program: each is reduced to a relative name inside the folder
// or refused, and nothing is written outside it.
//
// Prepare and Finish run on the main thread; Run may run on a worker thread
// (with COM initialised there and the data object marshalled to it). Every
// file that does not arrive is listed with the reason.
class CDropTask
{
public:
    struct SFailure
    {
        CString name;
        int result;
    };

    CDropTask(HWND owner, const CString& folder, bool move, int conflictAction);
    ~CDropTask();

    CDropTask(const CDropTask&) = delete;
    CDropTask& operator=(const CDropTask&) = delete;

    // Main thread: keeps the data object, and the source's asynchronous
    // side when given, and reads what names the object offers (format is
    // CF_HDROP or the "FileContents" id). False when it offers no files.
    bool Prepare(IDataObject* dataObject, UINT format, IDataObjectAsyncCapability* async);
    // Writes the files; dataObject is the prepared one or, on a worker
    // thread, its marshalled stand-in (virtual files read through it).
    void Run(IDataObject* dataObject);
    // Main thread, once after Run (or instead of it when the task never ran):
    // when every file arrived, writes the effect back to the source
    // ("Logical Performed DropEffect", then "Performed DropEffect"); tells
    // an asynchronous source the transfer ended (S_FALSE when a file did
    // not arrive) and lets it go; reports the result to the program's
    // data-object services.
    void Finish();
    // Any thread: the files not yet begun are left.
    void Cancel() { m_cancelled.store(true); }
    // Told on the thread that runs the task before each file is begun: the
    // number of files, the file's index and its name. Null: nobody.
    using ProgressHook = void (*)(void* context, int count, int index, const CString& name);
    void SetProgressHook(ProgressHook hook, void* context);
    // The files (or folders) the prepared object offers.
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

    // 0 when every file arrived, else the reason of the first one that did
    // not.
    int GetResult() const;
    const std::vector<SFailure>& GetFailures() const { return m_failures; }
    // The full paths written, in order.
    const std::vector<CString>& GetWritten() const { return m_written; }
    const CString& GetFolder() const { return m_folder; }
    HWND GetOwner() const { return m_owner; }
    bool IsMove() const { return m_move; }
    bool IsVirtual() const { return m_virtual; }
    IDataObject* GetDataObject() const { return m_dataObject.Get(); }
    IDataObjectAsyncCapability* GetAsync() const { return m_async.Get(); }
    bool IsFinished() const { return m_finished; }

    // A name not taken in the folder of path: "name (2).ext", "name (3).ext"
    // ...; empty when none is free.
    static CString MakeFreeName(const CString& path);
    // Sets the effect (2 move, 1 copy) on the source as both performed-effect
    // formats, each a 4-byte global block.
    static void WriteBackEffect(IDataObject* dataObject, DWORD effect);

private:
    struct SEntry
    {
        // A source path (file list) or a descriptor's name (virtual files).
        CString name;
        DWORD flags = 0;
        DWORD attributes = 0;
        FILETIME created = {};
        FILETIME written = {};
    };

    void RunFileList();
    void RunVirtualFiles(IDataObject* dataObject);
    // The target for a wanted path by the conflict action; empty with
    // result set when the file must not be written.
    CString ResolveTarget(const CString& wanted, int& result);
    void Fail(const CString& name, int result) { m_failures.push_back(SFailure{name, result}); }
    void TellProgress(size_t index, const CString& name);

    HWND m_owner;
    CString m_folder;
    bool m_move;
    int m_conflictAction;
    bool m_virtual = false;
    UINT m_contentsFormat = 0;
    bool m_finished = false;
    std::atomic<bool> m_cancelled{false};
    ProgressHook m_progressHook = nullptr;
    void* m_progressContext = nullptr;
    CComPtr<IDataObject> m_dataObject;
    CComPtr<IDataObjectAsyncCapability> m_async;
    std::vector<SEntry> m_entries;
    std::vector<SFailure> m_failures;
    std::vector<CString> m_written;
};

// Tells the user which files of an ended drop did not arrive and why, in one
// error box owned by the task's owner ("Error happened while dropping the
// data. Reason: %s." with the first reason, then the files); nothing when every file arrived or
// the rest was only cancelled (the program closing). For the data-object
// services' OnDropFinished. True when a box was shown.
bool ReportDropFailures(const CDropTask& task);
