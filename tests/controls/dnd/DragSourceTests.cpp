#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "controls/dnd/DropSource.h"
#include "controls/dnd/EnumFormatEtc.h"
#include "controls/dnd/FileDataObject.h"
#include "controls/dnd/HDropBuffer.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>

namespace {

class OleTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};

using DropSourceTest = OleTest;

TEST_F(DropSourceTest, EscapeCancelsAndAReleasedLeftButtonDrops)
{
    CDropSource* raw = nullptr;
    EXPECT_EQ(E_INVALIDARG, CDropSource::CreateDropSource(nullptr));
    ASSERT_EQ(S_OK, CDropSource::CreateDropSource(&raw));
    CComPtr<CDropSource> source(raw);
    const struct
    {
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    } cases[] = {
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {TRUE, 0, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_CONTROL | MK_RBUTTON, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
        {FALSE, MK_RBUTTON | MK_SHIFT | MK_MBUTTON, DRAGDROP_S_DROP},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, source->QueryContinueDrag(c.escape, c.keys)) << c.escape << " " << c.keys;
}

TEST_F(DropSourceTest, FeedbackKeepsAQuitForTheProgramAndCancelsTheDrag)
{
    CDropSource* raw = nullptr;
    ASSERT_EQ(S_OK, CDropSource::CreateDropSource(&raw));
    CComPtr<CDropSource> source(raw);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    PostQuitMessage(7);
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source->GiveFeedback(DROPEFFECT_COPY));
    EXPECT_TRUE(source->SawQuit());
    EXPECT_EQ(DRAGDROP_S_CANCEL, source->QueryContinueDrag(FALSE, MK_LBUTTON));
    // A second feedback does not pull the quit it posted again.
    source->GiveFeedback(DROPEFFECT_COPY);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), message.message);
    EXPECT_EQ(7u, message.wParam);
}

TEST_F(DropSourceTest, FeedbackDispatchesWaitingMessages)
{
    CDropSource* raw = nullptr;
    ASSERT_EQ(S_OK, CDropSource::CreateDropSource(&raw));
    CComPtr<CDropSource> source(raw);
    static int received = 0;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP)
            received += static_cast<int>(wParam);
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = L"PixavonFeedbackTest";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    PostMessageW(window, WM_APP, 2, 0);
    PostMessageW(window, WM_APP, 3, 0);
    source->GiveFeedback(DROPEFFECT_NONE);
    EXPECT_EQ(5, received);
    EXPECT_FALSE(source->SawQuit());
    DestroyWindow(window);
}

std::wstring ReadPath(const BYTE* at)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(at));
}

TEST(HDropBufferTest, BuildsAWideFileListRoundedTo32Bytes)
{
    CHDropBuffer one;
    one.AddFile(L"C:\\abc.jpg");
    ASSERT_EQ(10u, wcslen(L"C:\\abc.jpg"));
    ASSERT_TRUE(one.Build());
    ASSERT_EQ(64u, one.GetBlockSize());
    const BYTE* block = one.GetBlock();
    const DROPFILES* header = reinterpret_cast<const DROPFILES*>(block);
    EXPECT_EQ(20u, header->pFiles);
    EXPECT_EQ(1, header->fWide);
    EXPECT_EQ(0, header->pt.x);
    EXPECT_EQ(0, header->fNC);
    EXPECT_EQ(L"C:\\abc.jpg", ReadPath(block + 20));
    EXPECT_EQ(0, *reinterpret_cast<const wchar_t*>(block + 20 + 22));
    for (UINT i = 42; i < 64; ++i)
        EXPECT_EQ(0, block[i]) << i;

    CHDropBuffer none;
    ASSERT_TRUE(none.Build());
    EXPECT_EQ(32u, none.GetBlockSize());
    EXPECT_EQ(0, *reinterpret_cast<const wchar_t*>(none.GetBlock() + 20));

    CHDropBuffer two;
    two.AddFile(L"a");
    two.AddFile(L"bc");
    ASSERT_TRUE(two.Build());
    // S = 4 + 6 = 10: ((10 + 22) / 32 + 1) * 32.
    EXPECT_EQ(64u, two.GetBlockSize());
    EXPECT_EQ(L"a", ReadPath(two.GetBlock() + 20));
    EXPECT_EQ(L"bc", ReadPath(two.GetBlock() + 24));
    EXPECT_EQ(0, *reinterpret_cast<const wchar_t*>(two.GetBlock() + 30));
    // Building again gives the same block.
    ASSERT_TRUE(two.Build());
    EXPECT_EQ(64u, two.GetBlockSize());
}

FORMATETC Format(UINT clip, DWORD medium = TYMED_HGLOBAL)
{
    return FORMATETC{static_cast<CLIPFORMAT>(clip), nullptr, DVASPECT_CONTENT, -1, medium};
}

using EnumFormatEtcTest = OleTest;

