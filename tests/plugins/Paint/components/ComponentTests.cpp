#include "base/core/Platform.h"

#include "plugins/Paint/components/Component.h"
#include "plugins/Paint/components/Container.h"
#include "plugins/Paint/components/RootContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace component_tree_tests {

using paint::CComponent;
using paint::CContainer;
using paint::CRootContainer;

std::wstring PointText(POINT point)
{
    return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
}

// A leaf that writes every call into a shared log as "<name> <call> <args>",
// so a test sees who got an event, in which space, and in which order.
class CRecordingComponent : public CComponent
{
public:
    CRecordingComponent(std::vector<std::wstring>& log, std::wstring name, const RECT& bounds)
        : CComponent(bounds), m_log(log), m_name(std::move(name))
    {}
    ~CRecordingComponent() override
    {
        if (destroyed)
            *destroyed = true;
    }

    bool autoDelete = false;
    int answer = 7;
    HCURSOR cursor = nullptr;
    bool* destroyed = nullptr;
    // What GetParent answered inside OnDetach.
    CComponent* parentAtDetach = nullptr;

    void Paint(HDC) override { Log(L"Paint"); }
    void OnAttach(CComponent* parent) override
    {
        Log(L"Attach");
        attachedTo = parent;
    }
    void OnDetach() override
    {
        Log(L"Detach");
        parentAtDetach = GetParent();
    }
    bool IsAutoDelete() const override { return autoDelete; }
    int OnLButtonDown(POINT point) override { return Input(L"LButtonDown", point); }
    int OnLButtonUp(POINT point) override { return Input(L"LButtonUp", point); }
    int OnLButtonDblClk(POINT point) override { return Input(L"LButtonDblClk", point); }
    int OnRButtonDown(POINT point) override { return Input(L"RButtonDown", point); }
    int OnRButtonUp(POINT point) override { return Input(L"RButtonUp", point); }
    int OnMouseMove(POINT point) override { return Input(L"MouseMove", point); }
    int OnKeyDown(UINT key, UINT) override
    {
        Log(L"KeyDown " + std::to_wstring(key));
        return answer;
    }
    HCURSOR GetCursor(POINT point) override
    {
        Log(L"GetCursor " + PointText(point));
        return cursor;
    }
    void OnBoundsChanged() override { Log(L"BoundsChanged"); }

    CComponent* attachedTo = nullptr;

private:
    int Input(const wchar_t* what, POINT point)
    {
        Log(std::wstring(what) + L" " + PointText(point));
        return answer;
    }
    void Log(const std::wstring& line) { m_log.push_back(m_name + L" " + line); }

    std::vector<std::wstring>& m_log;
    std::wstring m_name;
};

// The paint view's shape: a root over the scrolled area, a board inside it
// with a margin, and the paper inside the board, beside a second leaf.
//   root  (0, 0)-(1000, 800)
//   board (10, 20)-(510, 420) in the root
//   paper (30, 40)-(230, 190) in the board: (40, 60) in root coordinates
//   other (300, 40)-(400, 140) in the board
class ComponentTreeTest : public testing::Test
{
protected:
    ComponentTreeTest()
        : root(RECT{0, 0, 1000, 800}), board(RECT{10, 20, 510, 420}),
          paper(log, L"paper", RECT{30, 40, 230, 190}), other(log, L"other", RECT{300, 40, 400, 140})
    {}

    void SetUp() override
    {
        CComponent::CaptureComponent(nullptr);
        ASSERT_TRUE(root.AddChild(&board));
        ASSERT_TRUE(board.AddChild(&paper));
        ASSERT_TRUE(board.AddChild(&other));
        log.clear();
    }
    // The capture is one pointer for the whole program: leave none behind
    // for the next test.
    void TearDown() override { CComponent::CaptureComponent(nullptr); }

    std::vector<std::wstring> log;
    CRootContainer root;
    CContainer board;
    CRecordingComponent paper;
    CRecordingComponent other;
};

