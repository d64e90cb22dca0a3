#include "base/core/Platform.h"

#include "sources/wia/WiaManager.h"

#include <wiadef.h>

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

// WIA's error for "no device installed", which the device dialog answers.
constexpr HRESULT kNoDeviceAvailable = static_cast<HRESULT>(0x80210015);
// StiDeviceTypeDefault: scanners, cameras and video devices alike.
constexpr LONG kAllDeviceTypes = 0;

// One BSTR for one call.
class CBstr
{
public:
    explicit CBstr(const wchar_t* text) : m_text(SysAllocString(text != nullptr ? text : L"")) {}
    ~CBstr() { SysFreeString(m_text); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    BSTR Get() const { return m_text; }

private:
    BSTR m_text;
};

// The values of one ReadMultiple, cleared whatever the device put in them.
template <ULONG N> class CPropValues
{
public:
    CPropValues()
    {
        for (PROPVARIANT& value : m_values)
            PropVariantInit(&value);
    }
    ~CPropValues() { FreePropVariantArray(N, m_values); }
    CPropValues(const CPropValues&) = delete;
    CPropValues& operator=(const CPropValues&) = delete;
    PROPVARIANT* Get() { return m_values; }
    const PROPVARIANT& operator[](ULONG index) const { return m_values[index]; }

private:
    PROPVARIANT m_values[N];
};

// The items the device dialog hands out: every reference is released and the
// array freed, also those not yet transferred when a cancel ends the loop.
class CChosenItems
{
public:
    CChosenItems() = default;
    ~CChosenItems()
    {
        if (m_items == nullptr)
            return;
        for (LONG i = 0; i < m_count; ++i)
            if (m_items[i] != nullptr)
                m_items[i]->Release();
        CoTaskMemFree(m_items);
    }
    CChosenItems(const CChosenItems&) = delete;
    CChosenItems& operator=(const CChosenItems&) = delete;

    LONG* Count() { return &m_count; }
    IWiaItem*** Items() { return &m_items; }
    LONG GetCount() const { return m_items != nullptr && m_count > 0 ? m_count : 0; }
    // Hands item index over to the caller (null for a null entry).
    IWiaItem* Take(LONG index)
    {
        IWiaItem* item = m_items[index];
        m_items[index] = nullptr;
        return item;
    }

private:
    LONG m_count = 0;
    IWiaItem** m_items = nullptr;
};

PROPSPEC PropertyById(PROPID id)
{
    PROPSPEC spec{};
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id;
    return spec;
}

CString StringOf(const PROPVARIANT& value)
{
    if (value.vt == VT_BSTR && value.bstrVal != nullptr)
        return CString(value.bstrVal);
    return CString();
}

HRESULT CreateSystemDeviceManager(IWiaDevMgr** manager)
{
    return CoCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_LOCAL_SERVER, IID_IWiaDevMgr,
                            reinterpret_cast<void**>(manager));
}

// The device's preferred buffer size, 0 when it gives none that can be used.
ULONG ReadBufferSize(IWiaPropertyStorage* storage)
{
    const PROPSPEC spec = PropertyById(WIA_IPA_BUFFER_SIZE);
    CPropValues<1> values;
    if (storage->ReadMultiple(1, &spec, values.Get()) != S_OK)
        return 0;
    const PROPVARIANT& value = values[0];
    double size = 0;
    switch (value.vt) {
    case VT_I2:
        size = value.iVal;
        break;
    case VT_UI2:
        size = value.uiVal;
        break;
    case VT_I4:
        size = value.lVal;
        break;
    case VT_UI4:
        size = value.ulVal;
        break;
    case VT_I1:
    case VT_UI1:
        size = value.bVal;
        break;
    case VT_R4:
        size = std::floor(static_cast<double>(value.fltVal) + 0.5);
        break;
    case VT_R8:
        size = std::floor(value.dblVal + 0.5);
        break;
    default:
        return 0;
    }
    // Negative, zero or absurd sizes would ask WIA for no buffer or one that
    // doubling wraps around: those are taken as not given.
    if (!(size >= 1) || size > 0x7FFFFFFF / 2)
        return 0;
    return static_cast<ULONG>(size);
}

} // namespace

bool CWiaManager::Create(CWiaManagerCallback* callback, WiaDeviceManagerCreator creator)
{
    Close();
    if (creator == nullptr)
        creator = CreateSystemDeviceManager;
    CComPtr<IWiaDevMgr> manager;
    const HRESULT hr = creator(manager.Out());
    if (FAILED(hr) || !manager)
        return false;
    m_manager = std::move(manager);
    m_callback = callback;
    return true;
}

void CWiaManager::Close()
{
    m_root.Reset();
    m_manager.Reset();
    m_callback = nullptr;
}

bool CWiaManager::ReadDeviceInfo(IWiaPropertyStorage* storage, CWiaDeviceInfo& info)
{
    info = CWiaDeviceInfo();
    if (storage == nullptr)
        return false;
    const PROPSPEC specs[3] = {PropertyById(WIA_DIP_DEV_ID), PropertyById(WIA_DIP_DEV_NAME),
                               PropertyById(WIA_DIP_DEV_DESC)};
    CPropValues<3> values;
    if (FAILED(storage->ReadMultiple(3, specs, values.Get())))
        return false;
    info.id = StringOf(values[0]);
    info.name = StringOf(values[1]);
    info.description = StringOf(values[2]);
    return true;
}

