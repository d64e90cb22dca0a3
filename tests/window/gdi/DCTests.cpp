// Device-context pairs on memory contexts: ownership and the thread's handle
// maps, the pairing rule, position following, pixels of the fill helpers,
// HIMETRIC conversions, the layout functions with and without their export,
// and metafile replay (hostile metafiles included) on a split pair.
#include "base/core/Platform.h"

#include "window/gdi/DC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gdi::CBrush;
using gdi::CDC;
using gdi::CFont;
using gdi::CGdiObject;
using gdi::CPen;
using gdi::CRgn;
using gdi::CTempDC;

// A memory context with a 32-bit white surface of the given size.
class CSurface
{
public:
    CSurface(int width, int height) : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    }
    ~CSurface()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// A pair whose output and attribute contexts are two different surfaces; the
// surfaces stay owned by the test.
class CSplitPair : public CDC
{
public:
    CSplitPair(HDC output, HDC attrib)
    {
        SetOutputDC(output);
        SetAttribDC(attrib);
    }
    ~CSplitPair() override
    {
        ReleaseOutputDC();
        ReleaseAttribDC();
    }
};

TEST(DCOwnership, AttachRegistersAndDetachHandsTheContextBack)
{
    CDC dc;
    EXPECT_EQ(dc.Attach(nullptr), 0);
    EXPECT_EQ(dc.Detach(), nullptr);
    EXPECT_FALSE(dc.DeleteDC());
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_EQ(dc.Attach(memory), 1);
    EXPECT_EQ(dc.GetOutputDC(), memory);
    EXPECT_EQ(dc.GetAttribDC(), memory);
    EXPECT_EQ(CDC::FromHandle(memory), &dc);
    EXPECT_EQ(dc.Detach(), memory);
    EXPECT_EQ(CDC::FromHandle(memory), nullptr);
    EXPECT_EQ(dc.GetAttribDC(), nullptr);
    ASSERT_EQ(dc.Attach(memory), 1);
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(GetObjectType(memory), 0u);
    EXPECT_EQ(CDC::FromHandle(memory), nullptr);
    {
        CDC owner;
        memory = CreateCompatibleDC(nullptr);
        owner.Attach(memory);
    }
    EXPECT_EQ(GetObjectType(memory), 0u) << "the destructor deletes an attached context";
}

TEST(DCOwnership, ATempDCNeitherRegistersNorDeletes)
{
    CSurface surface(4, 4);
    {
        CTempDC temp(surface.Get());
        EXPECT_EQ(temp.GetAttribDC(), surface.Get());
        EXPECT_EQ(CDC::FromHandle(surface.Get()), nullptr);
        temp.FillSolidRect(0, 0, 2, 2, RGB(1, 2, 3));
    }
    EXPECT_EQ(GetObjectType(surface.Get()), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetPixel(surface.Get(), 1, 1), RGB(1, 2, 3));
}

TEST(GdiObjects, WrappersOwnRegisterAndToleratePoorHandles)
{
    HGDIOBJ pen = nullptr;
    {
        CPen wrapper(PS_SOLID, 1, RGB(1, 2, 3));
        pen = wrapper.GetHandle();
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(CGdiObject::FromHandle(pen), &wrapper);
    }
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(CGdiObject::FromHandle(pen), nullptr);

    CGdiObject empty;
    EXPECT_EQ(empty.Attach(nullptr), 0);
    EXPECT_EQ(empty.Detach(), nullptr);
    EXPECT_FALSE(empty.DeleteObject());

    // A handle deleted behind the wrapper's back: the delete fails, nothing
    // crashes, and the map entry still goes.
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    DeleteObject(brush);
    CBrush stale;
    EXPECT_EQ(stale.Attach(brush), 1);
    EXPECT_FALSE(stale.DeleteObject());
    EXPECT_EQ(CGdiObject::FromHandle(brush), nullptr);

    // A pattern brush of no bitmap fails and leaves the wrapper empty.
    CBrush pattern(static_cast<const gdi::CBitmap*>(nullptr));
    EXPECT_EQ(pattern.GetHandle(), nullptr);
    CBrush hatch(HS_CROSS, RGB(0, 0, 255));
    EXPECT_EQ(GetObjectType(hatch.GetHandle()), static_cast<DWORD>(OBJ_BRUSH));

    CBrush detached(RGB(4, 5, 6));
    HGDIOBJ handle = detached.Detach();
    EXPECT_EQ(CGdiObject::FromHandle(handle), nullptr);
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
    DeleteObject(handle);
}

