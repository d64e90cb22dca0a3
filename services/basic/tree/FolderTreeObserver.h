#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

// What the folder tree's host window tells its owner (the "My Computer"
// pane's worker). Called on the window's thread only. Slot order is fixed;
// the destructor takes no slot, nobody deletes an observer through it.
class CFolderTreeObserver
{
public:
    // May the selection change now.
    virtual bool IsSiteReady() = 0;
    // The user selected a folder.
    virtual void OnOpenLocation(const wchar_t* path) = 0;
    // The tree got the focus.
    virtual void OnActivateView() = 0;
    // The owner's accelerators; true when the message was taken.
    virtual bool OnTranslateAccelerator(MSG* message) = 0;
    // Data dropped on a folder.
    virtual bool OnDropData(const wchar_t* path, IDataObject* data, DWORD effect) = 0;

protected:
    CFolderTreeObserver() = default;
    CFolderTreeObserver(const CFolderTreeObserver&) = default;
    CFolderTreeObserver& operator=(const CFolderTreeObserver&) = default;
    ~CFolderTreeObserver() = default;
};
