#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "window/dnd/DropTarget.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Offers the given (format, medium) pairs to QueryGetData and nothing else.
class CFakeData : public IDataObject
{
public:
    explicit CFakeData(std::vector<std::pair<UINT, DWORD>> offers) : m_offers(std::move(offers)) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG count = --m_references;
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (format->dwAspect != DVASPECT_CONTENT || format->lindex != -1)
            return DV_E_FORMATETC;
        for (const auto& [clip, medium] : m_offers) {
            if (clip == format->cfFormat && (medium & format->tymed) != 0)
                return S_OK;
        }
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    virtual ~CFakeData() = default;
    ULONG m_references = 1;
    std::vector<std::pair<UINT, DWORD>> m_offers;
};

// Records the calls in order; accepts a point unless refused, suggesting an effect.
class CRecordingHandler : public CDropTargetHandler
{
public:
    void OnDragOver(POINT point) override
    {
        calls += "over ";
        last = point;
    }
    void OnDragLeave() override { calls += "leave "; }
    void OnBeforeDrop() override { calls += "before "; }
    BOOL QueryDropEffect(POINT, DWORD* suggested, DWORD) override
    {
        *suggested = suggestion;
        return accept;
    }
    void OnDrop(IDataObject* data, DWORD effect) override
    {
        calls += "drop ";
        dropped = data;
        droppedEffect = effect;
    }

    std::string calls;
    POINT last{};
    BOOL accept = TRUE;
    DWORD suggestion = DROPEFFECT_NONE;
    IDataObject* dropped = nullptr;
    DWORD droppedEffect = 0xFF;
};

class DropTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        RegisterFileDropFormats(formats);
        target.Attach(new CDropTarget(&handler));
    }
    void TearDown() override
    {
        target.Reset();
        OleUninitialize();
    }

    CComPtr<IDataObject> Files() { return CComPtr<IDataObject>(new CFakeData({{CF_HDROP, TYMED_HGLOBAL}})); }
    CComPtr<IDataObject> VirtualFiles(UINT descriptor)
    {
        return CComPtr<IDataObject>(
            new CFakeData({{descriptor, TYMED_HGLOBAL}, {formats.contents, TYMED_ISTREAM}}));
    }

    DWORD Enter(IDataObject* data, DWORD keys, DWORD allowed)
    {
        DWORD effect = allowed;
        EXPECT_EQ(S_OK, target->DragEnter(data, keys, POINTL{10, 20}, &effect));
        return effect;
    }

    SFileDropFormats formats;
    CRecordingHandler handler;
    CComPtr<CDropTarget> target;
};

TEST_F(DropTargetTest, TheAcceptedFormatIsDecidedAtEnter)
{
    EXPECT_EQ(DROPEFFECT_COPY, Enter(Files().Get(), 0, DROPEFFECT_COPY));
    EXPECT_EQ(static_cast<UINT>(CF_HDROP), target->GetAcceptedFormat());

    for (UINT descriptor : {formats.descriptorW, formats.descriptorA}) {
        Enter(VirtualFiles(descriptor).Get(), 0, DROPEFFECT_COPY);
        EXPECT_EQ(formats.contents, target->GetAcceptedFormat());
    }

    // A descriptor without contents, contents without a descriptor, contents
    // in the wrong medium, nothing at all.
    const std::vector<std::vector<std::pair<UINT, DWORD>>> refused = {
        {{formats.descriptorW, TYMED_HGLOBAL}},
        {{formats.contents, TYMED_ISTREAM}},
        {{formats.descriptorW, TYMED_HGLOBAL}, {formats.contents, TYMED_HGLOBAL}},
        {{CF_HDROP, TYMED_ISTREAM}},
        {},
    };
    for (const auto& offers : refused) {
        CComPtr<IDataObject> data(new CFakeData(offers));
        handler.calls.clear();
        EXPECT_EQ(DROPEFFECT_NONE, Enter(data.Get(), 0, DROPEFFECT_COPY | DROPEFFECT_MOVE));
        EXPECT_EQ(0u, target->GetAcceptedFormat());
        EXPECT_EQ("", handler.calls);
        DWORD effect = DROPEFFECT_COPY;
        target->DragOver(0, POINTL{1, 1}, &effect);
        EXPECT_EQ(DROPEFFECT_NONE, effect);
    }
    EXPECT_EQ(DROPEFFECT_NONE, Enter(nullptr, 0, DROPEFFECT_COPY));
}

struct SEffectCase
{
    bool virtualFiles;
    DWORD keys;
    DWORD allowed;
    DWORD suggestion;
    BOOL accept;
    DWORD expected;
};

