#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/text/FontEnumerator.h"
#include "plugins/Paint/text/TextAttributes.h"
#include "plugins/Paint/text/TextTool.h"
#include "plugins/Paint/undo/UndoMgr.h"
#include "plugins/Kit/PluginSettings.h"
#include "window/drawing/GuiText.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CTextAttributes;
using test::CPaintToolRig;

constexpr int kTextToolWidth = 160;
constexpr int kTextToolHeight = 80;

// Two faces only, neither the UI font's, unless a test adds it.
std::vector<std::wstring> g_textToolFontNames;

bool TextToolFakeFonts(paint::FontEnumCallback callback, void* context)
{
    for (const std::wstring& name : g_textToolFontNames) {
        LOGFONTW logFont{};
        lstrcpynW(logFont.lfFaceName, name.c_str(), LF_FACESIZE);
        logFont.lfHeight = -16;
        logFont.lfCharSet = DEFAULT_CHARSET;
        if (!callback(logFont, TEXTMETRICW{}, TRUETYPE_FONTTYPE, context))
            return false;
    }
    return true;
}

// The tool without its input window: the points it would open one at are
// recorded instead.
class CTextToolUnderTest : public paint::CTextTool
{
public:
    std::vector<POINT> windowPoints;
    bool OpenInputWindow(POINT screenPoint) override
    {
        windowPoints.push_back(screenPoint);
        return true;
    }
};

std::wstring UiFontFace()
{
    LOGFONTW logFont{};
    GetObjectW(GetDefaultGuiFont(), sizeof(logFont), &logFont);
    return logFont.lfFaceName;
}

class TextToolTest : public testing::Test
{
protected:
    paint::FontEnumerator m_previousFonts = nullptr;
    std::unique_ptr<CPaintToolRig> rig;
    CTextToolUnderTest* tool = nullptr;
    std::vector<uint32_t> before;

    void SetUp() override
    {
        g_textToolFontNames = {L"Fake Serif", L"Fake Sans"};
        m_previousFonts = paint::SetFontEnumerator(&TextToolFakeFonts);
        paint::CSystemFonts::ResetSystemFonts();
        rig = std::make_unique<CPaintToolRig>();
        ASSERT_TRUE(rig->Make(SIZE{kTextToolWidth, kTextToolHeight}));
        rig->colorBox.SetForeColorOnly(0xFF000000u);
        rig->colorBox.SetBackColorOnly(0x00FFFFFFu);
        ASSERT_TRUE(Bind());
        before = rig->WorkPixels();
    }
    void TearDown() override
    {
        rig.reset();
        paint::SetFontEnumerator(m_previousFonts);
        paint::CSystemFonts::ResetSystemFonts();
    }
    bool Bind()
    {
        tool = rig->AddTool(std::make_unique<CTextToolUnderTest>());
        return tool != nullptr && rig->Activate(tool);
    }
    // What the input window does on every keystroke: the tool takes its
    // attributes with the new text.
    void Type(const wchar_t* text, int size = 20)
    {
        CTextAttributes attributes = tool->GetAttributes();
        attributes.SetText(text);
        attributes.SetSize(size);
        tool->ApplyAttributes(attributes);
    }
    int UndoCount() { return rig->editor.GetUndoMgr().GetUndoStack().GetCount(); }
    uint32_t Before(int x, int y) const { return before[static_cast<size_t>(y) * kTextToolWidth + x]; }
    // The pixels that differ from `before`, and their bounding box.
    int Changed(RECT* box = nullptr)
    {
        const std::vector<uint32_t> now = rig->WorkPixels();
        int count = 0;
        RECT bounds{kTextToolWidth, kTextToolHeight, 0, 0};
        for (int y = 0; y < kTextToolHeight; ++y)
            for (int x = 0; x < kTextToolWidth; ++x)
                if (now[static_cast<size_t>(y) * kTextToolWidth + x] != Before(x, y)) {
                    ++count;
                    bounds.left = std::min<LONG>(bounds.left, x);
                    bounds.top = std::min<LONG>(bounds.top, y);
                    bounds.right = std::max<LONG>(bounds.right, x + 1);
                    bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                }
        if (box != nullptr)
            *box = count != 0 ? bounds : RECT{0, 0, 0, 0};
        return count;
    }
    int CountColor(const RECT& rect, uint32_t color)
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += rig->Work().GetPixelAt(x, y) == color ? 1 : 0;
        return count;
    }
};

