#include "base/core/Platform.h"

#include "plugins/Paint/tools/ToolMgr.h"

#include "plugins/Paint/navigation/DragTool.h"
#include "plugins/Paint/navigation/ZoomTool.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/freehand/CloneStampTool.h"
#include "plugins/Paint/text/TextTool.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tool_mgr_tests {

using paint::CAbstractTool;
using paint::CToolMgr;

// A frame with nothing behind it: the manager only stores and hands it on.
class CEmptyToolMgrFrame : public paint::CPaintToolFrame
{
public:
    HWND GetFrameWindow() const override { return nullptr; }
    paint::CPaintEditor* GetEditor() override { return nullptr; }
    paint::CPaintPaper* GetPaper() override { return nullptr; }
    paint::CViewContext* GetViewContext() override { return nullptr; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return nullptr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override {}
    bool IsFlatStyle() const override { return false; }
};

// Writes its number into a shared list when deleted.
class CDeletionOrderTool : public CAbstractTool
{
public:
    CDeletionOrderTool(int number, std::vector<int>& deleted) : m_number(number), m_deleted(deleted) {}
    ~CDeletionOrderTool() override { m_deleted.push_back(m_number); }

    const wchar_t* GetName() const override { return L"Deletion Order Tool"; }
    const wchar_t* GetDisplayName() const override { return L""; }
    HICON GetIcon() const override { return nullptr; }

private:
    int m_number;
    std::vector<int>& m_deleted;
};

struct ToolMgrRow
{
    const wchar_t* name;
    const wchar_t* displayName;
    int key;
    bool hasShortcutKey;
};

// The editor's tools in tool-box order.
const ToolMgrRow kToolMgrFullSet[] = {
    {L"Rectangle Selection Tool", L"Rectangle Selection Tool(S)", 'S', true},
    {L"Ellipse Selection Tool", L"Ellipse Selection Tool(N)", 'N', true},
    {L"Lasso Tool", L"Lasso Tool(Q)", 'Q', true},
    {L"Magic Wand Tool", L"Magic Wand Tool(X)", 'X', true},
    {L"Move Selection Tool", L"Move Selection Tool(V)", 'V', true},
    {L"Move Tool", L"Move & Resize Tool(M)", 'M', true},
    {L"Color Picker Tool", L"Color Picker(C)", 'C', true},
    {L"Pencil Tool", L"Pencil Tool(P)", 'P', true},
    {L"Brush Tool", L"Brush Tool(B)", 'B', true},
    {L"Eraser Tool", L"Eraser(E)", 'E', true},
    {L"Fill Tool", L"Fill Tool(F)", 'F', true},
    // A letter, but no accelerator: S is the rectangle selection's.
    {L"Clone Stamp Tool", L"Clone Stamp Tool", 'S', false},
    {L"Image Tool", L"Image Tool(I)", 'I', true},
    {L"TextTool", L"Text Tool(T)", 'T', true},
    {L"Line Tool", L"Line Tool(L)", 'L', true},
    {L"Curve Tool", L"Curve Tool(W)", 'W', true},
    {L"Rectangle Tool", L"Rectangle Tool(R)", 'R', true},
    {L"Round Rectangle Tool", L"Round Rectangle Tool(U)", 'U', true},
    {L"Ellipse Tool", L"Ellipse Tool(O)", 'O', true},
    {L"Arc Tool", L"Arc (K)", 'K', true},
    {L"Free Shape Tool", L"Free Shape Tool(H)", 'H', true},
    {L"Regular Polygon Tool", L"Regular Polygon Tool(Y)", 'Y', true},
    {L"Arrow Tool", L"Arrow Tool(A)", 'A', true},
    {L"Gradient Tool", L"Gradient Tool(G)", 'G', true},
    {L"Perspective Tool", L"Perspective (J)", 'J', true},
    {L"Drag Tool", L"Drag Tool(D)", 'D', true},
    {L"Zoom Tool", L"Zoom Tool(Z)", 'Z', true},
};

// The viewers' set: rows 0 to 6, drag and zoom.
const int kToolMgrRestrictedRows[] = {0, 1, 2, 3, 4, 5, 6, 25, 26};

std::vector<std::wstring> ToolMgrNames(const CToolMgr& manager)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < manager.GetCount(); ++i)
        names.push_back(manager.GetAt(i)->GetName());
    return names;
}

class ToolMgrTest : public testing::Test
{
protected:
    CEmptyToolMgrFrame m_frame;
    CToolMgr m_manager;
};

// ---- Creation ----

