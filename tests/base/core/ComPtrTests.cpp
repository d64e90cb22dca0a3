#include "base/core/Platform.h"

#include "base/core/ComPtr.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// {6A1E37C2-5B0D-4B8E-9F41-2C7D0E1B3A55}
const IID kIidOther = {0x6A1E37C2, 0x5B0D, 0x4B8E, {0x9F, 0x41, 0x2C, 0x7D, 0x0E, 0x1B, 0x3A, 0x55}};

// Counts references without ever deleting, so the test sees every AddRef and
// Release the holder makes. Answers kIidOther only when told to.
class CCounted : public IUnknown
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || (answersOther && IsEqualIID(iid, kIidOther))) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

    int refs = 1; // the reference a creating call hands out
    bool answersOther = false;
};

TEST(ComPtrTest, AdoptsTheCallersReferenceAndReleasesItOnce)
{
    CCounted object;
    {
        CComPtr<IUnknown> holder(&object);
        EXPECT_EQ(object.refs, 1);
        EXPECT_EQ(holder.Get(), &object);
    }
    EXPECT_EQ(object.refs, 0);
}

TEST(ComPtrTest, CopiesTakeTheirOwnReferenceAndMovesDoNot)
{
    CCounted object;
    {
        CComPtr<IUnknown> first(&object);
        CComPtr<IUnknown> copy(first);
        EXPECT_EQ(object.refs, 2);
        CComPtr<IUnknown> moved(std::move(first));
        EXPECT_EQ(object.refs, 2);
        EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move)
        // Assigning a holder of the same object keeps the count steady.
        copy = moved;
        EXPECT_EQ(object.refs, 2);
    }
    EXPECT_EQ(object.refs, 0);
}

TEST(ComPtrTest, DetachHandsTheReferenceOutAndOutReleasesWhatWasHeld)
{
    CCounted a;
    CCounted b;
    CComPtr<IUnknown> holder(&a);
    IUnknown* detached = holder.Detach();
    EXPECT_EQ(detached, &a);
    EXPECT_FALSE(holder);
    EXPECT_EQ(a.refs, 1); // the caller's now

    holder.Attach(&b);
    IUnknown** out = holder.Out();
    EXPECT_EQ(b.refs, 0);
    EXPECT_EQ(*out, nullptr);
    *out = detached; // a callee handing a reference back
    holder.Reset();
    EXPECT_EQ(a.refs, 0);
}

TEST(ComPtrTest, QueryInterfaceKeepsTheNewReferenceOnlyOnSuccess)
{
    CCounted object;
    CComPtr<IUnknown> holder(&object);
    CComPtr<IUnknown> other;
    EXPECT_EQ(holder.QueryInterface(kIidOther, other), E_NOINTERFACE);
    EXPECT_FALSE(other);
    EXPECT_EQ(object.refs, 1);

    object.answersOther = true;
    EXPECT_EQ(holder.QueryInterface(kIidOther, other), S_OK);
    EXPECT_EQ(other.Get(), &object);
    EXPECT_EQ(object.refs, 2);
    other.Reset();
    EXPECT_EQ(object.refs, 1);

    CComPtr<IUnknown> empty;
    EXPECT_EQ(empty.QueryInterface(kIidOther, other), E_POINTER);
}

} // namespace