bool TextToolInside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_F(TextToolTest, IdentityAndOptions)
{
    EXPECT_STREQ(tool->GetName(), L"TextTool");
    EXPECT_STREQ(tool->GetDisplayName(), L"Text Tool(T)");
    EXPECT_TRUE(tool->HasShortcutKey());
    EXPECT_EQ(tool->GetShortcutKey(), 'T');
    EXPECT_NE(tool->GetIcon(), nullptr);
    EXPECT_TRUE(tool->SupportsMaskPainting());
    EXPECT_TRUE(tool->SupportsDrawMode());
    EXPECT_EQ(tool->GetPaintConfig(), &tool->GetTextConfig());
    EXPECT_EQ(tool->GetTextConfig().GetBox()->GetTextTool(), tool);
    EXPECT_NE(tool->GetCursor(nullptr, POINT{1, 1}), nullptr) << "the tool's own cursor while idle";
}

// The mended fault: a placed block without text is no pending edit, so
// clicking elsewhere records nothing and leaves no pixels behind.
TEST_F(TextToolTest, AnEmptyBlockIsNoPendingEditAndAClickElsewhereRecordsNothing)
{
    rig->colorBox.SetBackColorOnly(0xFF00FF00u);
    ASSERT_TRUE(rig->Activate(tool)) << "take the opaque background";
    rig->Click(POINT{10, 10});
    EXPECT_TRUE(tool->IsLifted());
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_FALSE(rig->editor.HasPendingEdit());
    ASSERT_EQ(tool->windowPoints.size(), 1u);
    EXPECT_EQ(tool->GetTextRect().left, 10);
    EXPECT_EQ(tool->GetTextRect().top, 10);
    EXPECT_EQ(Changed(), 0) << "an empty block draws not even its background";

    rig->Click(POINT{90, 40});
    EXPECT_EQ(tool->windowPoints.size(), 2u);
    EXPECT_EQ(tool->GetTextRect().left, 90) << "a new block at the new point";
    EXPECT_EQ(UndoCount(), 0);
    ASSERT_TRUE(rig->Activate(nullptr));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(rig->WorkPixels(), before);
}

TEST_F(TextToolTest, TypingThenClickingOutsideRecordsOneExactStepOverTheTextRectangle)
{
    rig->Click(POINT{8, 6});
    Type(L"abc");
    EXPECT_TRUE(tool->HasPendingEdit());
    const RECT text = tool->GetTextRect();
    EXPECT_EQ(text.left, 8);
    EXPECT_EQ(text.top, 6);
    RECT changed{};
    EXPECT_GT(Changed(&changed), 0);
    EXPECT_TRUE(TextToolInside(changed, text)) << "the preview stays inside the text rectangle";
    EXPECT_EQ(rig->LayerPixels(0), before) << "only the work surface shows the preview";

    const std::vector<uint32_t> after = rig->WorkPixels();
    rig->Click(POINT{150, 75});
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(rig->LayerPixels(0), after);
    EXPECT_FALSE(tool->HasPendingEdit()) << "the new block is empty";
    paint::CUndoMgr& history = rig->editor.GetUndoMgr();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(rig->WorkPixels(), before);
        EXPECT_EQ(rig->LayerPixels(0), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(rig->WorkPixels(), after);
    }
}

// A block that runs off the image commits only what lies on it, as one
// exact step.
TEST_F(TextToolTest, ABlockRunningOffTheImageCommitsTheVisiblePartAsOneStep)
{
    rig->Click(POINT{kTextToolWidth - 24, kTextToolHeight - 12});
    Type(L"abcdefgh");
    ASSERT_TRUE(tool->HasPendingEdit());
    const RECT text = tool->GetTextRect();
    ASSERT_GT(text.right, kTextToolWidth) << "the block runs off the right edge";
    ASSERT_GT(text.bottom, kTextToolHeight) << "and off the bottom";
    EXPECT_GT(Changed(), 0);
    const std::vector<uint32_t> after = rig->WorkPixels();
    ASSERT_TRUE(rig->Activate(nullptr));
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(rig->LayerPixels(0), after);
    paint::CUndoMgr& history = rig->editor.GetUndoMgr();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(rig->WorkPixels(), before);
    EXPECT_EQ(rig->LayerPixels(0), before);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(rig->WorkPixels(), after);
}

