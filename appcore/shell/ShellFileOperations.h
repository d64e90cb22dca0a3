#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <shellapi.h>

// The shell's file operation for one file or folder, so that a delete goes to
// the recycle bin and the shell's undo knows about moves and copies, and the
// start of another instance of the program.
//
// The operations run synchronously on the caller's thread without any
// window: no progress, no confirmation, no error box. Name collisions are
// settled by the shell's defaults for silent, unconfirmed operations; callers
// that care check the target first.

// Every SHFileOperationW call of these functions goes through
// CallShellFileOperation, so that a test can record the request instead of
// touching the recycle bin (Wine deletes for good either way). The handler
// gets the request exactly as the system would and answers as
// SHFileOperationW does, setting fAnyOperationsAborted when it stopped part
// of the work. SetShellFileOperationHandler returns the handler it replaced;
// null puts SHFileOperationW itself back. The handler is process-wide and
// meant to be swapped only while no other thread runs file operations.
using ShellFileOperationHandler = int (*)(SHFILEOPSTRUCTW* operation);
ShellFileOperationHandler SetShellFileOperationHandler(ShellFileOperationHandler handler);
int CallShellFileOperation(SHFILEOPSTRUCTW* operation);

// Deletes the file or folder into the recycle bin, or for good when permanent
// is set. A trailing "\" or "/" of a folder is dropped. True only when the
// shell did the whole job: when it aborted a part, or the item is still in
// its place afterwards, the item (or some of its contents) is still there,
// which is a failure.
bool DeleteShellFile(const CString& path, bool permanent);
// Copies (copy set) or moves the file or folder to target, which the shell
// reads as the destination folder when it is an existing folder. True only
// when nothing of it was aborted and, for a move, the source is gone.
bool CopyOrMoveShellFile(const CString& source, const CString& target, bool copy);
// Starts the program's own executable again through the shell's "open" verb,
// with the arguments (none for an empty text). False when the program's path
// cannot be had or the shell refuses.
bool StartProgramInstance(HWND owner, const CString& arguments);
