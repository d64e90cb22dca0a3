#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/StringArray.h"

#include <objidl.h>
#include <shellapi.h>

// Files dropped on a window (a CF_HDROP, directly or in a data object) and
// the Ctrl and Shift keys a drop is read with. No state is kept.

// The file list a WM_DROPFILES hands over, finished once read.
using CDropOwner = CHandleOwner<NullHandleTraits<HDROP, &::DragFinish>>;

// The files of a CF_HDROP of the data object, appended to files.
bool GetDroppedFileList(IDataObject* data, CStringArray& files);
// Appends every file of the drop to files, which is not emptied first; names
// are read whole, however long. True when at least one name was added.
bool GetDroppedFiles(HDROP drop, CStringArray& files);
bool IsControlKeyDown();
bool IsShiftKeyDown();
