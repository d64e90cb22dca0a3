#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"

#include <ole2.h>

class CImageController;
class CImageItem;
class CItemDescriptorList;

// The clipboard and drop helpers of the browser and the viewer: item
// addresses as text, items as the program's data object, and a data object
// from the clipboard or a drop written into a folder. No message is shown.
// Main thread only (it owns the clipboard windows), with OLE initialised for
// the data-object functions.

// Replaces the clipboard content by the text as Unicode text: true when it
// was placed. Empty text, a clipboard that cannot be opened, memory that
// cannot be had or a clipboard that refuses the data answer false, and the
// memory is freed unless the clipboard took it.
bool SetClipboardText(HWND owner, const CString& text);
// The addresses of the items at the positions joined by "\r\n" (positions
// without item, source or address are skipped): SetClipboardText's answer,
// false when there is no address.
bool CopyItemUrisToClipboard(CImageController* controller, HWND owner, const CPositionSet& positions);

// Appends the item's descriptor: false for a null list or item or an item
// without source.
bool AddItemDescriptor(CItemDescriptorList* list, CImageItem* item);
// One descriptor per position, stopping at the first position without item
// or descriptor: true when there was a position and every one gave one.
bool AddItemDescriptors(CImageController* controller, const CPositionSet& positions,
                        CItemDescriptorList* list);
// Puts the items on the clipboard as the program's data object with the
// preferred drop effect (1 copy, 2 cut). When every item is an existing
// file the clipboard is made to keep all the data at once (it no longer
// needs the program); otherwise the object stays with the program, in
// asynchronous mode, and the controller remembers it. True when the object
// is on the clipboard.
bool CopyItemsToClipboard(CImageController* controller, const CPositionSet& positions, DWORD effect);

// Copies or moves the data object's items into the folder: false for an
// empty folder path, else true whatever the drop did.
bool DropIntoFolder(const CString& folder, IDataObject* dataObject, DWORD effect);
// Pastes the clipboard's data object into the folder: the paste's result.
int PasteIntoFolder(const CString& folder, DWORD effect);

// How the text reaches the clipboard, replaceable by tests: answers the
// handle the clipboard took, null when it refused.
using ClipboardDataSetter = HANDLE(WINAPI*)(UINT format, HANDLE data);
// Null puts the system's back; answers the one replaced.
ClipboardDataSetter SetClipboardDataSetter(ClipboardDataSetter setter);
