#pragma once

#include "base/core/Platform.h"

// What a directory change watcher reports for one watched folder. Every
// operation runs on the watcher's thread, never on the thread that added the
// watch; the base does nothing. Paths are full paths.
class CDirectoryChangeHandler
{
public:
    virtual ~CDirectoryChangeHandler() = default;

    virtual void OnFileAdded(const wchar_t* /*path*/) {}
    virtual void OnFileRemoved(const wchar_t* /*path*/) {}
    virtual void OnFileRenamed(const wchar_t* /*oldPath*/, const wchar_t* /*newPath*/) {}
    virtual void OnFileModified(const wchar_t* /*path*/) {}
    // The watch of folder has ended after a failed or empty read.
    virtual void OnReadError(DWORD /*error*/, const wchar_t* /*folder*/) {}
    // 0 once the first read is pending, else the error that kept it from
    // starting.
    virtual void OnWatchStarted(DWORD /*error*/, const wchar_t* /*folder*/) {}
    virtual void OnWatchStopped(const wchar_t* /*folder*/) {}
};
