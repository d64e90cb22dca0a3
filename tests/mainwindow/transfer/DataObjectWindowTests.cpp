#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "image/data/ImageDataMemory.h"
#include "mainwindow/transfer/DataObject.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "support/TempFolder.h"
#include "window/dnd/DropTarget.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Memory data that remembers the last seek it was asked for.
class CRecordingData : public CImageDataMemory
{
public:
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        lastOffset = offset;
        if (offset > 0xFFFFFFFFll) {
            if (newPosition != nullptr)
                *newPosition = static_cast<uint64_t>(offset);
            return true;
        }
        return CImageDataMemory::Seek(offset, origin, newPosition);
    }
    int64_t lastOffset = 0;
};

// Stands in for the application: data by path, deletes that may fail.
class CFakeServices : public CDataObjectServices
{
public:
    int OpenItemData(const wchar_t* path, ILocation*, IImageData** data) override
    {
        ++opens;
        const auto found = contents.find(path);
        if (found == contents.end())
            return -1;
        auto* memory = new CRecordingData;
        memory->Write(found->second.data(), static_cast<uint32_t>(found->second.size()));
        memory->Seek(0, 0, nullptr);
        lastData = memory;
        *data = memory;
        return 0;
    }
    int DeleteItem(const CItemDescriptor& item) override
    {
        deleteRequests.push_back(item.uri.GetText());
        return refused.count(item.uri.GetText()) != 0 ? -1 : 0;
    }
    void OnItemsDeleted(const std::vector<const CItemDescriptor*>& items) override
    {
        for (const CItemDescriptor* item : items)
            reported.push_back(item->uri.GetText());
    }
    void AddDataObject() override { ++live; }
    void ReleaseDataObject() override { --live; }

    std::map<std::wstring, std::string> contents;
    std::map<std::wstring, int> refused;
    std::vector<std::wstring> deleteRequests;
    std::vector<std::wstring> reported;
    CRecordingData* lastData = nullptr;
    int opens = 0;
    int live = 0;
};

struct Item
{
    const wchar_t* uri;
    const wchar_t* name;
    const wchar_t* extension = L"jpg";
    int flags = 0;
    int64_t size = -1;
};

CComPtr<CDataObject> MakeObject(const std::vector<Item>& items, bool effectFormat,
                                DWORD effect = DROPEFFECT_COPY)
{
    CDataObject* raw = nullptr;
    EXPECT_TRUE(CDataObject::Create(&raw));
    CComPtr<CDataObject> object;
    object.Attach(raw);
    for (const Item& item : items) {
        auto descriptor = std::make_unique<CItemDescriptor>();
        descriptor->uri = item.uri;
        descriptor->name = item.name;
        descriptor->extension = item.extension;
        descriptor->flags = item.flags;
        descriptor->fileSize = item.size;
        EXPECT_TRUE(object->GetItemList()->Add(std::move(descriptor)));
    }
    object->SetupFormats(effectFormat);
    object->SetPreferredDropEffect(effect);
    return object;
}

CString Child(const CString& folder, const wchar_t* name)
{
    CString path(folder);
    path += L"\\";
    path += name;
    return path;
}

UINT Format(const wchar_t* name)
{
    return ::RegisterClipboardFormatW(name);
}

FORMATETC Request(UINT format, DWORD tymed, LONG index = -1)
{
    return {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, index, tymed};
}

std::vector<UINT> OfferedFormats(IDataObject* object)
{
    std::vector<UINT> formats;
    CComPtr<IEnumFORMATETC> enumerator;
    if (FAILED(object->EnumFormatEtc(DATADIR_GET, enumerator.Out())))
        return formats;
    FORMATETC format;
    while (enumerator->Next(1, &format, nullptr) == S_OK)
        formats.push_back(format.cfFormat);
    return formats;
}

std::vector<std::wstring> DescriptorNames(IDataObject* object)
{
    std::vector<std::wstring> names;
    FORMATETC request = Request(Format(CFSTR_FILEDESCRIPTORW), TYMED_HGLOBAL);
    STGMEDIUM medium = {};
    if (FAILED(object->GetData(&request, &medium)))
        return names;
    const auto* group = static_cast<const FILEGROUPDESCRIPTORW*>(::GlobalLock(medium.hGlobal));
    for (UINT i = 0; i < group->cItems; ++i)
        names.push_back(group->fgd[i].cFileName);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return names;
}