TEST_F(DropTargetTest, TheEffectComesFromKeysAllowedEffectsAndSuggestion)
{
    const SEffectCase cases[] = {
        // Ctrl wishes copy, Shift move, when allowed.
        {false, MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY},
        {false, MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, TRUE, DROPEFFECT_MOVE},
        // Shift with only copy allowed: the suggestion or copy decides.
        {false, MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY},
        {false, MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_LINK, TRUE, DROPEFFECT_LINK},
        // No keys: the suggestion when allowed, else copy, else move, else none.
        {false, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, TRUE, DROPEFFECT_MOVE},
        {false, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, TRUE, DROPEFFECT_COPY},
        {false, 0, DROPEFFECT_MOVE, DROPEFFECT_NONE, TRUE, DROPEFFECT_MOVE},
        {false, 0, DROPEFFECT_LINK, DROPEFFECT_COPY, TRUE, DROPEFFECT_NONE},
        // Virtual files are copied whenever copying is allowed.
        {true, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY},
        {true, MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, TRUE, DROPEFFECT_MOVE},
        {true, 0, DROPEFFECT_MOVE, DROPEFFECT_NONE, TRUE, DROPEFFECT_MOVE},
        // A refused point gives none, whatever the keys.
        {false, MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, FALSE, DROPEFFECT_NONE},
        {true, MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, FALSE, DROPEFFECT_NONE},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SEffectCase& c = cases[i];
        handler.accept = c.accept;
        handler.suggestion = c.suggestion;
        CComPtr<IDataObject> data = c.virtualFiles ? VirtualFiles(formats.descriptorW) : Files();
        EXPECT_EQ(c.expected, Enter(data.Get(), c.keys, c.allowed)) << "case " << i;
        DWORD effect = c.allowed;
        target->DragOver(c.keys, POINTL{3, 4}, &effect);
        EXPECT_EQ(c.expected, effect) << "case " << i;
    }
}

TEST_F(DropTargetTest, ADropGivesFeedbackThenRemovesItThenDrops)
{
    CComPtr<IDataObject> data = Files();
    Enter(data.Get(), 0, DROPEFFECT_COPY);
    EXPECT_EQ("over ", handler.calls);
    handler.calls.clear();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, target->Drop(data.Get(), MK_SHIFT, POINTL{30, 40}, &effect));
    EXPECT_EQ("over before drop ", handler.calls);
    EXPECT_EQ(30, handler.last.x);
    EXPECT_EQ(40, handler.last.y);
    EXPECT_EQ(data.Get(), handler.dropped);
    EXPECT_EQ(DROPEFFECT_MOVE, handler.droppedEffect);
    EXPECT_EQ(DROPEFFECT_MOVE, effect);
}

TEST_F(DropTargetTest, AccepedDataOnARefusedPointStillDropsWithNoEffect)
{
    CComPtr<IDataObject> data = Files();
    Enter(data.Get(), 0, DROPEFFECT_COPY);
    handler.accept = FALSE;
    handler.calls.clear();
    DWORD effect = DROPEFFECT_COPY;
    target->Drop(data.Get(), 0, POINTL{1, 2}, &effect);
    EXPECT_EQ("over before drop ", handler.calls);
    EXPECT_EQ(DROPEFFECT_NONE, handler.droppedEffect);
    EXPECT_EQ(DROPEFFECT_NONE, effect);
}

TEST_F(DropTargetTest, DataNotAcceptedOnlyGetsFeedbackAtDrop)
{
    CComPtr<IDataObject> data(new CFakeData({{formats.descriptorW, TYMED_HGLOBAL}}));
    Enter(data.Get(), 0, DROPEFFECT_COPY);
    DWORD effect = DROPEFFECT_COPY;
    target->Drop(data.Get(), 0, POINTL{1, 2}, &effect);
    EXPECT_EQ("over ", handler.calls);
    EXPECT_EQ(nullptr, handler.dropped);
    EXPECT_EQ(DROPEFFECT_NONE, effect);
    target->DragLeave();
    EXPECT_EQ("over leave ", handler.calls);
}

TEST_F(DropTargetTest, AnswersItsOwnInterfacesOnly)
{
    CComPtr<IDropTarget> asTarget;
    EXPECT_EQ(S_OK, target.QueryInterface(IID_IDropTarget, asTarget));
    EXPECT_EQ(static_cast<IDropTarget*>(target.Get()), asTarget.Get());
    CComPtr<IUnknown> asUnknown;
    EXPECT_EQ(S_OK, target.QueryInterface(IID_IUnknown, asUnknown));
    CComPtr<IDataObject> other;
    EXPECT_EQ(E_NOINTERFACE, target.QueryInterface(IID_IDataObject, other));
    EXPECT_EQ(nullptr, other.Get());
    EXPECT_EQ(4u, target->AddRef());
    EXPECT_EQ(3u, target->Release());
}

} // namespace