TEST_F(ToolMgrTest, TheFullSetHoldsEveryToolInToolBoxOrder)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ASSERT_EQ(m_manager.GetCount(), static_cast<int>(std::size(kToolMgrFullSet)));
    EXPECT_EQ(m_manager.GetFrame(), &m_frame);
    for (int i = 0; i < m_manager.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const ToolMgrRow& row = kToolMgrFullSet[i];
        CAbstractTool* tool = m_manager.GetAt(i);
        ASSERT_NE(tool, nullptr);
        EXPECT_STREQ(tool->GetName(), row.name);
        EXPECT_STREQ(tool->GetDisplayName(), row.displayName);
        EXPECT_EQ(tool->GetShortcutKey(), row.key);
        EXPECT_EQ(tool->HasShortcutKey(), row.hasShortcutKey);
        // Bound to the manager, and so to its frame.
        EXPECT_EQ(tool->GetToolMgr(), &m_manager);
        EXPECT_EQ(tool->GetFrame(), &m_frame);
    }
}

TEST_F(ToolMgrTest, EveryRowGetsItsOwnTool)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ASSERT_EQ(m_manager.GetCount(), paint::kToolRowCount);
    EXPECT_NE(dynamic_cast<paint::CDragTool*>(m_manager.GetAt(paint::kToolDrag)), nullptr);
    EXPECT_NE(dynamic_cast<paint::CZoomTool*>(m_manager.GetAt(paint::kToolZoom)), nullptr);
    EXPECT_NE(dynamic_cast<paint::CBrushTool*>(m_manager.GetAt(paint::kToolBrush)), nullptr);
    EXPECT_NE(dynamic_cast<paint::CCloneStampTool*>(m_manager.GetAt(paint::kToolCloneStamp)), nullptr);
    EXPECT_NE(dynamic_cast<paint::CTextTool*>(m_manager.GetAt(paint::kToolText)), nullptr);
    for (int row = 0; row < paint::kToolRowCount; ++row)
        EXPECT_EQ(m_manager.GetAt(row)->GetToolRow(), row) << row;
}

TEST_F(ToolMgrTest, TheRestrictedSetKeepsTheViewersToolsInOrder)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, true));
    std::vector<std::wstring> expected;
    for (int row : kToolMgrRestrictedRows)
        expected.push_back(kToolMgrFullSet[row].name);
    EXPECT_EQ(ToolMgrNames(m_manager), expected);
    EXPECT_EQ(m_manager.IndexOfName(L"Drag Tool"), 7);
    EXPECT_EQ(m_manager.IndexOfName(L"Zoom Tool"), 8);
    EXPECT_EQ(m_manager.IndexOfName(L"Brush Tool"), -1);
}

TEST_F(ToolMgrTest, CreatingAgainReplacesTheToolsInsteadOfAppending)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, true));
    EXPECT_EQ(m_manager.GetCount(), static_cast<int>(std::size(kToolMgrRestrictedRows)));
}

// ---- Positions ----

TEST_F(ToolMgrTest, GetAtAnswersNoneOutsideTheList)
{
    for (bool restricted : {false, true}) {
        SCOPED_TRACE(restricted);
        ASSERT_TRUE(m_manager.CreateTools(&m_frame, restricted));
        EXPECT_EQ(m_manager.GetAt(-1), nullptr);
        EXPECT_EQ(m_manager.GetAt(m_manager.GetCount()), nullptr);
        EXPECT_NE(m_manager.GetAt(m_manager.GetCount() - 1), nullptr);
        EXPECT_NE(m_manager.GetAt(0), nullptr);
    }
    CToolMgr empty;
    EXPECT_EQ(empty.GetAt(0), nullptr);
    EXPECT_EQ(empty.GetFrame(), nullptr);
}

TEST_F(ToolMgrTest, AddRefusesNullAndBindsWhatItAppends)
{
    EXPECT_FALSE(m_manager.Add(nullptr));
    EXPECT_EQ(m_manager.GetCount(), 0);
    auto tool = std::make_unique<test::CRowTool>(paint::kToolPencil);
    CAbstractTool* added = tool.get();
    ASSERT_TRUE(m_manager.Add(std::move(tool)));
    EXPECT_EQ(m_manager.GetCount(), 1);
    EXPECT_EQ(m_manager.GetAt(0), added);
    EXPECT_EQ(added->GetToolMgr(), &m_manager);
}

TEST_F(ToolMgrTest, ToolsAreDeletedFromTheLastToTheFirst)
{
    std::vector<int> deleted;
    {
        CToolMgr manager;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(manager.Add(std::make_unique<CDeletionOrderTool>(i, deleted)));
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 0}));
}

// ---- Lookups by name ----

struct ToolMgrLookupCase
{
    const char* what;
    const wchar_t* name;
    int index;
};