HRESULT SetPerformed(IDataObject* object, DWORD effect)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
    *static_cast<DWORD*>(::GlobalLock(medium.hGlobal)) = effect;
    ::GlobalUnlock(medium.hGlobal);
    FORMATETC request = Request(Format(CFSTR_PERFORMEDDROPEFFECT), TYMED_HGLOBAL);
    return object->SetData(&request, &medium, TRUE);
}

class DataObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        SetDataObjectServices(&m_services);
        m_local = m_folder / L"local.jpg";
        ASSERT_TRUE(test::CTempFolder::WriteBytes(m_local, test::CTempFolder::Bytes("local bytes")));
    }
    void TearDown() override
    {
        SetDataObjectServices(nullptr);
        ::OleUninitialize();
    }

    test::CTempFolder m_folder;
    CString m_local;
    CFakeServices m_services;
};

TEST_F(DataObjectTest, LocalItemsAreAFileListAndAnyOtherMakesVirtualFiles)
{
    CComPtr<CDataObject> local =
        MakeObject({{m_local, L"local.jpg"}, {m_folder.Path(), L"folder", L""}}, true);
    EXPECT_EQ(OfferedFormats(local.Get()), (std::vector<UINT>{CF_HDROP, Format(CFSTR_PREFERREDDROPEFFECT)}));
    FORMATETC hdrop = Request(CF_HDROP, TYMED_HGLOBAL);
    STGMEDIUM medium = {};
    ASSERT_EQ(local->GetData(&hdrop, &medium), S_OK);
    wchar_t first[MAX_PATH] = {};
    EXPECT_EQ(::DragQueryFileW(static_cast<HDROP>(medium.hGlobal), 0xFFFFFFFF, nullptr, 0), 2u);
    ::DragQueryFileW(static_cast<HDROP>(medium.hGlobal), 0, first, MAX_PATH);
    EXPECT_STREQ(first, m_local);
    ::ReleaseStgMedium(&medium);

    CComPtr<CDataObject> mixed =
        MakeObject({{m_local, L"local.jpg"}, {L"archive://pack.zip/in.jpg", L"in.jpg"}}, false);
    EXPECT_EQ(OfferedFormats(mixed.Get()),
              (std::vector<UINT>{Format(CFSTR_FILECONTENTS), Format(CFSTR_FILEDESCRIPTORW)}));
    EXPECT_EQ(mixed->QueryGetData(&hdrop), DV_E_FORMATETC);
    FORMATETC narrow = Request(Format(CFSTR_FILEDESCRIPTORA), TYMED_HGLOBAL);
    EXPECT_EQ(mixed->QueryGetData(&narrow), DV_E_FORMATETC);
    // The medium type has to share a bit with the offered one.
    FORMATETC wrongMedium = Request(Format(CFSTR_FILEDESCRIPTORW), TYMED_ISTREAM);
    EXPECT_EQ(mixed->QueryGetData(&wrongMedium), DV_E_FORMATETC);

    IEnumFORMATETC* none = nullptr;
    EXPECT_EQ(mixed->EnumFormatEtc(DATADIR_SET, &none), E_NOTIMPL);
    EXPECT_EQ(mixed->DAdvise(nullptr, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(mixed->GetDataHere(&hdrop, &medium), DV_E_FORMATETC);
}

TEST_F(DataObjectTest, VirtualFileNamesAreValidAndTakeTheirExtensionByTheItemsFlags)
{
    const std::wstring longName(300, L'x');
    CComPtr<CDataObject> object = MakeObject(
        {
            {L"archive://a/1", L"a:b?.jpg"},
            {L"archive://a/2", L"photo"},
            {L"archive://a/3", L"photo.png", L"jpg", CItemDescriptor::kFlagNamedByFormat},
            {L"archive://a/4", L"photo.png", L"jpg",
             CItemDescriptor::kFlagNamedByFormat | CItemDescriptor::kFlagKeepsOwnExtension},
            {L"archive://a/5", L"photo.png"},
            {L"archive://a/6", longName.c_str(), L"jpg", 0, 5000000000ll},
        },
        false);
    const std::vector<std::wstring> names = DescriptorNames(object.Get());
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], L"a_b_.jpg");
    EXPECT_EQ(names[1], L"photo.jpg");
    EXPECT_EQ(names[2], L"photo.jpg");
    EXPECT_EQ(names[3], L"photo.png");
    EXPECT_EQ(names[4], L"photo.png");
    EXPECT_EQ(names[5], longName.substr(0, 258));

    FORMATETC request = Request(Format(CFSTR_FILEDESCRIPTORW), TYMED_HGLOBAL);
    STGMEDIUM medium = {};
    ASSERT_EQ(object->GetData(&request, &medium), S_OK);
    const auto* group = static_cast<const FILEGROUPDESCRIPTORW*>(::GlobalLock(medium.hGlobal));
    EXPECT_EQ(group->fgd[5].dwFlags & FD_FILESIZE, DWORD(FD_FILESIZE));
    EXPECT_EQ(group->fgd[5].nFileSizeHigh, 1u);
    EXPECT_EQ(group->fgd[0].dwFlags & FD_FILESIZE, 0u);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
}

