#pragma once

// Another program's data object for drop tests: the shell's file list, or
// virtual files under a wide or ANSI file group descriptor with one
// "FileContents" stream each (whole, failing part-way, answering E_PENDING,
// or not there at all), optionally with the asynchronous capability. It
// records what the drop writes back (the performed effects) and how the
// source is told of the transfer. Made with Create and held in a CComPtr;
// its stand-ins may be used from a worker through marshalling.

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"

#include <ole2.h>
#include <shldisp.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// A read-only stream over bytes: Read fails with failure once failAt bytes
// were given (failAt past the end: never).
class CFakeReadStream : public IStream
{
public:
    CFakeReadStream(std::string bytes, size_t failAt, HRESULT failure)
        : m_bytes(std::move(bytes)), m_failAt(failAt), m_failure(failure)
    {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
            IsEqualIID(iid, IID_ISequentialStream)) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override
    {
        if (read != nullptr)
            *read = 0;
        if (m_position >= m_failAt)
            return m_failure;
        const size_t end = std::min({m_bytes.size(), m_failAt, m_position + size});
        const size_t count = end - m_position;
        memcpy(buffer, m_bytes.data() + m_position, count);
        m_position = end;
        if (read != nullptr)
            *read = static_cast<ULONG>(count);
        return S_OK;
    }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG* stat, DWORD) override
    {
        *stat = {};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = m_bytes.size();
        return S_OK;
    }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    virtual ~CFakeReadStream() = default;

    std::atomic<ULONG> m_references{1};
    std::string m_bytes;
    size_t m_position = 0;
    size_t m_failAt;
    HRESULT m_failure;
};

class CFakeDropSource : public IDataObject, public IDataObjectAsyncCapability
{
public:
    enum class Contents
    {
        kWhole,
        // Read fails once half the bytes were given.
        kFailsHalfWay,
        // Read answers E_PENDING before any byte.
        kPending,
        // GetData has no contents for it.
        kMissing,
    };
    struct SFile
    {
        std::wstring name;
        std::string bytes;
        Contents contents = Contents::kWhole;
        DWORD flags = 0;
        FILETIME created = {};
        FILETIME written = {};
    };
    struct SWriteBack
    {
        std::wstring format;
        DWORD effect;
        SIZE_T size;
    };

    static CComPtr<CFakeDropSource> Create()
    {
        CComPtr<CFakeDropSource> source;
        source.Attach(new CFakeDropSource);
        return source;
    }

    void SetFileList(std::vector<std::wstring> paths) { m_paths = std::move(paths); }
    void SetVirtualFiles(std::vector<SFile> files, bool wide)
    {
        m_files = std::move(files);
        m_wide = wide;
    }
    // Offers IDataObjectAsyncCapability in asynchronous mode.
    void OfferAsync(bool offer) { m_offerAsync = offer; }