TEST(ComponentBoundsTest, SetBoundsNotifiesOnlyARealChange)
{
    std::vector<std::wstring> log;
    CRecordingComponent component(log, L"c", RECT{5, 6, 25, 16});

    component.SetBounds(RECT{5, 6, 25, 16});
    EXPECT_TRUE(log.empty());

    component.SetBounds(RECT{1, 2, 31, 12});
    EXPECT_EQ(log, std::vector<std::wstring>{L"c BoundsChanged"});
    const RECT client = component.GetClientRect();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 30);
    EXPECT_EQ(client.bottom, 10);
    EXPECT_EQ(component.GetSize().cx, 30);
    EXPECT_EQ(component.GetSize().cy, 10);
}

struct HitCase
{
    POINT point;
    bool inside;
};

TEST(ComponentBoundsTest, HitTestTakesLeftAndTopEdgesButNotRightAndBottom)
{
    std::vector<std::wstring> log;
    const CRecordingComponent component(log, L"c", RECT{10, 20, 30, 40});
    const HitCase cases[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{30, 20}, false}, {{10, 40}, false},
        {{9, 25}, false}, {{15, 19}, false}, {{20, 30}, true},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(component.HitTest(c.point), c.inside) << PointText(c.point);
}

struct ConversionCase
{
    const char* name;
    POINT (CComponent::*convert)(POINT) const;
    POINT in;
    POINT out;
};

TEST_F(ComponentTreeTest, PointConversionsAddOrSubtractTheRightOrigins)
{
    // The paper's origin is (30, 40), its ancestors' (board and root) sum
    // to (10, 20).
    const ConversionCase cases[] = {
        {"ParentToComponent", &CComponent::ParentToComponent, {35, 47}, {5, 7}},
        {"ComponentToParent", &CComponent::ComponentToParent, {5, 7}, {35, 47}},
        {"ComponentToRoot", &CComponent::ComponentToRoot, {5, 7}, {45, 67}},
        {"RootToComponent", &CComponent::RootToComponent, {45, 67}, {5, 7}},
        {"ParentToRoot", &CComponent::ParentToRoot, {5, 7}, {15, 27}},
        {"RootToParent", &CComponent::RootToParent, {15, 27}, {5, 7}},
        {"RootToComponent far outside", &CComponent::RootToComponent, {-960, 5067}, {-1000, 5007}},
    };
    for (const ConversionCase& c : cases) {
        const POINT out = (paper.*c.convert)(c.in);
        EXPECT_EQ(out.x, c.out.x) << c.name;
        EXPECT_EQ(out.y, c.out.y) << c.name;
    }
}

TEST_F(ComponentTreeTest, RectangleConversionsRoundTripThroughTheTree)
{
    const RECT local = {1, 2, 11, 22};
    const RECT inRoot = paper.ComponentToRoot(local);
    EXPECT_EQ(inRoot.left, 41);
    EXPECT_EQ(inRoot.top, 62);
    EXPECT_EQ(inRoot.right, 51);
    EXPECT_EQ(inRoot.bottom, 82);
    const RECT back = paper.RootToComponent(inRoot);
    EXPECT_TRUE(EqualRect(&back, &local));

    const RECT inParent = paper.ComponentToParent(local);
    const RECT parentBack = paper.ParentToComponent(inParent);
    EXPECT_TRUE(EqualRect(&parentBack, &local));
    const RECT parentInRoot = paper.ParentToRoot(inParent);
    EXPECT_TRUE(EqualRect(&parentInRoot, &inRoot));
    const RECT rootToParent = paper.RootToParent(inRoot);
    EXPECT_TRUE(EqualRect(&rootToParent, &inParent));

    const RECT rootBounds = paper.GetRootBounds();
    const RECT expected = {40, 60, 240, 210};
    EXPECT_TRUE(EqualRect(&rootBounds, &expected));
}

TEST_F(ComponentTreeTest, OverlappingChildrenFirstInListTakesTheClickLaterPaintsOnTop)
{
    // A third leaf overlapping the paper's right part, added after it.
    CRecordingComponent cover(log, L"cover", RECT{100, 40, 260, 190});
    ASSERT_TRUE(board.AddChild(&cover));
    log.clear();

    EXPECT_EQ(root.OnLButtonDown(POINT{10 + 150, 20 + 100}), 7);
    root.Paint(nullptr);
    const std::vector<std::wstring> expected = {L"paper LButtonDown 150,100", L"paper Paint", L"other Paint",
                                                L"cover Paint"};
    EXPECT_EQ(log, expected);

    // Past the paper's right edge only the cover is there.
    log.clear();
    EXPECT_EQ(board.FindChildAt(POINT{10 + 240, 20 + 100}), &cover);
}

