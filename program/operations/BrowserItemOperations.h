#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"

class CImageController;
class CImplementerMove;
class IImageData;
class CSaveTarget;

// Rename, save, save as, the report of a copy or move and the properties
// sheet of browsed items, with what the user sees around them: the wait
// cursor, the source monitor suspended while the program changes the files,
// the change records applied afterwards and the messages. The cursor is
// always restored and the monitor always resumed before these answer;
// cancelling (-3) shows nothing. Main thread only.

// The rename's result (0 or more on success); -1 for a negative index or no
// item.
int RenameItem(CImageController* controller, int index, HWND owner, const CString& newName);

// Writes an editor's or processor's encoded result (read from its start)
// over the item's file through its storage provider, with the wait cursor
// and the source monitor suspended, then applies the storage's change
// record with the item's picture and thumbnail read again. A failure other
// than cancelling is shown with the item's address and the error. The
// storage's result; -1 for a negative index, no item or no data.
int StoreEditedData(CImageController* controller, int index, IImageData* data, HWND owner);

// Saves the edited images at the positions: mode 0 back to their own files,
// mode 1 as copies into folder. The operation's result, or -3 when it did not
// finish.
int SaveImagesAtPositions(CImageController* controller, const CPositionSet& positions, int mode,
                          const CString& folder, bool withProgress);
// -1 for a negative index, 0 for an item without edits, else as
// SaveImagesAtPositions in mode 0.
int SaveItem(CImageController* controller, int index, bool withProgress);
// 0 when nothing is to be saved, else as SaveImagesAtPositions.
int SaveModifiedItems(CImageController* controller, int mode, const CString& folder, bool withProgress);

// Copies the item source's name, extension and description into the target
// where the source has them: 1, or 0 without item.
int FillSaveRequestFromItem(CImageController* controller, int index, CSaveTarget& target);

// SaveItemAs's answers. Only kSaveItemAsSaved means the file was written; a
// failure it has already told the user answers kSaveItemAsReported (0), which
// its callers take as a finished command but never as a save.
inline constexpr int kSaveItemAsSaved = 1;
inline constexpr int kSaveItemAsReported = 0;
// Saves the item's image in the target's format as the target's file name in
// its location: -1 for a negative index or an unusable name, -3 when
// cancelled, kSaveItemAsReported after a failure it showed, kSaveItemAsSaved.
int SaveItemAs(CImageController* controller, int index, const CSaveTarget& target, HWND owner);

// Tells the failures of a finished copy or move, with its error list.
void ReportMoveResult(CImplementerMove& operation);

// The file properties sheet, run modally with the controller locked: 0, -3
// when it ended with cancel, -1 when it cannot take the item or positions
// (an empty set).
int ShowPropertiesOfItem(CImageController* controller, int index, int startPage);
int ShowPropertiesOfPositions(CImageController* controller, const CPositionSet& positions);

// The properties sheet itself belongs to the settings dialogs, above this
// library; the program installs it through this seam. It gets the controller, the
// item index (or -1) or the positions (or null), the caption, the start page
// and the sheet flags, and answers the sheet's modal result, or -1 when it
// cannot take what it was given. Null (the default) answers -1.
using FilePropertiesSheetRunner = int (*)(CImageController* controller, int index,
                                          const CPositionSet* positions, const CString& caption,
                                          int startPage, DWORD flags);
FilePropertiesSheetRunner SetFilePropertiesSheetRunner(FilePropertiesSheetRunner runner);