TEST_F(TextToolTest, TheBlockKeepsItsCornerAndFollowsTheTextsSize)
{
    rig->Click(POINT{5, 5});
    Type(L"i", 20);
    const RECT one = tool->GetTextRect();
    Type(L"iiiiiiii", 20);
    const RECT eight = tool->GetTextRect();
    EXPECT_EQ(eight.left, one.left);
    EXPECT_EQ(eight.top, one.top);
    EXPECT_GT(eight.right - eight.left, one.right - one.left);
    Type(L"iiiiiiii", 40);
    const RECT big = tool->GetTextRect();
    // Twice the points, about twice the lines' height (Wine's fonts differ
    // from Windows', so only roughly).
    const double ratio = static_cast<double>(big.bottom - big.top - 4) / (eight.bottom - eight.top - 4);
    EXPECT_NEAR(ratio, 2.0, 0.35);
    Type(L"i", 20);
    RECT changed{};
    Changed(&changed);
    EXPECT_TRUE(TextToolInside(changed, tool->GetTextRect()))
        << "a shorter text leaves nothing of the longer";
}

TEST_F(TextToolTest, ATransparentBackgroundChangesOnlyGlyphsAnOpaqueOneTheWholeBlock)
{
    const struct
    {
        uint32_t back;
        bool whole;
    } cases[] = {{0x00FFFFFFu, false}, {0xFF20C040u, true}};
    for (const auto& c : cases) {
        rig->colorBox.SetBackColorOnly(c.back);
        ASSERT_TRUE(rig->Activate(tool));
        rig->Click(POINT{4, 4});
        Type(L"Wx");
        const RECT text = tool->GetTextRect();
        const int area = (text.right - text.left) * (text.bottom - text.top);
        const int changed = Changed();
        if (c.whole) {
            EXPECT_EQ(changed, area) << "every pixel of the block";
            EXPECT_GT(CountColor(text, 0xFF20C040u), area / 2) << "mostly background";
        } else {
            EXPECT_GT(changed, 0);
            EXPECT_LT(changed, area / 2) << "the glyphs only";
            EXPECT_GT(CountColor(text, 0xFF000000u), 0) << "full coverage takes the text colour";
        }
        ASSERT_TRUE(rig->editor.CancelPendingEdit());
        EXPECT_EQ(rig->WorkPixels(), before);
    }
}

TEST_F(TextToolTest, ATranslucentTextColourBlendsOverThePixelsBelow)
{
    // Where opaque black covers a pixel fully, half-transparent black must
    // leave something of the pixel below and still add at least its alpha.
    rig->Click(POINT{6, 6});
    Type(L"HH");
    const RECT text = tool->GetTextRect();
    std::vector<POINT> covered;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            if (rig->Work().GetPixelAt(x, y) == 0xFF000000u && Before(x, y) != 0xFF000000u)
                covered.push_back(POINT{x, y});
    ASSERT_FALSE(covered.empty());
    rig->colorBox.SetForeColor(0x80000000u);
    RECT changed{};
    EXPECT_GT(Changed(&changed), 0);
    EXPECT_TRUE(TextToolInside(changed, text));
    for (const POINT& at : covered) {
        const uint32_t now = rig->Work().GetPixelAt(at.x, at.y);
        EXPECT_NE(now, 0xFF000000u) << at.x << "," << at.y;
        EXPECT_NE(now, Before(at.x, at.y)) << at.x << "," << at.y;
        EXPECT_GE(now >> 24, 0x80u) << at.x << "," << at.y;
    }
    ASSERT_TRUE(rig->editor.CancelPendingEdit());
    EXPECT_EQ(rig->WorkPixels(), before);
}

