#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

class CImageArray;
class IController;
class IImageData;
class IServiceManager;

namespace quillset {

struct BrushRecordSet;

// The changes the storage worker and the New Brush command make to a brush
// set. Each one reads the whole set, changes it in memory and rewrites the
// file whole through a temporary file in its folder that then replaces it:
// the set is either untouched or replaced whole, and no temporary file is
// left behind. Version-1 and version-2 sets keep every record they hold
// (CBrushSetContents); a version-6 set is backed up as "<file>.bak" before
// it becomes a version-2 set. Each change holds the set's CBrushSetLock, so
// two changes on one set run one after the other.
//
// Results: 0 or an index on success; -1 missing arguments, a failed decode or
// write, or more than kMaxSetRecords brushes; -9 the temporary file cannot be
// opened for writing; -16 the set cannot be replaced by it; -17 an index
// outside the set; read and codec results as they come.
//
// Any thread. manager and controller may be null (the set is then read from
// the file itself).

// Appends the brushes of list to the set file at setPath, rewriting it
// whole through a temporary file in its folder; the set is untouched when
// anything fails. Answers the index of the first appended brush and sets
// total to the number of brushes written, or answers a negative result.
// The list gives up its brushes. controller may be null (the New Brush
// command has none).
int InsertBrushes(IServiceManager* manager, IController* controller, const wchar_t* setPath,
                  CImageArray* list, int* total);

// Deletes brush index (from 0) of the set. totalBefore (may be null)
// receives the number of brushes before the deletion.
int RemoveBrush(IServiceManager* manager, IController* controller, const wchar_t* setPath, int index,
                int* totalBefore);

// Replaces brush index (from 0) of the set by the one brush of list; -1 when
// the list holds other than exactly one brush. The list gives up its brush.
int ReplaceBrush(IServiceManager* manager, IController* controller, const wchar_t* setPath, int index,
                 CImageArray* list);

// The brushes of data for adding to a set, appended to list: a brush set
// ("abr", "jbr") gives all its sampled brushes; an image of any other format
// is first converted to a brush set by the host (to "abr", through this
// library's encode provider). On failure the list is left empty.
int DecodeBrushesToAdd(IServiceManager* manager, IController* controller, IImageData* data,
                       const wchar_t* extension, CImageArray* list);

// Rewrites the set file at setPath as a version-2 set of the list's images.
int WriteBrushFile(const wchar_t* setPath, const CImageArray* list);
// Rewrites the set file at setPath with the records as they are.
int WriteBrushRecordFile(const wchar_t* setPath, const BrushRecordSet& records);
// Keeps bytes (the set as read) as "<setPath>.bak" before a lossy rewrite.
// An existing backup is never overwritten: one holding the same bytes is
// taken as done (a rewrite that failed after writing it), any other answers
// -1, as does a backup that cannot be written; nothing is left half-written.
int WriteBrushSetBackup(const wchar_t* setPath, const std::vector<uint8_t>& bytes);

// The system call that makes the temporary file beside a set
// (GetTempFileNameW). Tests put a refusing one in its place, since a folder
// that refuses new files cannot be made where they run (Wine running as root
// writes anywhere); null puts the system's back. Not for use while a change
// runs.
using BrushTempFileFunction = UINT(WINAPI*)(const wchar_t* folder, const wchar_t* prefix, UINT unique,
                                            wchar_t* name);
void SetBrushTempFileFunction(BrushTempFileFunction function);

} // namespace quillset