    // What the drop did to the source.
    std::vector<SWriteBack> writeBack;
    int started = 0;
    int ended = 0;
    HRESULT endResult = E_UNEXPECTED;
    DWORD endEffect = 0;
    ULONG References() const { return m_references.load(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
        } else if (m_offerAsync && IsEqualIID(iid, IID_IDataObjectAsyncCapability)) {
            *object = static_cast<IDataObjectAsyncCapability*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        *medium = {};
        if (format == nullptr || format->dwAspect != DVASPECT_CONTENT)
            return DV_E_FORMATETC;
        if (format->cfFormat == CF_HDROP && !m_paths.empty() && (format->tymed & TYMED_HGLOBAL) != 0)
            return FileList(medium);
        if (m_files.empty())
            return DV_E_FORMATETC;
        if (format->cfFormat == DescriptorFormat() && (format->tymed & TYMED_HGLOBAL) != 0)
            return m_wide ? Descriptors<FILEGROUPDESCRIPTORW>(medium)
                          : Descriptors<FILEGROUPDESCRIPTORA>(medium);
        if (format->cfFormat == Format(CFSTR_FILECONTENTS) && (format->tymed & TYMED_ISTREAM) != 0 &&
            format->lindex >= 0 && static_cast<size_t>(format->lindex) < m_files.size()) {
            const SFile& file = m_files[static_cast<size_t>(format->lindex)];
            if (file.contents == Contents::kMissing)
                return DV_E_FORMATETC;
            size_t failAt = std::string::npos;
            HRESULT failure = E_FAIL;
            if (file.contents == Contents::kFailsHalfWay)
                failAt = file.bytes.size() / 2;
            if (file.contents == Contents::kPending) {
                failAt = 0;
                failure = E_PENDING;
            }
            medium->tymed = TYMED_ISTREAM;
            medium->pstm = new CFakeReadStream(file.bytes, failAt, failure);
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (format == nullptr)
            return E_INVALIDARG;
        if (format->cfFormat == CF_HDROP)
            return m_paths.empty() ? DV_E_FORMATETC : S_OK;
        if (format->cfFormat == DescriptorFormat() || format->cfFormat == Format(CFSTR_FILECONTENTS))
            return m_files.empty() ? DV_E_FORMATETC : S_OK;
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out != nullptr)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override
    {
        if (format == nullptr || medium == nullptr)
            return E_INVALIDARG;
        wchar_t name[128] = {};
        ::GetClipboardFormatNameW(format->cfFormat, name, 128);
        SWriteBack entry{name, 0, 0};
        if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr) {
            entry.size = ::GlobalSize(medium->hGlobal);
            if (const void* bytes = ::GlobalLock(medium->hGlobal); bytes != nullptr) {
                if (entry.size >= sizeof(DWORD))
                    memcpy(&entry.effect, bytes, sizeof(DWORD));
                ::GlobalUnlock(medium->hGlobal);
            }
        }
        writeBack.push_back(std::move(entry));
        if (release)
            ::ReleaseStgMedium(medium);
        return S_OK;
    }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    STDMETHODIMP SetAsyncMode(WINBOOL) override { return S_OK; }
    STDMETHODIMP GetAsyncMode(WINBOOL* asynchronous) override
    {
        *asynchronous = TRUE;
        return S_OK;
    }
    STDMETHODIMP StartOperation(IBindCtx*) override
    {
        ++started;
        return S_OK;
    }
    STDMETHODIMP InOperation(WINBOOL* running) override
    {
        *running = started > ended ? TRUE : FALSE;
        return S_OK;
    }
    STDMETHODIMP EndOperation(HRESULT result, IBindCtx*, DWORD effect) override
    {
        ++ended;
        endResult = result;
        endEffect = effect;
        return S_OK;
    }

    static UINT Format(const wchar_t* name) { return ::RegisterClipboardFormatW(name); }

private:
    CFakeDropSource() = default;
    virtual ~CFakeDropSource() = default;

    UINT DescriptorFormat() const { return Format(m_wide ? CFSTR_FILEDESCRIPTORW : L"FileGroupDescriptor"); }

    HRESULT FileList(STGMEDIUM* medium) const
    {
        size_t characters = 1;
        for (const std::wstring& path : m_paths)
            characters += path.size() + 1;
        const SIZE_T size = sizeof(DROPFILES) + characters * sizeof(wchar_t);
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        if (block == nullptr)
            return E_OUTOFMEMORY;
        auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
        for (const std::wstring& path : m_paths) {
            memcpy(text, path.c_str(), path.size() * sizeof(wchar_t));
            text += path.size() + 1;
        }
        ::GlobalUnlock(block);
        // The medium owns the block from here.
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        return S_OK;
    }

    template <typename Group> HRESULT Descriptors(STGMEDIUM* medium) const
    {
        const SIZE_T size = sizeof(UINT) + sizeof(Group::fgd[0]) * m_files.size();
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        if (block == nullptr)
            return E_OUTOFMEMORY;
        auto* group = static_cast<Group*>(::GlobalLock(block));
        group->cItems = static_cast<UINT>(m_files.size());
        for (size_t i = 0; i < m_files.size(); ++i) {
            auto& described = group->fgd[i];
            const SFile& file = m_files[i];
            described.dwFlags = file.flags;
            described.ftCreationTime = file.created;
            described.ftLastWriteTime = file.written;
            if constexpr (sizeof(described.cFileName[0]) == sizeof(wchar_t)) {
                wcsncpy(described.cFileName, file.name.c_str(), MAX_PATH - 1);
            } else {
                ::WideCharToMultiByte(CP_ACP, 0, file.name.c_str(), -1, described.cFileName, MAX_PATH - 1,
                                      nullptr, nullptr);
            }
        }
        ::GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        return S_OK;
    }

    std::atomic<ULONG> m_references{1};
    std::vector<std::wstring> m_paths;
    std::vector<SFile> m_files;
    bool m_wide = true;
    bool m_offerAsync = false;
};

} // namespace test