TEST_F(ComponentTreeTest, AClickOutsideEveryChildReachesNobody)
{
    const POINT misses[] = {
        {10 + 250, 20 + 300}, // inside the board, between its children
        {900, 700},           // inside the root, outside the board
        {-5, 3},              // outside the root
    };
    for (const POINT& point : misses) {
        EXPECT_EQ(root.OnLButtonDown(point), -1) << PointText(point);
        EXPECT_EQ(root.OnMouseMove(point), -1) << PointText(point);
        EXPECT_EQ(root.GetCursor(point), nullptr) << PointText(point);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(root.FindChildAt(POINT{-5, 3}), nullptr);
}

struct RouteCase
{
    const wchar_t* call;
    int (CComponent::*handler)(POINT);
};

TEST_F(ComponentTreeTest, EveryMouseOperationReachesTheChildUnderThePointInItsParentSpace)
{
    const RouteCase cases[] = {
        {L"LButtonDown", &CComponent::OnLButtonDown},     {L"LButtonUp", &CComponent::OnLButtonUp},
        {L"LButtonDblClk", &CComponent::OnLButtonDblClk}, {L"RButtonDown", &CComponent::OnRButtonDown},
        {L"RButtonUp", &CComponent::OnRButtonUp},         {L"MouseMove", &CComponent::OnMouseMove},
    };
    other.answer = 3;
    for (const RouteCase& c : cases) {
        log.clear();
        // Root (10 + 320, 20 + 50) lies in the other leaf at board (320, 50).
        EXPECT_EQ((root.*c.handler)(POINT{330, 70}), 3);
        EXPECT_EQ(log, std::vector<std::wstring>{std::wstring(L"other ") + c.call + L" 320,50"});
    }

    log.clear();
    other.cursor = LoadCursorW(nullptr, IDC_CROSS);
    EXPECT_EQ(root.GetCursor(POINT{330, 70}), other.cursor);
    EXPECT_EQ(log, std::vector<std::wstring>{L"other GetCursor 320,50"});
}

TEST_F(ComponentTreeTest, KeysAreNotRoutedByContainers)
{
    EXPECT_EQ(root.OnKeyDown('A', 0), 0);
    EXPECT_EQ(board.OnKeyDown('A', 0), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComponentTreeTest, TheCapturedComponentGetsEventsWhereverThePointerIs)
{
    CComponent::CaptureComponent(&paper);

    // Far outside the view, and over the other leaf: both go to the paper,
    // in its parent's (the board's) space.
    EXPECT_EQ(root.OnMouseMove(POINT{-5000, 9000}), 7);
    EXPECT_EQ(root.OnMouseMove(POINT{330, 70}), 7);
    EXPECT_EQ(root.OnLButtonUp(POINT{2000, -300}), 7);
    EXPECT_EQ(root.OnRButtonDown(POINT{0, 0}), 7);
    EXPECT_EQ(root.OnRButtonUp(POINT{1, 1}), 7);
    EXPECT_EQ(root.OnLButtonDown(POINT{2, 2}), 7);
    const std::vector<std::wstring> expected = {
        L"paper MouseMove -5010,8980", L"paper MouseMove 320,50", L"paper LButtonUp 1990,-320",
        L"paper RButtonDown -10,-20",  L"paper RButtonUp -9,-19", L"paper LButtonDown -8,-18",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ComponentTreeTest, DoubleClicksAndTheCursorFollowThePointerDespiteTheCapture)
{
    CComponent::CaptureComponent(&paper);

    EXPECT_EQ(root.OnLButtonDblClk(POINT{330, 70}), 7);
    root.GetCursor(POINT{330, 70});
    EXPECT_EQ(root.OnLButtonDblClk(POINT{-5000, 9000}), -1);
    const std::vector<std::wstring> expected = {L"other LButtonDblClk 320,50", L"other GetCursor 320,50"};
    EXPECT_EQ(log, expected);
}

TEST_F(ComponentTreeTest, OnlyOneComponentHoldsTheCaptureAndOnlyItCanReleaseIt)
{
    CComponent::CaptureComponent(&paper);
    CComponent::CaptureComponent(&other);
    EXPECT_EQ(CComponent::GetCapturedComponent(), &other);

    EXPECT_FALSE(CComponent::ReleaseComponent(&paper));
    EXPECT_FALSE(CComponent::ReleaseComponent(nullptr));
    EXPECT_EQ(CComponent::GetCapturedComponent(), &other);
    root.OnMouseMove(POINT{-100, -100});
    EXPECT_EQ(log, std::vector<std::wstring>{L"other MouseMove -110,-120"});

    EXPECT_TRUE(CComponent::ReleaseComponent(&other));
    EXPECT_EQ(CComponent::GetCapturedComponent(), nullptr);
    EXPECT_FALSE(CComponent::ReleaseComponent(&other));
    EXPECT_EQ(root.OnMouseMove(POINT{-100, -100}), -1);
}

TEST_F(ComponentTreeTest, ACapturedComponentThatIsDestroyedLeavesNoCaptureBehind)
{
    {
        CRecordingComponent dragged(log, L"dragged", RECT{0, 0, 10, 10});
        ASSERT_TRUE(board.AddChild(&dragged));
        CComponent::CaptureComponent(&dragged);
    }
    EXPECT_EQ(CComponent::GetCapturedComponent(), nullptr);
    // The event follows the pointer again instead of reaching the dead one.
    log.clear();
    EXPECT_EQ(root.OnMouseMove(POINT{45, 65}), 7);
    EXPECT_EQ(log, std::vector<std::wstring>{L"paper MouseMove 35,45"});
}

TEST_F(ComponentTreeTest, TheRootHoldingTheCaptureRoutesByThePointer)
{
    CComponent::CaptureComponent(&root);
    EXPECT_EQ(root.OnLButtonDown(POINT{45, 65}), 7);
    EXPECT_EQ(root.OnMouseMove(POINT{-5, -5}), -1);
    EXPECT_EQ(log, std::vector<std::wstring>{L"paper LButtonDown 35,45"});
}

TEST(ComponentContainerTest, AddAndInsertKeepTheOrderAndAttach)
{
    std::vector<std::wstring> log;
    CContainer container(RECT{0, 0, 100, 100});
    CRecordingComponent a(log, L"a", RECT{0, 0, 10, 10});
    CRecordingComponent b(log, L"b", RECT{0, 0, 10, 10});
    CRecordingComponent c(log, L"c", RECT{0, 0, 10, 10});

    EXPECT_FALSE(container.AddChild(nullptr));
    EXPECT_FALSE(container.AddChild(&container));
    EXPECT_TRUE(container.AddChild(&a));
    EXPECT_TRUE(container.InsertChild(0, &b));
    EXPECT_FALSE(container.InsertChild(-1, &c));
    EXPECT_FALSE(container.InsertChild(3, &c));
    EXPECT_FALSE(container.InsertChild(0, nullptr));
    EXPECT_TRUE(container.InsertChild(2, &c));

    ASSERT_EQ(container.GetChildCount(), 3);
    EXPECT_EQ(container.GetChild(0), &b);
    EXPECT_EQ(container.GetChild(1), &a);
    EXPECT_EQ(container.GetChild(2), &c);
    EXPECT_EQ(container.GetChild(3), nullptr);
    EXPECT_EQ(container.GetChild(-1), nullptr);
    EXPECT_EQ(a.GetParent(), &container);
    EXPECT_EQ(a.attachedTo, &container);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"a Attach", L"b Attach", L"c Attach"}));

    // A component belongs to one container: a second list would delete an
    // auto-delete child twice.
    CContainer second;
    EXPECT_FALSE(second.AddChild(&a));
    EXPECT_FALSE(container.AddChild(&a));
    EXPECT_EQ(second.GetChildCount(), 0);
    EXPECT_EQ(container.GetChildCount(), 3);
}