int CWiaManager::SelectDevice(HWND owner, CString& id, CString& name)
{
    if (!m_manager)
        return -1;
    CComPtr<IWiaItem> root;
    const HRESULT hr =
        m_manager->SelectDeviceDlg(owner, kAllDeviceTypes, WIA_SELECT_DEVICE_NODEFAULT, nullptr, root.Out());
    if (hr == S_FALSE)
        return -3;
    if (hr == kNoDeviceAvailable)
        return -5;
    if (FAILED(hr) || !root)
        return -1;
    CComPtr<IWiaPropertyStorage> storage;
    if (FAILED(root.QueryInterface(IID_IWiaPropertyStorage, storage)) || !storage)
        return -1;
    CWiaDeviceInfo info;
    if (!ReadDeviceInfo(storage.Get(), info))
        return -1;
    id = info.id;
    name = info.name;
    return 0;
}

int CWiaManager::OpenDevice(HWND owner, const wchar_t* id)
{
    if (!m_manager)
        return -1;
    m_root.Reset();
    CComPtr<IWiaItem> root;
    if (id == nullptr || *id == L'\0') {
        // Flags 0: a single installed device is taken without a dialog.
        const HRESULT hr = m_manager->SelectDeviceDlg(owner, kAllDeviceTypes, 0, nullptr, root.Out());
        if (hr == S_FALSE)
            return -3;
        if (FAILED(hr))
            return -1;
    } else {
        CBstr bstrId(id);
        if (bstrId.Get() == nullptr || FAILED(m_manager->CreateDevice(bstrId.Get(), root.Out())))
            return -1;
    }
    if (!root)
        return -1;
    m_root = std::move(root);
    return 0;
}

int CWiaManager::OpenDeviceByName(HWND owner, const wchar_t* name)
{
    if (!m_manager)
        return -1;
    CString found;
    CComPtr<IEnumWIA_DEV_INFO> devices;
    if (name != nullptr && SUCCEEDED(m_manager->EnumDeviceInfo(WIA_DEVINFO_ENUM_LOCAL, devices.Out())) &&
        devices) {
        for (;;) {
            CComPtr<IWiaPropertyStorage> storage;
            ULONG fetched = 0;
            if (devices->Next(1, storage.Out(), &fetched) != S_OK || fetched != 1 || !storage)
                break;
            CWiaDeviceInfo info;
            if (ReadDeviceInfo(storage.Get(), info) && !info.name.IsEmpty() && wcscmp(info.name, name) == 0) {
                found = info.id;
                break;
            }
        }
    }
    return OpenDevice(owner, found);
}

int CWiaManager::AcquireImages(HWND owner)
{
    if (!m_root || m_callback == nullptr)
        return -1;
    CChosenItems chosen;
    const HRESULT hr =
        m_root->DeviceDlg(owner, 0, WIA_INTENT_MAXIMIZE_QUALITY, chosen.Count(), chosen.Items());
    if (hr == S_FALSE)
        return -3;
    if (FAILED(hr))
        return -1;
    const LONG count = chosen.GetCount();
    for (LONG i = 0; i < count; ++i) {
        CComPtr<IWiaItem> item(chosen.Take(i));
        if (!item)
            continue;
        if (m_callback->IsCancelled())
            return -3;
        TransferItem(item.Get());
    }
    return 0;
}

void CWiaManager::TransferItem(IWiaItem* item)
{
    CComPtr<IWiaPropertyStorage> storage;
    if (FAILED(item->QueryInterface(IID_IWiaPropertyStorage, storage.OutVoid())) || !storage)
        return;

    const PROPSPEC tymedSpec = PropertyById(WIA_IPA_TYMED);
    PROPVARIANT tymed;
    PropVariantInit(&tymed);
    tymed.vt = VT_I4;
    tymed.lVal = TYMED_CALLBACK;
    if (FAILED(storage->WriteMultiple(1, &tymedSpec, &tymed, WIA_IPA_FIRST)))
        return;

    GUID format = WiaImgFmt_BMP;
    m_callback->GetFormat(&format);
    const PROPSPEC formatSpec = PropertyById(WIA_IPA_FORMAT);
    PROPVARIANT formatValue;
    PropVariantInit(&formatValue);
    formatValue.vt = VT_CLSID;
    formatValue.puuid = &format;
    if (FAILED(storage->WriteMultiple(1, &formatSpec, &formatValue, WIA_IPA_FIRST)))
        return;

    CComPtr<IWiaDataTransfer> transfer;
    if (FAILED(item->QueryInterface(IID_IWiaDataTransfer, transfer.OutVoid())) || !transfer)
        return;

    ULONG bufferSize = ReadBufferSize(storage.Get());
    if (bufferSize == 0)
        bufferSize = kDefaultBufferSize;
    WIA_DATA_TRANSFER_INFO info{};
    info.ulSize = sizeof(info);
    info.ulSection = 0;
    info.ulBufferSize = bufferSize * 2;
    info.bDoubleBuffer = TRUE;

    CComPtr<IWiaDataCallback> callback;
    if (m_callback->CreateDataCallback(callback.Out()) < 0 || !callback)
        return;
    const HRESULT hr = transfer->idtGetBandedData(&info, callback.Get());
    // S_FALSE is what a transfer stopped by the callback answers: the file
    // then holds part of an image, which the owner removes like a failure.
    m_callback->OnTransferComplete(callback.Get(), hr == S_OK ? 0 : -1);
}

GUID CWiaManager::FormatOfNumber(int format)
{
    switch (format) {
    case 1:
        return WiaImgFmt_BMP;
    case 2:
        return WiaImgFmt_PNG;
    default:
        return WiaImgFmt_JPEG;
    }
}

const wchar_t* CWiaManager::ExtensionOfFormat(const GUID& format)
{
    if (IsEqualGUID(format, WiaImgFmt_JPEG))
        return L"jpg";
    if (IsEqualGUID(format, WiaImgFmt_PNG))
        return L"png";
    return L"bmp";
}