TEST(DCPairing, SettersReachBothContextsAndTheAttributeAnswers)
{
    CSurface output(8, 8), attrib(8, 8);
    CSplitPair pair(output.Get(), attrib.Get());
    SetMapMode(attrib.Get(), MM_LOMETRIC);
    EXPECT_EQ(pair.SetMapMode(MM_HIMETRIC), MM_LOMETRIC);
    EXPECT_EQ(GetMapMode(output.Get()), MM_HIMETRIC);
    EXPECT_EQ(GetMapMode(attrib.Get()), MM_HIMETRIC);
    pair.SetMapMode(MM_TEXT);

    SetViewportOrgEx(output.Get(), 5, 5, nullptr);
    EXPECT_EQ(pair.SetViewportOrg(3, 4), CPoint(0, 0));
    POINT origin{};
    GetViewportOrgEx(output.Get(), &origin);
    EXPECT_EQ(origin.x, 3);
    SetTextColor(attrib.Get(), RGB(9, 9, 9));
    EXPECT_EQ(pair.SetTextColor(RGB(1, 1, 1)), RGB(9, 9, 9));
    EXPECT_EQ(GetTextColor(output.Get()), RGB(1, 1, 1));
    EXPECT_EQ(GetTextColor(attrib.Get()), RGB(1, 1, 1));

    const int saved = pair.SaveDC();
    EXPECT_EQ(saved, -1);
    pair.SetBkColor(RGB(7, 7, 7));
    EXPECT_TRUE(pair.RestoreDC(saved));
    EXPECT_EQ(GetBkColor(output.Get()), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(attrib.Get()), RGB(255, 255, 255));
}

TEST(DCPairing, WithoutContextsEveryMemberAnswersItsNoContextValue)
{
    CDC none;
    CRgn region;
    region.CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(none.SetBkColor(0), CLR_INVALID);
    EXPECT_EQ(none.SetTextColor(0), CLR_INVALID);
    EXPECT_EQ(none.SetMapMode(MM_TEXT), 0);
    EXPECT_EQ(none.SetBkMode(OPAQUE), 0);
    EXPECT_EQ(none.SetROP2(R2_COPYPEN), 0);
    EXPECT_EQ(none.SetMapperFlags(0), GDI_ERROR);
    EXPECT_EQ(none.SetTextAlign(TA_TOP), static_cast<UINT>(GDI_ERROR));
    EXPECT_EQ(none.SetTextCharacterExtra(1), 0x8000000);
    EXPECT_EQ(none.SelectObject(&region), static_cast<int>(reinterpret_cast<INT_PTR>(HGDI_ERROR)));
    EXPECT_EQ(none.SelectClipRgn(&region), 0);
    EXPECT_EQ(none.SelectStockObject(BLACK_PEN), nullptr);
    EXPECT_EQ(none.SaveDC(), 0);
    EXPECT_EQ(none.SetViewportOrg(1, 1), CPoint(0, 0));
}

TEST(DCPairing, SetTextAlignWithoutAnAttributeContextAnswersErrorButChangesTheOutput)
{
    CSurface output(4, 4);
    CSplitPair pair(output.Get(), nullptr);
    EXPECT_EQ(pair.SetTextAlign(TA_BOTTOM | TA_RIGHT), static_cast<UINT>(GDI_ERROR));
    EXPECT_EQ(GetTextAlign(output.Get()), static_cast<UINT>(TA_BOTTOM | TA_RIGHT));
}

TEST(DCPairing, LinesKeepTheAttributePositionInStep)
{
    CSurface output(16, 16), attrib(16, 16);
    CSplitPair pair(output.Get(), attrib.Get());
    pair.MoveTo(1, 1);
    pair.LineTo(10, 1);
    POINT at{};
    GetCurrentPositionEx(attrib.Get(), &at);
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(GetPixel(output.Get(), 5, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(attrib.Get(), 5, 1), RGB(255, 255, 255));
    const POINT points[] = {{10, 8}, {3, 8}};
    pair.PolylineTo(points, 2);
    GetCurrentPositionEx(attrib.Get(), &at);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 8);
    EXPECT_EQ(pair.GetCurrentPosition(), CPoint(3, 8));
}