TEST(ComponentContainerTest, RemovalDeletesOnlyAutoDeleteChildren)
{
    std::vector<std::wstring> log;
    bool keptDestroyed = false;
    bool ownedDestroyed = false;
    CRecordingComponent kept(log, L"kept", RECT{0, 0, 10, 10});
    kept.destroyed = &keptDestroyed;
    auto* owned = new CRecordingComponent(log, L"owned", RECT{0, 0, 10, 10});
    owned->autoDelete = true;
    owned->destroyed = &ownedDestroyed;

    CContainer container(RECT{0, 0, 100, 100});
    ASSERT_TRUE(container.AddChild(&kept));
    ASSERT_TRUE(container.AddChild(owned));

    EXPECT_FALSE(container.RemoveChild(2));
    EXPECT_FALSE(container.RemoveChild(-1));

    EXPECT_TRUE(container.RemoveChild(1));
    EXPECT_TRUE(ownedDestroyed);
    EXPECT_TRUE(container.RemoveChild(0));
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(container.GetChildCount(), 0);
    // OnDetach still saw its parent; afterwards the removed child no longer
    // points at the container, which may go first.
    EXPECT_EQ(kept.parentAtDetach, &container);
    EXPECT_EQ(kept.GetParent(), nullptr);
    EXPECT_EQ(log,
              (std::vector<std::wstring>{L"kept Attach", L"owned Attach", L"owned Detach", L"kept Detach"}));

    // Removed, it can join another container.
    CContainer next;
    EXPECT_TRUE(next.AddChild(&kept));
    next.RemoveAllChildren();
}