TEST_F(DataObjectTest, StreamsOpenOnFirstUseAndFailQuietly)
{
    m_services.contents[L"archive://a/in.jpg"] = "virtual bytes";
    CComPtr<CDataObject> object =
        MakeObject({{L"archive://a/in.jpg", L"in.jpg"}, {L"archive://a/gone", L"gone"}}, false);
    FORMATETC request = Request(Format(CFSTR_FILECONTENTS), TYMED_ISTREAM, -1);
    STGMEDIUM medium = {};
    EXPECT_EQ(object->GetData(&request, &medium), DV_E_LINDEX);
    request.lindex = 2;
    EXPECT_EQ(object->GetData(&request, &medium), DV_E_LINDEX);

    request.lindex = 0;
    ASSERT_EQ(object->GetData(&request, &medium), S_OK);
    ASSERT_EQ(medium.tymed, DWORD(TYMED_ISTREAM));
    CComPtr<IStream> stream;
    stream.Attach(medium.pstm);
    EXPECT_EQ(m_services.opens, 0);
    STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), E_INVALIDARG);
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 13u);
    char bytes[32] = {};
    ULONG read = 0;
    ASSERT_EQ(stream->Read(bytes, sizeof(bytes), &read), S_OK);
    EXPECT_EQ(std::string(bytes, read), "virtual bytes");
    EXPECT_EQ(m_services.opens, 1);

    // A move past 4 GiB reaches the data whole.
    LARGE_INTEGER distant;
    distant.QuadPart = 5000000000ll;
    ULARGE_INTEGER position = {};
    ASSERT_EQ(stream->Seek(distant, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(m_services.lastData->lastOffset, 5000000000ll);
    EXPECT_EQ(position.QuadPart, 5000000000ull);
    EXPECT_EQ(stream->Seek(distant, 7, &position), S_FALSE);
    EXPECT_EQ(stream->Write(bytes, 1, nullptr), E_NOTIMPL);

    request.lindex = 1;
    ASSERT_EQ(object->GetData(&request, &medium), S_OK);
    CComPtr<IStream> missing;
    missing.Attach(medium.pstm);
    read = 12345;
    EXPECT_EQ(missing->Read(bytes, sizeof(bytes), &read), S_FALSE);
    EXPECT_EQ(read, 0u);
    // A failed open is tried again.
    EXPECT_EQ(missing->Stat(&stat, STATFLAG_NONAME), S_FALSE);
    EXPECT_EQ(m_services.opens, 3);
}

TEST_F(DataObjectTest, OnlyAMoveOfferDeletesVirtualSourcesAndOnlyOnce)
{
    struct Case
    {
        const char* name;
        bool virtualItems;
        DWORD offered;
        bool dragMoved;
        DWORD performed;
        size_t deletes;
    };
    const Case cases[] = {
        {"local files are the target's to move", false, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE, 0},
        {"a copy offer deletes nothing", true, DROPEFFECT_COPY, false, DROPEFFECT_MOVE, 0},
        {"a performed copy deletes nothing", true, DROPEFFECT_MOVE, false, DROPEFFECT_COPY, 0},
        {"a cut deletes", true, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE, 2},
        {"a drag that ended in a move deletes", true, DROPEFFECT_COPY, true, DROPEFFECT_MOVE, 2},
    };
    for (const Case& c : cases) {
        m_services.deleteRequests.clear();
        const wchar_t* second = c.virtualItems ? L"archive://a/2.jpg" : m_local.GetText();
        CComPtr<CDataObject> object =
            MakeObject({{m_local, L"local.jpg"}, {second, L"2.jpg"}}, true, c.offered);
        if (c.dragMoved)
            object->SetMovedByDrag();
        EXPECT_EQ(SetPerformed(object.Get(), c.performed), S_OK) << c.name;
        EXPECT_EQ(m_services.deleteRequests.size(), c.deletes) << c.name;
        SetPerformed(object.Get(), c.performed);
        EXPECT_EQ(m_services.deleteRequests.size(), c.deletes) << c.name << ": a second report";
    }

    // A source that cannot go is reported; the others still go and the
    // browse hears of exactly those.
    m_services.deleteRequests.clear();
    m_services.reported.clear();
    m_services.refused[L"archive://a/1.jpg"] = 1;
    CComPtr<CDataObject> object = MakeObject(
        {{L"archive://a/1.jpg", L"1.jpg"}, {L"archive://a/2.jpg", L"2.jpg"}}, true, DROPEFFECT_MOVE);
    EXPECT_EQ(SetPerformed(object.Get(), DROPEFFECT_MOVE), E_FAIL);
    EXPECT_EQ(m_services.deleteRequests.size(), 2u);
    EXPECT_EQ(m_services.reported, (std::vector<std::wstring>{L"archive://a/2.jpg"}));

    FORMATETC other = Request(CF_TEXT, TYMED_HGLOBAL);
    STGMEDIUM medium = {};
    EXPECT_EQ(object->SetData(&other, &medium, FALSE), E_NOTIMPL);
    EXPECT_EQ(object->SetData(nullptr, &medium, FALSE), E_NOTIMPL);
}

TEST_F(DataObjectTest, AsynchronousTransfersOfVirtualFilesAreCounted)
{
    CComPtr<CDataObject> object = MakeObject({{L"archive://a/1.jpg", L"1.jpg"}}, false);
    CComPtr<IDataObjectAsyncCapability> async;
    ASSERT_EQ(object->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid()), S_OK);
    EXPECT_EQ(async->GetAsyncMode(nullptr), E_FAIL);
    EXPECT_EQ(async->InOperation(nullptr), E_FAIL);
    async->SetAsyncMode(TRUE);
    async->StartOperation(nullptr);
    WINBOOL inOperation = FALSE;
    async->InOperation(&inOperation);
    EXPECT_TRUE(inOperation);
    EXPECT_EQ(m_services.live, 1);
    async->EndOperation(S_OK, nullptr, DROPEFFECT_COPY);
    EXPECT_EQ(m_services.live, 0);

    CComPtr<CDataObject> local = MakeObject({{m_local, L"local.jpg"}}, false);
    local->StartOperation(nullptr);
    EXPECT_EQ(m_services.live, 0);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(local->QueryInterface(IID_IStream, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(DataObjectTest, TheClipboardCarriesFileListsAndVirtualFiles)
{
    CComPtr<CDataObject> local = MakeObject({{m_local, L"local.jpg"}}, true, DROPEFFECT_MOVE);
    ASSERT_EQ(::OleSetClipboard(local.Get()), S_OK);
    ASSERT_EQ(::OleFlushClipboard(), S_OK);
    CComPtr<IDataObject> pasted;
    ASSERT_EQ(::OleGetClipboard(pasted.Out()), S_OK);
    CDataObjectHelper helper;
    EXPECT_EQ(helper.GetPreferredDropEffect(pasted.Get()), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(helper.GetPreferredDropEffect(nullptr), DWORD(DROPEFFECT_COPY));

    m_services.contents[L"archive://a/in.jpg"] = "from the archive";
    CComPtr<CDataObject> virtualFiles = MakeObject({{L"archive://a/in.jpg", L"in.jpg"}}, false);
    ASSERT_EQ(::OleSetClipboard(virtualFiles.Get()), S_OK);
    pasted.Reset();
    ASSERT_EQ(::OleGetClipboard(pasted.Out()), S_OK);
    // Without a "Preferred DropEffect" a paste is a copy.
    EXPECT_EQ(helper.GetPreferredDropEffect(pasted.Get()), DWORD(DROPEFFECT_COPY));
    const CString target = m_folder / L"target";
    ASSERT_TRUE(::CreateDirectoryW(target, nullptr));
    EXPECT_TRUE(helper.OnDrop(target, pasted.Get(), DROPEFFECT_COPY));
    const std::vector<uint8_t> written = test::CTempFolder::ReadBytes(Child(target, L"in.jpg"));
    EXPECT_EQ(std::string(written.begin(), written.end()), "from the archive");
    ::OleSetClipboard(nullptr);
}

// A data object of another program: a descriptor with the names it likes
// and contents as global blocks.
class CForeignData : public IDataObject
{
public:
    explicit CForeignData(std::vector<std::wstring> names) : m_names(std::move(names)) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        *medium = {};
        medium->tymed = TYMED_HGLOBAL;
        if (format->cfFormat == Format(CFSTR_FILEDESCRIPTORW)) {
            const SIZE_T size = sizeof(UINT) + sizeof(FILEDESCRIPTORW) * m_names.size();
            medium->hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
            auto* group = static_cast<FILEGROUPDESCRIPTORW*>(::GlobalLock(medium->hGlobal));
            group->cItems = static_cast<UINT>(m_names.size());
            for (size_t i = 0; i < m_names.size(); ++i)
                wcsncpy(group->fgd[i].cFileName, m_names[i].c_str(), MAX_PATH - 1);
            ::GlobalUnlock(medium->hGlobal);
            return S_OK;
        }
        if (format->cfFormat == Format(CFSTR_FILECONTENTS) && format->lindex >= 0 &&
            static_cast<size_t>(format->lindex) < m_names.size()) {
            const char text[] = "foreign";
            medium->hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(text) - 1);
            memcpy(::GlobalLock(medium->hGlobal), text, sizeof(text) - 1);
            ::GlobalUnlock(medium->hGlobal);
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (format->cfFormat == Format(CFSTR_FILEDESCRIPTORW) && (format->tymed & TYMED_HGLOBAL))
            return S_OK;
        return format->cfFormat == Format(CFSTR_FILECONTENTS) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::vector<std::wstring> m_names;
};

TEST_F(DataObjectTest, ForeignNamesStayInsideTheTargetFolder)
{
    const CString target = m_folder / L"drop";
    ASSERT_TRUE(::CreateDirectoryW(target, nullptr));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(Child(target, L"taken.txt"), test::CTempFolder::Bytes("mine")));
    CForeignData foreign({L"..\\escape.txt", L"C:\\evil.txt", L"ok.txt", L"\\rooted\\inner.txt",
                          L"stream.txt:hidden", L"sub\\..\\..\\up.txt", L"taken.txt", L"."});
    CDataObjectHelper helper;
    // Some names were refused, so not every file arrived.
    EXPECT_FALSE(helper.OnDrop(target, &foreign, DROPEFFECT_COPY));

    EXPECT_EQ(::GetFileAttributesW(m_folder / L"escape.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributesW(m_folder / L"up.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributesW(Child(target, L"stream.txt")), INVALID_FILE_ATTRIBUTES);
    const std::vector<uint8_t> ok = test::CTempFolder::ReadBytes(Child(target, L"ok.txt"));
    EXPECT_EQ(std::string(ok.begin(), ok.end()), "foreign");
    const std::vector<uint8_t> inner = test::CTempFolder::ReadBytes(Child(target, L"rooted\\inner.txt"));
    EXPECT_EQ(std::string(inner.begin(), inner.end()), "foreign");
    // An existing file is not overwritten.
    const std::vector<uint8_t> taken = test::CTempFolder::ReadBytes(Child(target, L"taken.txt"));
    EXPECT_EQ(std::string(taken.begin(), taken.end()), "mine");
}

TEST(DataObjectHelperNames, ReducedToRelativeNamesOrRefused)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* relative;
    };
    const Case cases[] = {
        {L"a.jpg", L"a.jpg"},
        {L"\\root\\a.jpg", L"root\\a.jpg"},
        {L"sub/.//b.jpg", L"sub\\b.jpg"},
        {L"a*b?.jpg", L"a_b_.jpg"},
        {L"..\\a.jpg", nullptr},
        {L"sub\\..\\a.jpg", nullptr},
        {L"C:\\a.jpg", nullptr},
        {L"C:a.jpg", nullptr},
        {L"a.jpg:stream", nullptr},
        {L".", nullptr},
        {L"", nullptr},
        {L"\\\\", nullptr},
        {L"CON", nullptr},
        {L"nul.txt", nullptr},
        {L"sub\\COM1.jpg", nullptr},
        {L"Lpt2 .png\\a.jpg", nullptr},
        {L"console.txt", L"console.txt"},
        {L"COM10.jpg", L"COM10.jpg"},
    };
    for (const Case& c : cases) {
        CString relative;
        const bool made = CDataObjectHelper::MakeRelativeName(c.name, relative);
        EXPECT_EQ(made, c.relative != nullptr) << std::wstring(c.name).c_str();
        if (c.relative != nullptr) {
            EXPECT_STREQ(relative, c.relative);
        }
    }
}

} // namespace