TEST_F(TextToolTest, AColourBoxChangeRerendersThePlacedBlock)
{
    rig->Click(POINT{6, 6});
    Type(L"HH");
    const RECT text = tool->GetTextRect();
    ASSERT_GT(CountColor(text, 0xFF000000u), 0);
    rig->colorBox.SetForeColor(0xFFFF0000u);
    EXPECT_EQ(tool->GetAttributes().GetTextColor(), 0xFFFF0000u);
    EXPECT_EQ(CountColor(text, 0xFF000000u), 0) << "no black glyph is left";
    EXPECT_GT(CountColor(text, 0xFFFF0000u), 0);
    rig->colorBox.SetBackColor(0xFF0000FFu);
    EXPECT_EQ(Changed(), (text.right - text.left) * (text.bottom - text.top));
    ASSERT_TRUE(rig->Activate(nullptr));
    EXPECT_EQ(UndoCount(), 1);
    rig->colorBox.SetForeColor(0xFF00FF00u);
    EXPECT_EQ(tool->GetAttributes().GetTextColor(), 0xFFFF0000u) << "an inactive tool does not listen";
}

TEST_F(TextToolTest, WithASelectionOnlyItsInsideChanges)
{
    rig->colorBox.SetBackColorOnly(0xFF804020u);
    ASSERT_TRUE(rig->Activate(tool));
    rig->Click(POINT{10, 10});
    Type(L"MMMM");
    const RECT text = tool->GetTextRect();
    ASSERT_TRUE(rig->editor.CancelPendingEdit());
    const RECT selected{text.left, text.top, (text.left + text.right) / 2, text.bottom};
    ASSERT_TRUE(rig->paper.GetSelection().SelectRect(selected));
    rig->Click(POINT{10, 10});
    Type(L"MMMM");
    RECT changed{};
    EXPECT_EQ(Changed(&changed), (selected.right - selected.left) * (selected.bottom - selected.top));
    EXPECT_TRUE(EqualRect(&changed, &selected));
}