TEST_F(EnumFormatEtcTest, NextSkipResetAndClone)
{
    const FORMATETC entries[3] = {Format(1), Format(2), Format(3)};
    IEnumFORMATETC* raw = nullptr;
    EXPECT_EQ(E_INVALIDARG, CEnumFormatEtc::CreateEnumFormatEtc(0, entries, &raw));
    EXPECT_EQ(E_INVALIDARG, CEnumFormatEtc::CreateEnumFormatEtc(3, nullptr, &raw));
    EXPECT_EQ(E_INVALIDARG, CEnumFormatEtc::CreateEnumFormatEtc(3, entries, nullptr));
    ASSERT_EQ(S_OK, CEnumFormatEtc::CreateEnumFormatEtc(3, entries, &raw));
    CComPtr<IEnumFORMATETC> enumerator(raw);

    FORMATETC out[4] = {};
    ULONG fetched = 99;
    EXPECT_EQ(E_INVALIDARG, enumerator->Next(0, out, &fetched));
    EXPECT_EQ(S_OK, enumerator->Next(1, out, &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(1, out[0].cfFormat);
    EXPECT_EQ(S_FALSE, enumerator->Next(3, out, &fetched));
    EXPECT_EQ(2u, fetched);
    EXPECT_EQ(2, out[0].cfFormat);
    EXPECT_EQ(3, out[1].cfFormat);
    EXPECT_EQ(S_FALSE, enumerator->Next(1, out, nullptr));

    EXPECT_EQ(S_OK, enumerator->Reset());
    EXPECT_EQ(S_OK, enumerator->Skip(3));
    EXPECT_EQ(S_FALSE, enumerator->Skip(1));
    EXPECT_EQ(S_OK, enumerator->Reset());
    EXPECT_EQ(S_OK, enumerator->Skip(1));
    CComPtr<IEnumFORMATETC> clone;
    ASSERT_EQ(S_OK, enumerator->Clone(clone.Out()));
    EXPECT_EQ(S_OK, clone->Next(1, out, &fetched));
    EXPECT_EQ(2, out[0].cfFormat);
    EXPECT_EQ(S_OK, enumerator->Next(1, out, &fetched));
    EXPECT_EQ(2, out[0].cfFormat);
}

TEST_F(EnumFormatEtcTest, NextAfterSkippingPastTheEndCopiesNothing)
{
    const FORMATETC entries[2] = {Format(1), Format(2)};
    CComPtr<IEnumFORMATETC> enumerator;
    ASSERT_EQ(S_OK, CEnumFormatEtc::CreateEnumFormatEtc(2, entries, enumerator.Out()));
    EXPECT_EQ(S_FALSE, enumerator->Skip(5));
    FORMATETC out[3];
    std::memset(out, 0xCD, sizeof(out));
    ULONG fetched = 99;
    EXPECT_EQ(S_FALSE, enumerator->Next(3, out, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(0xCDCD, out[0].cfFormat);
}

TEST_F(EnumFormatEtcTest, TargetDevicesAreCopiedForTheReceiver)
{
    alignas(DVTARGETDEVICE) BYTE device[sizeof(DVTARGETDEVICE) + 8] = {};
    reinterpret_cast<DVTARGETDEVICE*>(device)->tdSize = sizeof(device);
    device[sizeof(DVTARGETDEVICE)] = 0x5A;
    FORMATETC entry = Format(7);
    entry.ptd = reinterpret_cast<DVTARGETDEVICE*>(device);
    CComPtr<IEnumFORMATETC> enumerator;
    ASSERT_EQ(S_OK, CEnumFormatEtc::CreateEnumFormatEtc(1, &entry, enumerator.Out()));
    device[sizeof(DVTARGETDEVICE)] = 0;
    FORMATETC out{};
    ASSERT_EQ(S_OK, enumerator->Next(1, &out, nullptr));
    ASSERT_NE(nullptr, out.ptd);
    EXPECT_NE(entry.ptd, out.ptd);
    EXPECT_EQ(sizeof(device), out.ptd->tdSize);
    EXPECT_EQ(0x5A, reinterpret_cast<BYTE*>(out.ptd)[sizeof(DVTARGETDEVICE)]);
    CoTaskMemFree(out.ptd);
}

// Runs out of memory for every global block it hands out.
class CStarvedDataObject : public CFileDataObject
{
public:
    CStarvedDataObject() = default;

protected:
    HGLOBAL AllocateGlobal(SIZE_T) override { return nullptr; }
};

class FileDataObjectTest : public OleTest
{
protected:
    void SetUp() override
    {
        OleTest::SetUp();
        CFileDataObject* raw = nullptr;
        ASSERT_TRUE(CFileDataObject::CreateFileDataObject(&raw));
        data.Attach(raw);
        preferred = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
        performed = RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT);
    }
    void TearDown() override
    {
        data.Reset();
        OleTest::TearDown();
    }

    CComPtr<CFileDataObject> data;
    UINT preferred = 0;
    UINT performed = 0;
};

TEST_F(FileDataObjectTest, GivesTheFileListAndThePreferredEffect)
{
    ASSERT_TRUE(data->SetFormats(true));
    data->GetFiles().Add(L"C:\\one.png");
    data->GetFiles().Add(L"D:\\two.jpg");
    data->SetPreferredEffect(DROPEFFECT_MOVE);

    FORMATETC request = Format(CF_HDROP, TYMED_HGLOBAL | TYMED_ISTREAM);
    request.lindex = 5; // index is not compared
    EXPECT_EQ(S_OK, data->QueryGetData(&request));
    STGMEDIUM medium{};
    ASSERT_EQ(S_OK, data->GetData(&request, &medium));
    EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), medium.tymed);
    EXPECT_EQ(nullptr, medium.pUnkForRelease);
    HDROP drop = static_cast<HDROP>(medium.hGlobal);
    ASSERT_EQ(2u, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    wchar_t path[MAX_PATH];
    DragQueryFileW(drop, 1, path, MAX_PATH);
    EXPECT_STREQ(L"D:\\two.jpg", path);
    ReleaseStgMedium(&medium);

    FORMATETC effect = Format(preferred);
    ASSERT_EQ(S_OK, data->GetData(&effect, &medium));
    const DWORD* value = static_cast<const DWORD*>(GlobalLock(medium.hGlobal));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), *value);
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
}