TEST(ComponentContainerTest, RemoveAllChildrenGoesFromLastToFirstAndTheDestructorDoesIt)
{
    std::vector<std::wstring> log;
    bool ownedDestroyed = false;
    CRecordingComponent first(log, L"first", RECT{0, 0, 10, 10});
    CRecordingComponent second(log, L"second", RECT{0, 0, 10, 10});
    {
        CContainer container(RECT{0, 0, 100, 100});
        ASSERT_TRUE(container.AddChild(&first));
        ASSERT_TRUE(container.AddChild(&second));
        auto* owned = new CRecordingComponent(log, L"owned", RECT{0, 0, 10, 10});
        owned->autoDelete = true;
        owned->destroyed = &ownedDestroyed;
        ASSERT_TRUE(container.AddChild(owned));
        log.clear();

        container.RemoveAllChildren();
        EXPECT_EQ(log, (std::vector<std::wstring>{L"owned Detach", L"second Detach", L"first Detach"}));
        EXPECT_TRUE(ownedDestroyed);
        EXPECT_EQ(first.GetParent(), nullptr);
        EXPECT_EQ(second.GetParent(), nullptr);

        ASSERT_TRUE(container.AddChild(&first));
        log.clear();
    }
    // The container's destructor detached the child it did not own.
    EXPECT_EQ(log, std::vector<std::wstring>{L"first Detach"});
    EXPECT_EQ(first.GetParent(), nullptr);
}

// A container holding its child as a member, as a board holds its paper:
// the member is destroyed before the container's own destructor runs.
class CEmbeddingContainer : public CContainer
{
public:
    explicit CEmbeddingContainer(std::vector<std::wstring>& log)
        : CContainer(RECT{0, 0, 100, 100}), member(log, L"member", RECT{0, 0, 50, 50})
    {
        AddChild(&member);
    }
    CRecordingComponent member;
};

TEST(ComponentContainerTest, AChildDestroyedInsideItsContainerLeavesTheList)
{
    std::vector<std::wstring> log;
    CContainer container(RECT{0, 0, 100, 100});
    {
        CRecordingComponent shortLived(log, L"short", RECT{0, 0, 10, 10});
        ASSERT_TRUE(container.AddChild(&shortLived));
    }
    EXPECT_EQ(container.GetChildCount(), 0);
    EXPECT_EQ(container.OnLButtonDown(POINT{5, 5}), -1);

    // The embedded member goes first; the container's destructor then finds
    // an empty list instead of calling into the dead member.
    bool memberDestroyed = false;
    {
        CEmbeddingContainer embedding(log);
        embedding.member.destroyed = &memberDestroyed;
        EXPECT_EQ(embedding.GetChildCount(), 1);
        log.clear();
    }
    EXPECT_TRUE(memberDestroyed);
    EXPECT_TRUE(log.empty());
}

} // namespace component_tree_tests