const ToolMgrLookupCase kToolMgrLookupCases[] = {
    {"first tool", L"Rectangle Selection Tool", 0},
    // The clone stamp has a name of its own, so the brush is found.
    {"brush", L"Brush Tool", 8},
    {"clone stamp", L"Clone Stamp Tool", 11},
    {"text tool's name has no space", L"TextTool", 13},
    {"last tool", L"Zoom Tool", 26},
    {"case matters", L"brush tool", -1},
    {"display names are not names", L"Brush Tool(B)", -1},
    {"trailing space", L"Brush Tool ", -1},
    {"empty", L"", -1},
    {"null", nullptr, -1},
};

TEST_F(ToolMgrTest, LookupsByNameAreExactAndCaseSensitive)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    for (const ToolMgrLookupCase& c : kToolMgrLookupCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_manager.IndexOfName(c.name), c.index);
        EXPECT_EQ(m_manager.FindByName(c.name), m_manager.GetAt(c.index));
    }
}

TEST_F(ToolMgrTest, LookupsFindTheLastToolOfAName)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ASSERT_TRUE(m_manager.Add(std::make_unique<test::CRowTool>(paint::kToolBrush)));
    EXPECT_EQ(m_manager.IndexOfName(L"Brush Tool"), 27);
    EXPECT_EQ(m_manager.FindByName(L"Brush Tool"), m_manager.GetAt(27));
}

// ---- Accelerators ----

TEST_F(ToolMgrTest, AcceleratorsOfTheFullSetSkipTheCloneStamp)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ACCEL entries[40]{};
    const int written = m_manager.BuildAccelerators(entries, static_cast<int>(std::size(entries)));
    ASSERT_EQ(written, 26);
    EXPECT_EQ(m_manager.GetShortcutCount(), 26);
    int entry = 0;
    for (int i = 0; i < static_cast<int>(std::size(kToolMgrFullSet)); ++i) {
        SCOPED_TRACE(i);
        if (!kToolMgrFullSet[i].hasShortcutKey)
            continue;
        EXPECT_EQ(entries[entry].fVirt, FVIRTKEY | FNOINVERT);
        EXPECT_EQ(entries[entry].key, kToolMgrFullSet[i].key);
        EXPECT_EQ(entries[entry].cmd, 41001 + i);
        ++entry;
    }
    // S selects the rectangle selection only.
    int sEntries = 0;
    for (int i = 0; i < written; ++i)
        sEntries += entries[i].key == 'S' ? 1 : 0;
    EXPECT_EQ(sEntries, 1);
}

TEST_F(ToolMgrTest, AcceleratorsOfTheRestrictedSetFollowItsOwnIndexes)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, true));
    ACCEL entries[16]{};
    ASSERT_EQ(m_manager.BuildAccelerators(entries, static_cast<int>(std::size(entries)),
                                          CToolMgr::kFirstToolCommand),
              9);
    EXPECT_EQ(entries[7].key, 'D');
    EXPECT_EQ(entries[7].cmd, 41008);
    EXPECT_EQ(entries[8].key, 'Z');
    EXPECT_EQ(entries[8].cmd, 41009);
    EXPECT_EQ(entries[0].key, 'S');
    EXPECT_EQ(entries[0].cmd, 41001);
}

TEST_F(ToolMgrTest, AcceleratorsNeverWritePastTheCapacity)
{
    ASSERT_TRUE(m_manager.CreateTools(&m_frame, false));
    ACCEL entries[4]{};
    // The guard entry after the capacity stays as it was.
    entries[3].cmd = 0x1234;
    EXPECT_EQ(m_manager.BuildAccelerators(entries, 3, 100), 3);
    EXPECT_EQ(entries[2].cmd, 102);
    EXPECT_EQ(entries[3].cmd, 0x1234);
    EXPECT_EQ(m_manager.BuildAccelerators(entries, 0), 0);
    EXPECT_EQ(m_manager.BuildAccelerators(nullptr, 10), 0);
}

// ---- The identity table ----

TEST(ToolInfoTest, RowsOutsideTheTableHaveNoIdentity)
{
    EXPECT_EQ(paint::GetToolInfo(-1), nullptr);
    EXPECT_EQ(paint::GetToolInfo(paint::kToolRowCount), nullptr);
    EXPECT_STREQ(paint::GetToolDisplayName(paint::kToolRowCount), L"");
    test::CRowTool outside(paint::kToolRowCount);
    EXPECT_STREQ(outside.GetName(), L"");
    EXPECT_FALSE(outside.HasShortcutKey());
    EXPECT_EQ(outside.GetShortcutKey(), -1);
    EXPECT_EQ(outside.GetIcon(), nullptr);
}

TEST(ToolInfoTest, EveryNameIsUniqueSoEveryLookupFindsItsOwnRow)
{
    CToolMgr manager;
    CEmptyToolMgrFrame frame;
    ASSERT_TRUE(manager.CreateTools(&frame, false));
    for (int row = 0; row < paint::kToolRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(manager.IndexOfName(paint::GetToolInfo(row)->name), row);
    }
}

} // namespace tool_mgr_tests
