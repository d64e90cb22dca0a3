#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <ole2.h>

// Writes the items of a dropped or pasted data object into a folder: the
// shell's file list is copied (effect 1) or moved (effect 2) there, each file
// under its own name. A name already taken in the folder fails that file;
// the others go on.
//
// Main thread; with a source that offers asynchronous mode the source is
// told when the operation starts and ends.
class CDataObjectHelper
{
public:
    // 0 when every file arrived; -1 for an empty folder, a null object, an
    // object without a file list or when any file failed.
    static int OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect);
};
