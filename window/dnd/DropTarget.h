#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

// The clipboard format ids of virtual files: a file-group descriptor (wide or
// narrow) naming the files, and "FileContents" streams holding them.
struct SFileDropFormats
{
    UINT descriptorW = 0;
    UINT descriptorA = 0;
    UINT contents = 0;
};

// Registers (or looks up) the three formats, in the record's order.
void RegisterFileDropFormats(SFileDropFormats& formats);

// CF_HDROP when the object offers a file list, the "FileContents" id when it
// offers a file group descriptor with contents as streams, else 0.
UINT GetDropFileFormat(const SFileDropFormats& formats, IDataObject* data);

// What a window that accepts dropped files answers. No destructor slot: the
// window owns itself and must outlive the registration of its target.
//
// A handler that writes "FileContents" streams to disk first makes each
// descriptor's name a plain leaf name (CString::MakeValidFileName) and refuses
// an empty, "." or ".." result: the names come from another program.
class CDropTargetHandler
{
public:
    // Feedback for the point under the cursor (screen coordinates).
    virtual void OnDragOver(POINT point) = 0;
    virtual void OnDragLeave() = 0;
    // Removes the feedback just before the drop is performed.
    virtual void OnBeforeDrop() = 0;
    // Non-zero when the point accepts a drop; may suggest an effect.
    virtual BOOL QueryDropEffect(POINT point, DWORD* suggested, DWORD allowed) = 0;
    virtual void OnDrop(IDataObject* data, DWORD effect) = 0;
};

// The OLE drop target of a window that accepts a file list (CF_HDROP) or
// virtual files (a file-group descriptor with "FileContents" streams).
//
// Threading: OLE calls it on the thread that registered it; only the
// reference count is interlocked. Starts with one reference, deletes itself
// at 0.
class CDropTarget : public IDropTarget
{
public:
    explicit CDropTarget(CDropTargetHandler* handler);

    CDropTarget(const CDropTarget&) = delete;
    CDropTarget& operator=(const CDropTarget&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // The format chosen at DragEnter, 0 when the data is not accepted.
    UINT GetAcceptedFormat() const { return m_acceptedFormat; }

private:
    virtual ~CDropTarget() = default;

    UINT DecideFormat(IDataObject* data) const;
    DWORD ChooseEffect(DWORD keys, POINT point, DWORD allowed);

    LONG m_references = 1;
    UINT m_acceptedFormat = 0;
    SFileDropFormats m_formats;
    CDropTargetHandler* m_handler;
};

// Locks the target for OLE and registers it for window. On failure the lock
// is undone and the caller releases the target.
bool RegisterDropTarget(CDropTarget* target, HWND window);
// Revokes the registration and undoes the lock; false when either fails. On
// success the caller releases its reference.
bool RevokeDropTarget(CDropTarget* target, HWND window);
