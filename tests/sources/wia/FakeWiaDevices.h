#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"

#include <wia.h>
#include <wiadef.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A scripted WIA device manager with its devices, items, property storages
// and banded transfers, handed to CWiaManager through its creator seam:
// Wine's WIA service is a stub, and real scanners cannot be reached here.
// Every object counts references like COM; the tests keep holders of the
// objects they look into after the manager let go of them.
namespace test {

template <typename I> class CFakeCom : public I
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --m_references;
        if (count == 0)
            delete this;
        return count;
    }
    ULONG References() const { return m_references; }

protected:
    virtual ~CFakeCom() = default;
    HRESULT Answer(REFIID iid, REFIID own, void** object)
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, own)) {
            *object = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> m_references{1};
};

// One scripted property value. vt VT_EMPTY: the device does not have it.
struct FakeValue
{
    VARTYPE vt = VT_EMPTY;
    std::wstring text;
    double number = 0;

    static FakeValue Text(const wchar_t* text, VARTYPE vt = VT_BSTR) { return FakeValue{vt, text, 0}; }
    static FakeValue Number(VARTYPE vt, double number) { return FakeValue{vt, L"", number}; }
};

class CFakePropertyStorage final : public CFakeCom<IWiaPropertyStorage>
{
public:
    std::map<PROPID, FakeValue> values;
    std::set<PROPID> refused; // writes of these fail
    bool readFails = false;
    // What was written: TYMED and the format.
    std::vector<PROPID> writes;
    LONG tymed = 0;
    GUID format{};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return Answer(iid, IID_IWiaPropertyStorage, object);
    }
    HRESULT STDMETHODCALLTYPE ReadMultiple(ULONG count, const PROPSPEC specs[], PROPVARIANT out[]) override
    {
        if (readFails)
            return E_FAIL;
        bool all = true;
        for (ULONG i = 0; i < count; ++i) {
            PropVariantInit(&out[i]);
            auto found = values.find(specs[i].propid);
            if (specs[i].ulKind != PRSPEC_PROPID || found == values.end() || found->second.vt == VT_EMPTY) {
                all = false;
                continue;
            }
            Fill(found->second, out[i]);
        }
        return all ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE WriteMultiple(ULONG count, const PROPSPEC specs[], const PROPVARIANT values[],
                                            PROPID) override
    {
        for (ULONG i = 0; i < count; ++i) {
            writes.push_back(specs[i].propid);
            if (refused.count(specs[i].propid) != 0)
                return E_INVALIDARG;
            if (specs[i].propid == WIA_IPA_TYMED && values[i].vt == VT_I4)
                tymed = values[i].lVal;
            if (specs[i].propid == WIA_IPA_FORMAT && values[i].vt == VT_CLSID && values[i].puuid != nullptr)
                format = *values[i].puuid;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DeleteMultiple(ULONG, const PROPSPEC[]) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReadPropertyNames(ULONG, const PROPID[], LPOLESTR[]) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE WritePropertyNames(ULONG, const PROPID[], const LPOLESTR[]) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DeletePropertyNames(ULONG, const PROPID[]) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Enum(IEnumSTATPROPSTG**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTimes(const FILETIME*, const FILETIME*, const FILETIME*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATPROPSETSTG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyAttributes(ULONG, PROPSPEC[], ULONG[], PROPVARIANT[]) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyStream(GUID*, IStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPropertyStream(GUID*, IStream*) override { return E_NOTIMPL; }

private:
    static void Fill(const FakeValue& value, PROPVARIANT& out)
    {
        out.vt = value.vt;
        switch (value.vt) {
        case VT_BSTR:
            out.bstrVal = SysAllocString(value.text.c_str());
            break;
        case VT_LPWSTR: {
            const size_t bytes = (value.text.size() + 1) * sizeof(wchar_t);
            out.pwszVal = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
            memcpy(out.pwszVal, value.text.c_str(), bytes);
            break;
        }
        case VT_I1:
            out.cVal = static_cast<CHAR>(value.number);
            break;
        case VT_UI1:
            out.bVal = static_cast<UCHAR>(value.number);
            break;
        case VT_I2:
            out.iVal = static_cast<SHORT>(value.number);
            break;
        case VT_UI2:
            out.uiVal = static_cast<USHORT>(value.number);
            break;
        case VT_I4:
            out.lVal = static_cast<LONG>(value.number);
            break;
        case VT_UI4:
            out.ulVal = static_cast<ULONG>(value.number);
            break;
        case VT_R4:
            out.fltVal = static_cast<float>(value.number);
            break;
        case VT_R8:
            out.dblVal = value.number;
            break;
        default:
            out.vt = VT_EMPTY;
            break;
        }
    }
};

// Runs a scripted transfer against the data callback WIA is handed.
using FakeTransferScript = std::function<HRESULT(IWiaDataCallback* callback)>;

class CFakeTransfer final : public CFakeCom<IWiaDataTransfer>
{
public:
    FakeTransferScript script;
    std::vector<WIA_DATA_TRANSFER_INFO> requests;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return Answer(iid, IID_IWiaDataTransfer, object);
    }
    HRESULT STDMETHODCALLTYPE idtGetData(LPSTGMEDIUM, IWiaDataCallback*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE idtGetBandedData(PWIA_DATA_TRANSFER_INFO info,
                                               IWiaDataCallback* callback) override
    {
        if (info == nullptr || callback == nullptr)
            return E_POINTER;
        requests.push_back(*info);
        return script ? script(callback) : S_OK;
    }
    HRESULT STDMETHODCALLTYPE idtQueryGetData(WIA_FORMAT_INFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE idtEnumWIA_FORMAT_INFO(IEnumWIA_FORMAT_INFO**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE idtGetExtendedTransferInfo(PWIA_EXTENDED_TRANSFER_INFO) override
    {
        return E_NOTIMPL;
    }
};

// A device's root item (its dialog hands out the chosen items) or one image
// item (its storage and transfer, either of which may be missing).
class CFakeItem final : public CFakeCom<IWiaItem>
{
public:
    CComPtr<CFakePropertyStorage> storage;
    CComPtr<CFakeTransfer> transfer;
    // The device dialog's answer and its items; null entries stay null.
    HRESULT dialogResult = S_OK;
    std::vector<CComPtr<CFakeItem>> chosen;
    int dialogs = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object != nullptr && IsEqualIID(iid, IID_IWiaPropertyStorage)) {
            *object = storage ? static_cast<IWiaPropertyStorage*>(storage.Get()) : nullptr;
            if (!storage)
                return E_NOINTERFACE;
            storage->AddRef();
            return S_OK;
        }
        if (object != nullptr && IsEqualIID(iid, IID_IWiaDataTransfer)) {
            *object = transfer ? static_cast<IWiaDataTransfer*>(transfer.Get()) : nullptr;
            if (!transfer)
                return E_NOINTERFACE;
            transfer->AddRef();
            return S_OK;
        }
        return Answer(iid, IID_IWiaItem, object);
    }
    HRESULT STDMETHODCALLTYPE DeviceDlg(HWND, LONG, LONG, LONG* count, IWiaItem*** items) override
    {
        ++dialogs;
        *count = 0;
        *items = nullptr;
        if (dialogResult != S_OK)
            return dialogResult;
        auto* array = static_cast<IWiaItem**>(CoTaskMemAlloc(sizeof(IWiaItem*) * (chosen.size() + 1)));
        for (size_t i = 0; i < chosen.size(); ++i) {
            array[i] = chosen[i].Get();
            if (array[i] != nullptr)
                array[i]->AddRef();
        }
        *count = static_cast<LONG>(chosen.size());
        *items = array;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemType(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AnalyzeItem(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumChildItems(IEnumWiaItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteItem(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateChildItem(LONG, BSTR, BSTR, IWiaItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumRegisterEventInfo(LONG, const GUID*, IEnumWIA_DEV_CAPS**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindItemByName(LONG, BSTR, IWiaItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeviceCommand(LONG, const GUID*, IWiaItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRootItem(IWiaItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDeviceCapabilities(LONG, IEnumWIA_DEV_CAPS**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DumpItemData(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DumpDrvItemData(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DumpTreeItemData(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Diagnostic(ULONG, BYTE*) override { return E_NOTIMPL; }
};

class CFakeDeviceInfoEnum final : public CFakeCom<IEnumWIA_DEV_INFO>
{
public:
    std::vector<CComPtr<CFakePropertyStorage>> devices;
    size_t next = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return Answer(iid, IID_IEnumWIA_DEV_INFO, object);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IWiaPropertyStorage** out, ULONG* fetched) override
    {
        ULONG given = 0;
        while (given < count && next < devices.size()) {
            out[given] = devices[next++].Get();
            out[given]->AddRef();
            ++given;
        }
        if (fetched != nullptr)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        next = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWIA_DEV_INFO**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override
    {
        *count = static_cast<ULONG>(devices.size());
        return S_OK;
    }
};

class CFakeDeviceManager final : public CFakeCom<IWiaDevMgr>
{
public:
    struct Device
    {
        std::wstring id;
        CComPtr<CFakePropertyStorage> info; // what the enumeration reads
        CComPtr<CFakeItem> root;            // what opening gives
    };
    std::vector<Device> devices;
    bool enumerationFails = false;
    // The selection dialog's answer: the device at selectIndex with S_OK.
    HRESULT selectResult = S_OK;
    size_t selectIndex = 0;
    std::vector<LONG> selectFlags; // one per dialog shown
    std::vector<std::wstring> created;

    // A device whose info and root storage give id, name and description
    // as BSTRs; its root item chooses nothing until the test fills it.
    Device& AddDevice(const wchar_t* id, const FakeValue& name)
    {
        Device device;
        device.id = id;
        device.info.Attach(new CFakePropertyStorage);
        device.info->values[WIA_DIP_DEV_ID] = FakeValue::Text(id);
        device.info->values[WIA_DIP_DEV_NAME] = name;
        device.info->values[WIA_DIP_DEV_DESC] = FakeValue::Text(L"Scripted device");
        device.root.Attach(new CFakeItem);
        device.root->storage = device.info;
        devices.push_back(device);
        return devices.back();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return Answer(iid, IID_IWiaDevMgr, object);
    }
    HRESULT STDMETHODCALLTYPE EnumDeviceInfo(LONG, IEnumWIA_DEV_INFO** out) override
    {
        *out = nullptr;
        if (enumerationFails)
            return E_FAIL;
        auto* enumerator = new CFakeDeviceInfoEnum;
        for (const Device& device : devices)
            enumerator->devices.push_back(device.info);
        *out = enumerator;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateDevice(BSTR id, IWiaItem** root) override
    {
        *root = nullptr;
        created.push_back(id != nullptr ? id : L"");
        for (const Device& device : devices)
            if (id != nullptr && device.id == id) {
                *root = device.root.Get();
                (*root)->AddRef();
                return S_OK;
            }
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE SelectDeviceDlg(HWND, LONG, LONG flags, BSTR* id, IWiaItem** root) override
    {
        selectFlags.push_back(flags);
        if (root != nullptr)
            *root = nullptr;
        if (id != nullptr)
            *id = nullptr;
        if (selectResult != S_OK)
            return selectResult;
        if (selectIndex >= devices.size())
            return static_cast<HRESULT>(0x80210015); // no device available
        if (root != nullptr) {
            *root = devices[selectIndex].root.Get();
            (*root)->AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SelectDeviceDlgID(HWND, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetImageDlg(HWND, LONG, LONG, LONG, IWiaItem*, BSTR, GUID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterEventCallbackProgram(LONG, BSTR, const GUID*, BSTR, BSTR, BSTR,
                                                           BSTR) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterEventCallbackInterface(LONG, BSTR, const GUID*, IWiaEventCallback*,
                                                             IUnknown**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterEventCallbackCLSID(LONG, BSTR, const GUID*, const GUID*, BSTR, BSTR,
                                                         BSTR) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE AddDeviceDlg(HWND, LONG) override { return E_NOTIMPL; }
};

// The manager the creator seam hands out: the current one of the running
// test, or none ("cannot be created").
inline CFakeDeviceManager*& CurrentFakeDeviceManager()
{
    static CFakeDeviceManager* current = nullptr;
    return current;
}

inline HRESULT CreateFakeDeviceManager(IWiaDevMgr** manager)
{
    *manager = nullptr;
    CFakeDeviceManager* current = CurrentFakeDeviceManager();
    if (current == nullptr)
        return REGDB_E_CLASSNOTREG;
    current->AddRef();
    *manager = current;
    return S_OK;
}

// Makes manager the one the seam hands out while the scope lives.
class CFakeDeviceManagerScope
{
public:
    explicit CFakeDeviceManagerScope(CFakeDeviceManager* manager) { CurrentFakeDeviceManager() = manager; }
    ~CFakeDeviceManagerScope() { CurrentFakeDeviceManager() = nullptr; }
    CFakeDeviceManagerScope(const CFakeDeviceManagerScope&) = delete;
    CFakeDeviceManagerScope& operator=(const CFakeDeviceManagerScope&) = delete;
};

// Sends a data header naming format and then the image's bytes in bands of
// band bytes. With stale header bytes, the first headerSize bytes go out as
// zeros and are sent again, right, at offset 0 after the last band, as
// drivers do that learn the sizes only at the end. Stops at the first
// answer that is not S_OK and answers it.
inline HRESULT SendBands(IWiaDataCallback* callback, const std::vector<uint8_t>& image, size_t band,
                         const GUID& format, size_t staleHeaderSize = 0)
{
    WIA_DATA_CALLBACK_HEADER header{};
    header.lSize = sizeof(header);
    header.guidFormatID = format;
    header.lBufferSize = static_cast<LONG>(image.size());
    HRESULT hr =
        callback->BandedDataCallback(IT_MSG_DATA_HEADER, IT_STATUS_TRANSFER_FROM_DEVICE, 0, 0, sizeof(header),
                                     0, sizeof(header), reinterpret_cast<BYTE*>(&header));
    if (hr != S_OK)
        return hr;
    std::vector<uint8_t> chunk(band);
    for (size_t offset = 0; offset < image.size(); offset += band) {
        const size_t length = std::min(band, image.size() - offset);
        memcpy(chunk.data(), image.data() + offset, length);
        for (size_t i = offset; i < std::min(offset + length, staleHeaderSize); ++i)
            chunk[i - offset] = 0;
        const LONG percent = static_cast<LONG>((offset + length) * 100 / image.size());
        hr = callback->BandedDataCallback(IT_MSG_DATA, IT_STATUS_TRANSFER_TO_CLIENT, percent,
                                          static_cast<LONG>(offset), static_cast<LONG>(length), 0,
                                          static_cast<LONG>(length), chunk.data());
        if (hr != S_OK)
            return hr;
    }
    if (staleHeaderSize > 0) {
        const size_t length = std::min(staleHeaderSize, image.size());
        memcpy(chunk.data(), image.data(), length);
        hr = callback->BandedDataCallback(IT_MSG_DATA, IT_STATUS_TRANSFER_TO_CLIENT, 100, 0,
                                          static_cast<LONG>(length), 0, static_cast<LONG>(length),
                                          chunk.data());
        if (hr != S_OK)
            return hr;
    }
    return callback->BandedDataCallback(IT_MSG_TERMINATION, IT_STATUS_TRANSFER_TO_CLIENT, 100, 0, 0, 0, 0,
                                        nullptr);
}

// The bytes of the file a transfer wrote; empty when it cannot be read.
inline std::vector<uint8_t> TransferredFileBytes(const wchar_t* path)
{
    std::vector<uint8_t> bytes;
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return bytes;
    uint8_t chunk[8192];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
}

} // namespace test