TEST(DCPairing, AClipPathReachesTheAttributeContext)
{
    CSurface output(16, 16), attrib(16, 16);
    CSplitPair pair(output.Get(), attrib.Get());
    pair.BeginPath();
    pair.Rectangle(2, 2, 8, 8);
    pair.EndPath();
    EXPECT_TRUE(pair.SelectClipPath(RGN_COPY));
    RECT box{}, outputBox{};
    EXPECT_EQ(GetClipBox(attrib.Get(), &box), SIMPLEREGION);
    GetClipBox(output.Get(), &outputBox);
    EXPECT_TRUE(EqualRect(&box, &outputBox));
    EXPECT_EQ(box.left, 2);
}

TEST(DCDrawing, Draw3dRectGivesTheCornersToTheBottomRightColour)
{
    CSurface surface(6, 5);
    CTempDC dc(surface.Get());
    const COLORREF tl = RGB(255, 0, 0), br = RGB(0, 0, 255), white = RGB(255, 255, 255);
    dc.Draw3dRect(0, 0, 4, 3, tl, br);
    const COLORREF expected[3][5] = {
        {tl, tl, tl, br, white},
        {tl, white, white, br, white},
        {br, br, br, br, white},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPixel(surface.Get(), x, y), expected[y][x]) << x << "," << y;
    dc.FillSolidRect(CRect(4, 3, 6, 5), RGB(0, 128, 0));
    EXPECT_EQ(GetPixel(surface.Get(), 5, 4), RGB(0, 128, 0));
    EXPECT_EQ(GetBkColor(surface.Get()), RGB(0, 128, 0));
}

TEST(DCConversions, HimetricFollowsTheMapMode)
{
    CSurface surface(4, 4);
    CTempDC dc(surface.Get());
    const int dpi = GetDeviceCaps(surface.Get(), LOGPIXELSX);
    SIZE size{dpi, dpi};
    dc.DeviceToHimetric(&size);
    EXPECT_EQ(size.cx, 2540);
    dc.HimetricToDevice(&size);
    EXPECT_EQ(size.cx, dpi);

    dc.SetMapMode(MM_LOMETRIC);
    size = {dpi, dpi};
    dc.DeviceToHimetric(&size);
    EXPECT_NEAR(size.cx, 2540, 60);
    EXPECT_EQ(GetMapMode(surface.Get()), MM_LOMETRIC);
    dc.HimetricToDevice(&size);
    EXPECT_NEAR(size.cx, dpi, 1);

    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(200, 200);
    dc.SetViewportExt(100, -100);
    size = {50, 50};
    dc.DeviceToLogical(&size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 100);
    dc.LogicalToDevice(&size);
    EXPECT_EQ(size.cx, 50);
}