TEST_F(FileDataObjectTest, RefusesWhatItDoesNotOffer)
{
    ASSERT_TRUE(data->SetFormats(false));
    const FORMATETC refused[] = {
        Format(preferred),
        Format(CF_HDROP, TYMED_ISTREAM),
        FORMATETC{CF_HDROP, nullptr, DVASPECT_THUMBNAIL, -1, TYMED_HGLOBAL},
        Format(CF_TEXT),
    };
    for (FORMATETC request : refused) {
        EXPECT_EQ(DV_E_FORMATETC, data->QueryGetData(&request));
        STGMEDIUM medium{};
        EXPECT_EQ(DV_E_FORMATETC, data->GetData(&request, &medium));
    }
    FORMATETC request = Format(CF_HDROP);
    STGMEDIUM medium{};
    EXPECT_EQ(DV_E_FORMATETC, data->GetDataHere(&request, &medium));
    FORMATETC canonical = request;
    canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(&medium);
    EXPECT_EQ(E_NOTIMPL, data->GetCanonicalFormatEtc(&request, &canonical));
    EXPECT_EQ(nullptr, canonical.ptd);
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DAdvise(&request, 0, nullptr, nullptr));
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->DUnadvise(0));
    EXPECT_EQ(OLE_E_ADVISENOTSUPPORTED, data->EnumDAdvise(nullptr));

    CComPtr<IEnumFORMATETC> formats;
    EXPECT_EQ(E_NOTIMPL, data->EnumFormatEtc(DATADIR_SET, formats.Out()));
    ASSERT_EQ(S_OK, data->EnumFormatEtc(DATADIR_GET, formats.Out()));
    FORMATETC out[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, formats->Next(2, out, &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(CF_HDROP, out[0].cfFormat);
}

TEST_F(FileDataObjectTest, TakesThePerformedEffectAndReleasesTheMedium)
{
    ASSERT_TRUE(data->SetFormats(true));
    FORMATETC format = Format(performed);
    // The medium's release object counts the release the data object owes.
    struct CCounter : IUnknown
    {
        STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        STDMETHODIMP_(ULONG) AddRef() override { return ++count; }
        STDMETHODIMP_(ULONG) Release() override { return --count; }
        ULONG count = 1;
    } counter;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    medium.pUnkForRelease = &counter;
    EXPECT_EQ(S_OK, data->SetData(&format, &medium, TRUE));
    EXPECT_EQ(0u, counter.count);
    GlobalFree(block);
    medium = STGMEDIUM{};

    FORMATETC other = Format(CF_TEXT);
    EXPECT_EQ(E_NOTIMPL, data->SetData(&other, &medium, FALSE));
    EXPECT_EQ(E_NOTIMPL, data->SetData(nullptr, &medium, FALSE));
    EXPECT_EQ(E_NOTIMPL, data->SetData(&format, nullptr, FALSE));
}

TEST_F(FileDataObjectTest, RunningOutOfMemoryIsAnErrorWithAnEmptyMedium)
{
    CComPtr<CFileDataObject> starved(new CStarvedDataObject);
    ASSERT_TRUE(starved->SetFormats(true));
    starved->GetFiles().Add(L"C:\\one.png");
    for (UINT clip : {static_cast<UINT>(CF_HDROP), preferred}) {
        FORMATETC request = Format(clip);
        STGMEDIUM medium{};
        EXPECT_EQ(E_OUTOFMEMORY, starved->GetData(&request, &medium)) << clip;
        EXPECT_EQ(nullptr, medium.hGlobal);
        EXPECT_EQ(static_cast<DWORD>(TYMED_NULL), medium.tymed);
    }
}

TEST(DuplicateGlobalTest, CopiesTheBytes)
{
    HGLOBAL source = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(source), "pixel", 6);
    GlobalUnlock(source);
    HGLOBAL copy = DuplicateGlobal(source);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("pixel", static_cast<const char*>(copy));
    GlobalFree(copy);
    GlobalFree(source);
    EXPECT_EQ(nullptr, DuplicateGlobal(nullptr));
}

} // namespace