TEST_F(TextToolTest, DraggingMovesTheBlockAndArrowsNudgeIt)
{
    rig->Click(POINT{10, 10});
    Type(L"AB");
    const RECT start = tool->GetTextRect();
    const std::vector<uint32_t> placed = rig->WorkPixels();
    const POINT inside{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
    EXPECT_EQ(tool->GetCursor(nullptr, inside), LoadCursorW(nullptr, IDC_SIZEALL));
    rig->Drag(inside, {POINT{inside.x + 10, inside.y + 3}}, POINT{inside.x + 30, inside.y + 7});
    EXPECT_EQ(tool->windowPoints.size(), 1u) << "a drag opens no new window";
    RECT moved = start;
    OffsetRect(&moved, 30, 7);
    EXPECT_TRUE(EqualRect(&tool->GetTextRect(), &moved));
    RECT changed{};
    Changed(&changed);
    EXPECT_TRUE(TextToolInside(changed, moved)) << "the old place shows the layer again";
    rig->Key(VK_LEFT);
    rig->Key(VK_UP);
    OffsetRect(&moved, -1, -1);
    EXPECT_TRUE(EqualRect(&tool->GetTextRect(), &moved));
    rig->Key(VK_RIGHT, test::kPaintCtrl);
    EXPECT_TRUE(EqualRect(&tool->GetTextRect(), &moved)) << "the block is never resized";
    // Moved back to where it started, the pixels are the same as placed.
    rig->Drag(POINT{inside.x + 29, inside.y + 6}, {}, inside);
    EXPECT_TRUE(EqualRect(&tool->GetTextRect(), &start));
    EXPECT_EQ(rig->WorkPixels(), placed);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TextToolTest, EscapeInEveryStateLeavesTheLayerAsItWas)
{
    EXPECT_EQ(rig->Key(VK_ESCAPE), 0) << "idle: nothing to cancel";
    struct SEscapeCase
    {
        const char* name;
        const wchar_t* text;
        bool dragging;
    };
    const SEscapeCase cases[] = {{"empty block", nullptr, false},
                                 {"typed block", L"Esc", false},
                                 {"block being dragged", L"Esc", true}};
    for (const auto& c : cases) {
        rig->Click(POINT{20, 20});
        if (c.text != nullptr)
            Type(c.text);
        if (c.dragging) {
            rig->Press(POINT{24, 24});
            rig->MoveTo(POINT{40, 30});
        }
        EXPECT_EQ(rig->Key(VK_ESCAPE), 1) << c.name;
        if (c.dragging)
            rig->Release(POINT{40, 30});
        EXPECT_FALSE(tool->IsLifted()) << c.name;
        EXPECT_FALSE(tool->GetAttributes().HasText()) << c.name;
        EXPECT_TRUE(IsRectEmpty(&tool->GetTextRect())) << c.name;
        EXPECT_EQ(rig->WorkPixels(), before) << c.name;
    }
    ASSERT_TRUE(rig->Activate(nullptr));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TextToolTest, LeavingTheToolCommitsTheBlockAsOneStep)
{
    rig->Click(POINT{3, 3});
    Type(L"left");
    const std::vector<uint32_t> after = rig->WorkPixels();
    ASSERT_TRUE(rig->Activate(nullptr));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(rig->LayerPixels(0), after);
    EXPECT_FALSE(tool->IsLifted());
    ASSERT_TRUE(rig->editor.GetUndoMgr().Undo());
    EXPECT_EQ(rig->WorkPixels(), before);
}

TEST_F(TextToolTest, TheDrawModeDecidesHowTheTextMeetsThePixels)
{
    // Erase clears the glyphs' pixels; replace puts the text's own pixels.
    tool->GetTextConfig().SetDrawMode(paint::CPaintTool::kDrawErase);
    rig->Click(POINT{12, 12});
    Type(L"HH");
    const RECT text = tool->GetTextRect();
    int cleared = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            cleared += rig->Work().GetPixelAt(x, y) == 0 && Before(x, y) != 0 ? 1 : 0;
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(CountColor(text, 0xFF000000u), 0);
    ASSERT_TRUE(rig->editor.CancelPendingEdit());
    EXPECT_EQ(rig->WorkPixels(), before);
}

TEST_F(TextToolTest, PaintingTheMaskKeepsTheTextInTheMaskAndRecordsNothing)
{
    tool->GetTextConfig().SetPaintMode(paint::CPaintTool::kPaintMask);
    const std::vector<uint32_t> maskBefore = rig->MaskPixels();
    rig->Click(POINT{10, 10});
    Type(L"MASK");
    EXPECT_EQ(rig->WorkPixels(), before) << "the image is untouched";
    EXPECT_NE(rig->MaskPixels(), maskBefore);
    const std::vector<uint32_t> maskAfter = rig->MaskPixels();
    rig->Click(POINT{150, 70});
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(rig->MaskPixels(), maskAfter);
}

TEST_F(TextToolTest, PasteTextPlacesABlockHoldingTheText)
{
    ASSERT_TRUE(tool->PasteText(POINT{30, 20}, L"pasted"));
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_STREQ(tool->GetAttributes().GetText(), L"pasted");
    EXPECT_EQ(tool->GetTextRect().left, 30);
    const SIZE measured = tool->MeasureText(L"pasted");
    EXPECT_EQ(tool->GetTextRect().right - tool->GetTextRect().left, measured.cx);
    EXPECT_EQ(tool->GetTextRect().bottom - tool->GetTextRect().top, measured.cy);
    EXPECT_EQ(tool->windowPoints.size(), 1u);
    ASSERT_TRUE(tool->PasteText(POINT{5, 30}, L"two\r\nlines"));
    EXPECT_EQ(UndoCount(), 1) << "the block placed before is committed";
    EXPECT_STREQ(tool->GetAttributes().GetText(), L"two\nlines") << "clipboard line ends become line feeds";
    EXPECT_EQ(tool->GetTextRect().bottom - tool->GetTextRect().top, tool->MeasureText(L"two\nlines").cy);
}

TEST_F(TextToolTest, MeasuringAnswersTheSizeTheTextIsRenderedAt)
{
    const SIZE none = tool->MeasureText(L"");
    const SIZE one = tool->MeasureText(L"W");
    const SIZE two = tool->MeasureText(L"WWWW");
    const SIZE lines = tool->MeasureText(L"W\nW");
    EXPECT_GT(two.cx, one.cx);
    EXPECT_EQ(two.cy, one.cy);
    EXPECT_GT(lines.cy, one.cy);
    EXPECT_LE(none.cx, one.cx);
    paint::CSurface image;
    ASSERT_TRUE(image.CreateFromText(L"WWWW", DT_LEFT, 0, 0xFF000000u, tool->GetAttributes().GetFont(), 0));
    EXPECT_EQ(image.GetWidth(), two.cx);
    EXPECT_EQ(image.GetHeight(), two.cy);
}

TEST_F(TextToolTest, WithoutAPaperAClickPlacesNothing)
{
    CPaintToolRig bare;
    auto* lone = bare.AddTool(std::make_unique<CTextToolUnderTest>());
    ASSERT_NE(lone, nullptr);
    ASSERT_TRUE(bare.Activate(lone));
    EXPECT_FALSE(lone->PlaceText(POINT{1, 1}));
    EXPECT_FALSE(lone->IsLifted());
    EXPECT_TRUE(lone->windowPoints.empty());
}

TEST_F(TextToolTest, WithoutKeysTheUiFontAndItsSizeAreTaken)
{
    LOGFONTW uiFont{};
    ASSERT_EQ(GetObjectW(GetDefaultGuiFont(), sizeof(uiFont), &uiFont), static_cast<int>(sizeof(uiFont)));
    EXPECT_STREQ(tool->GetAttributes().GetSystemFont().GetName(), uiFont.lfFaceName);
    EXPECT_EQ(tool->GetAttributes().GetSystemFont().GetFontType(), 0) << "not in the list: type 0";
    const int height = uiFont.lfHeight < 0 ? -uiFont.lfHeight : uiFont.lfHeight;
    EXPECT_EQ(tool->GetAttributes().GetSize(), MulDiv(height, 72, CTextAttributes::GetScreenDpi()));
}

TEST_F(TextToolTest, SavedKeysAreReadAndAMissingFaceLeavesTheUiFont)
{
    const struct
    {
        const wchar_t* face;
        std::wstring expected;
    } cases[] = {{L"fake sans", L"Fake Sans"}, {L"Gone Font", UiFontFace()}, {L"", UiFontFace()}};
    for (const auto& c : cases) {
        rig.reset();
        rig = std::make_unique<CPaintToolRig>();
        ASSERT_TRUE(rig->Make(SIZE{20, 20}));
        auto& section = rig->settings.store.sections[kit::GetSettingsSection()];
        section.strings[L"TextTool.FontName"] = c.face;
        section.ints[L"TextTool.FontSize"] = 33;
        section.ints[L"TextTool.FontStyle"] = 3;
        section.ints[L"TextTool.FontAlign"] = 2;
        ASSERT_TRUE(Bind());
        const CTextAttributes& attributes = tool->GetAttributes();
        EXPECT_EQ(std::wstring(attributes.GetSystemFont().GetName()), c.expected) << c.face;
        EXPECT_EQ(attributes.GetSize(), 33);
        EXPECT_EQ(attributes.GetStyle(), 3);
        EXPECT_EQ(attributes.GetAlignment(), 2);
    }
}

TEST_F(TextToolTest, TheFourKeysAreWrittenWhenABoundToolGoesEvenUnused)
{
    // A tool bound to a manager (as every tool of the editor is) but never
    // activated, deleted as the editor closes.
    auto unused = std::make_unique<CTextToolUnderTest>();
    ASSERT_TRUE(unused->SetToolMgr(&rig->toolMgr));
    CTextAttributes attributes = unused->GetAttributes();
    attributes.SetSize(27);
    attributes.SetStyle(CTextAttributes::kStyleItalic);
    attributes.SetAlignment(CTextAttributes::kAlignCenter);
    unused->ApplyAttributes(attributes);
    unused.reset();
    test::CPaintToolSettings& settings = rig->settings;
    EXPECT_EQ(settings.GetInt(L"TextTool.FontSize"), 27);
    EXPECT_EQ(settings.GetInt(L"TextTool.FontStyle"), CTextAttributes::kStyleItalic);
    EXPECT_EQ(settings.GetInt(L"TextTool.FontAlign"), CTextAttributes::kAlignCenter);
    const auto& strings = settings.store.sections[kit::GetSettingsSection()].strings;
    ASSERT_EQ(strings.count(L"TextTool.FontName"), 1u);
    EXPECT_EQ(strings.at(L"TextTool.FontName"), UiFontFace());
}

TEST(TextToolSettings, AToolNeverBoundWritesNoKeys)
{
    test::CPaintToolSettings settings;
    {
        paint::CTextTool tool;
    }
    EXPECT_FALSE(settings.HasInt(L"TextTool.FontSize")) << "the user's keys stay as they were";
}

} // namespace