TEST(DCLayout, LayoutFunctionsWorkWithAndWithoutTheirExport)
{
    CSurface surface(4, 4);
    CTempDC dc(surface.Get());
    EXPECT_EQ(dc.GetLayout(), 0u);
    EXPECT_EQ(dc.SetLayout(LAYOUT_RTL), 0u);
    EXPECT_EQ(dc.GetLayout(), static_cast<DWORD>(LAYOUT_RTL));
    dc.SetLayout(0);

    // The test program itself exports neither function.
    gdi::SetLayoutFunctionsModule(GetModuleHandleW(nullptr));
    SetLastError(0);
    EXPECT_EQ(dc.GetLayout(), GDI_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
    EXPECT_EQ(dc.SetLayout(0), 0u);
    EXPECT_EQ(dc.SetLayout(LAYOUT_RTL), GDI_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
    gdi::SetLayoutFunctionsModule(nullptr);
}

// A metafile made here: window origin and extents, a background colour, a
// red rectangle at device (10, 10)-(30, 30), and a "W" in a font 60 device
// pixels high whose opaque cell starts at device (0, 60); answers its bytes.
std::vector<BYTE> MakeMetafileBytes()
{
    HDC recorder = CreateMetaFileW(nullptr);
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowOrgEx(recorder, 10, 20, nullptr);
    SetWindowExtEx(recorder, 200, 100, nullptr);
    SetViewportExtEx(recorder, 100, 50, nullptr);
    SetBkColor(recorder, RGB(1, 2, 3));
    LOGFONTW font{};
    font.lfHeight = -120;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    HFONT made = CreateFontIndirectW(&font);
    SelectObject(recorder, made);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(recorder, red);
    Rectangle(recorder, 30, 40, 70, 80);
    TextOutW(recorder, 10, 140, L"W", 1);
    HMETAFILE metafile = CloseMetaFile(recorder);
    DeleteObject(made);
    DeleteObject(red);
    std::vector<BYTE> bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteMetaFile(metafile);
    return bytes;
}

// Back to device coordinates for reading pixels after a replay.
void ResetMapping(HDC dc)
{
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

// Each record's parameters, in file order.
std::vector<METARECORD*> Records(std::vector<BYTE>& bytes)
{
    std::vector<METARECORD*> records;
    size_t offset = sizeof(METAHEADER);
    while (offset + 6 <= bytes.size()) {
        auto* record = reinterpret_cast<METARECORD*>(bytes.data() + offset);
        if (record->rdFunction == 0 || record->rdSize < 3)
            break;
        records.push_back(record);
        offset += record->rdSize * 2;
    }
    return records;
}

TEST(DCMetafile, AReplayOnASplitPairSetsBothContextsAndTheFontOnlyTheOutput)
{
    std::vector<BYTE> bytes = MakeMetafileBytes();
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    CSurface output(64, 128), attrib(64, 128);
    HGDIOBJ attribFont = GetCurrentObject(attrib.Get(), OBJ_FONT);
    {
        CSplitPair pair(output.Get(), attrib.Get());
        EXPECT_TRUE(pair.PlayMetaFile(metafile));
        for (HDC dc : {output.Get(), attrib.Get()}) {
            POINT origin{};
            GetWindowOrgEx(dc, &origin);
            EXPECT_EQ(origin.x, 10);
            EXPECT_EQ(origin.y, 20);
            SIZE extent{};
            GetWindowExtEx(dc, &extent);
            EXPECT_EQ(extent.cx, 200);
            EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
        }
        EXPECT_EQ(GetCurrentObject(attrib.Get(), OBJ_FONT), attribFont);
    }
    ResetMapping(output.Get());
    ResetMapping(attrib.Get());
    EXPECT_EQ(GetPixel(output.Get(), 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(attrib.Get(), 20, 20), RGB(255, 255, 255));
    // The large font drew the text: its opaque cell reaches far below where
    // the stock font's would end.
    EXPECT_EQ(GetPixel(output.Get(), 2, 100), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(attrib.Get(), 2, 100), RGB(255, 255, 255));
    DeleteMetaFile(metafile);
}

TEST(DCMetafile, ASelectRecordBeyondTheHandleTableIsIgnored)
{
    std::vector<BYTE> original = MakeMetafileBytes();
    const auto* header = reinterpret_cast<const METAHEADER*>(original.data());
    const WORD objects = header->mtNoObjects;
    for (WORD index : {objects, static_cast<WORD>(objects + 100), WORD{0x7FFF}, WORD{0xFFFF}}) {
        std::vector<BYTE> bytes = original;
        int patched = 0;
        for (METARECORD* record : Records(bytes))
            if (record->rdFunction == META_SELECTOBJECT) {
                record->rdParm[0] = index;
                ++patched;
            }
        ASSERT_EQ(patched, 2);
        HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
        ASSERT_NE(metafile, nullptr);
        CSurface output(64, 128), attrib(64, 128);
        {
            CSplitPair pair(output.Get(), attrib.Get());
            pair.PlayMetaFile(metafile);
        }
        ResetMapping(output.Get());
        // The records after the ignored ones still play, with the context's
        // own objects: a white rectangle with a black border, and the text
        // in the stock font, whose cell ends long before row 100.
        EXPECT_EQ(GetPixel(output.Get(), 10, 10), RGB(0, 0, 0)) << index;
        EXPECT_EQ(GetPixel(output.Get(), 20, 20), RGB(255, 255, 255)) << index;
        EXPECT_EQ(GetPixel(output.Get(), 2, 100), RGB(255, 255, 255)) << index;
        DeleteMetaFile(metafile);
    }
}

} // namespace
