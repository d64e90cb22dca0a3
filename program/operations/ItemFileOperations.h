#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"

class CImageController;
class CImplementerMove;
class CMoveOption;

// Delete, copy and move of browsed items as the windows start them: the
// operations run under the modal progress dialog (or, for a copy of several
// items, in the background), the source monitor is suspended while the
// program changes the browsed files, the change records are applied
// afterwards, and failures are told in the operations' own words. -3
// (cancelled) is never reported. Main thread only.

// The delete operation's result; -3 when the dialog was cancelled.
int DeleteBrowsedItems(CImageController* controller, const CPositionSet& positions, bool permanent);
// One item through its storage service under the wait cursor; -1 without an
// item.
int DeleteBrowsedItem(CImageController* controller, int index, HWND owner, bool permanent);

// A copy starts in the background and returns at once (0 when started, -1
// otherwise); a move runs as MoveItems. The conflict action comes from the
// setting "ConflictAction". reserved is not read.
int CopyOrMoveItems(CImageController* controller, const CString& folder, const CPositionSet& positions,
                    int reserved, bool copy, bool quiet);
int CopyOrMoveItemsQuietly(CImageController* controller, const CString& folder, const CPositionSet& positions,
                           int reserved, bool copy);
// Runs the operation in the progress dialog ("Copy" or "Move"), the monitor
// suspended for a move, and applies the change records; the operation's
// result, -3 when the dialog did not end with OK.
int RunMoveOperation(CImageController* controller, CImplementerMove& operation);
// As RunMoveOperation, then the report of failures or, for a copy without
// quiet, the count copied.
int MoveItems(CImageController* controller, const CMoveOption& option, bool quiet);

// One item, asking on a name conflict; -1 without an item, -4 when the user
// chose not to replace.
int CopyOrMoveItem(CImageController* controller, const CString& folder, int index, HWND owner, bool copy,
                   bool quiet);
int CopyOrMoveItemQuietly(CImageController* controller, const CString& folder, int index, HWND owner,
                          bool copy);

// The replace question turned into a conflict action: yes (1, 4) replace and
// 0; no (2, 5) skip and -4; 3 or 6 the further action (2) and 0; anything
// else -3. flag offers the to-all answers.
int AskConflictAction(HWND owner, const wchar_t* name, bool flag, int& action);

// Starts the background copy of the option for the main window in the
// program's asynchronous operation manager: 0, or -1 when there is no
// manager or the task does not start.
int StartAsyncCopy(CImageController* controller, const CMoveOption& option);
