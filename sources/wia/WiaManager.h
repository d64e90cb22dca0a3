#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/text/String.h"
#include "sources/wia/WiaManagerCallback.h"

#include <wia.h>

// Makes the WIA device manager; the system's is CoCreateInstance of its
// class as a local server. Tests hand in one that makes a scripted device
// manager, since Wine's WIA service is a stub.
using WiaDeviceManagerCreator = HRESULT (*)(IWiaDevMgr** manager);

// A device's identity as its property storage gives it; a value the device
// does not give as a string stays empty.
struct CWiaDeviceInfo
{
    CString id;
    CString name;
    CString description;
};

// Access to Windows Image Acquisition for the Acquire service: chooses a
// device (by the user's pick or by its name), opens it, runs its own
// acquisition dialog and transfers each chosen image band by band through
// the owner's data callbacks, never holding an image whole in memory.
//
// Used on one thread, on which COM is initialised (apartment model); the
// WIA dialogs and the data callbacks run there. Results: 0, -1 failure, -3
// cancelled (a dialog's S_FALSE or the owner's IsCancelled), -5 no device
// installed (SelectDevice only).
class CWiaManager
{
public:
    CWiaManager() = default;
    ~CWiaManager() { Close(); }

    CWiaManager(const CWiaManager&) = delete;
    CWiaManager& operator=(const CWiaManager&) = delete;

    // Creates the device manager and keeps the owner (none for a device pick
    // alone); creator null asks the system. False on failure.
    bool Create(CWiaManagerCallback* callback, WiaDeviceManagerCreator creator = nullptr);
    // The system's device selection dialog, shown even for a single device;
    // gives the chosen device's id and name.
    int SelectDevice(HWND owner, CString& id, CString& name);
    // Opens the device of id; an empty id lets the system take the only
    // device, or ask the user among several.
    int OpenDevice(HWND owner, const wchar_t* id);
    // Opens the local device whose name equals name exactly; when none does,
    // as OpenDevice with an empty id.
    int OpenDeviceByName(HWND owner, const wchar_t* name);
    // The open device's acquisition dialog, then a transfer of every item
    // chosen there; an item that cannot be set up is skipped.
    int AcquireImages(HWND owner);
    // Releases the device and the device manager and forgets the owner.
    void Close();

    bool IsCreated() const { return static_cast<bool>(m_manager); }
    bool HasDevice() const { return static_cast<bool>(m_root); }

    // Format number 1 asks for BMP, 2 for PNG, any other for JPEG.
    static GUID FormatOfNumber(int format);
    // "bmp", "jpg" or "png" for a received format; "bmp" for any other.
    static const wchar_t* ExtensionOfFormat(const GUID& format);
    // Reads the id, name and description of a device; false when the read
    // fails.
    static bool ReadDeviceInfo(IWiaPropertyStorage* storage, CWiaDeviceInfo& info);

    // The buffer WIA is asked to fill when the device names none.
    static constexpr ULONG kDefaultBufferSize = 65536;

private:
    void TransferItem(IWiaItem* item);

    CWiaManagerCallback* m_callback = nullptr;
    CComPtr<IWiaDevMgr> m_manager;
    CComPtr<IWiaItem> m_root;
};
