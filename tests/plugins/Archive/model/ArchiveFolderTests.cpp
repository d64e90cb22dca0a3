#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolder.h"
#include "plugins/Archive/model/ArchiveFolderObserver.h"
#include "plugins/Archive/model/FolderArchive.h"
#include "plugins/Archive/model/FolderDirectory.h"
#include "plugins/Archive/model/FolderVirtual.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace archive_folder_tests {

using archive::CArchiveFolder;
using archive::CArchiveFolderObserver;
using archive::CFolderArchive;
using archive::CFolderDirectory;
using archive::CFolderVirtual;

std::unique_ptr<CArchiveFolder> MakeArchive(const wchar_t* path)
{
    return std::make_unique<CFolderArchive>(path);
}

std::unique_ptr<CArchiveFolder> MakeDirectory(const wchar_t* name)
{
    return std::make_unique<CFolderDirectory>(name);
}

// Attaches a folder below parent and answers it.
CArchiveFolder* Attach(CArchiveFolder& parent, std::unique_ptr<CArchiveFolder> child)
{
    CArchiveFolder* node = child.get();
    EXPECT_EQ(parent.AttachChild(std::move(child)), 1);
    return node;
}

// Writes each call as one line: "<tag> <call> [argument]".
class CRecordingFolderObserver final : public CArchiveFolderObserver
{
public:
    explicit CRecordingFolderObserver(std::vector<std::wstring>* log, const wchar_t* tag)
        : m_log(log), m_tag(tag)
    {}

    void OnFolderAdded(void* data, int flags, CArchiveFolder* child) override
    {
        Write(data, flags, L"added " + std::wstring(child->GetIdentity().GetText()));
    }
    void OnFolderRemoved(void* data, int flags) override { Write(data, flags, L"removed"); }
    void OnFolderChanged(void* data, int flags) override { Write(data, flags, L"changed"); }
    void OnLoadResult(void* data, int flags, int status) override
    {
        Write(data, flags, L"load " + std::to_wstring(status));
    }
    void OnFolderClearing(void* data, int flags) override { Write(data, flags, L"clearing"); }

    void* lastData = nullptr;
    int lastFlags = 0;

private:
    void Write(void* data, int flags, const std::wstring& call)
    {
        lastData = data;
        lastFlags = flags;
        m_log->push_back(m_tag + L" " + call);
    }

    std::vector<std::wstring>* m_log;
    std::wstring m_tag;
};

// A folder node that counts the nodes of its kind alive, to prove that a
// tree frees every node it owns.
class CCountedArchiveFolder final : public CArchiveFolder
{
public:
    explicit CCountedArchiveFolder(const wchar_t* name)
        : CArchiveFolder(archive::kArchiveFolderDirectory, name)
    {
        ++s_alive;
    }
    ~CCountedArchiveFolder() override { --s_alive; }

    static int s_alive;
};

int CCountedArchiveFolder::s_alive = 0;

std::unique_ptr<CArchiveFolder> MakeCounted(const wchar_t* name)
{
    return std::make_unique<CCountedArchiveFolder>(name);
}

// A root with three archives, the model's usual first level.
class ArchiveFolderRootTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* path : {L"C:\\a.zip", L"C:\\b.rar", L"C:\\c.cbz"})
            Attach(m_root, MakeArchive(path));
    }

    CFolderVirtual m_root{L"Archive"};
    std::vector<std::wstring> m_log;
};

TEST_F(ArchiveFolderRootTest, RemovingTheFirstChildMovesTheIndexOfTheOthersDown)
{
    ASSERT_EQ(m_root.RemoveChildAt(0), 1);

    struct SCase
    {
        const wchar_t* name;
        int position;
    };
    const SCase cases[] = {{L"C:\\b.rar", 0}, {L"C:\\c.cbz", 1}, {L"C:\\a.zip", -1}};
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(entry.name));
        EXPECT_EQ(m_root.FindChild(entry.name), entry.position);
        if (entry.position >= 0)
            EXPECT_EQ(m_root.GetChild(entry.name), m_root.GetChildAt(entry.position));
        else
            EXPECT_EQ(m_root.GetChild(entry.name), nullptr);
    }
    EXPECT_EQ(m_root.GetNameIndex()->GetCount(), 2u);
}

TEST_F(ArchiveFolderRootTest, LookupsCompareNamesExactly)
{
    struct SCase
    {
        const wchar_t* name;
        int position;
    };
    const SCase cases[] = {
        {L"C:\\a.zip", 0},   {L"C:\\b.rar", 1},
        {L"C:\\c.cbz", 2},   {L"c:\\a.zip", -1}, // letter case of the drive
        {L"C:\\A.ZIP", -1},                      // letter case of the name
        {L"C:/a.zip", -1},                       // separators are not folded
        {L"C:\\a.zip ", -1},                     // longer
        {L"C:\\a.zi", -1},                       // shorter
        {L"", -1},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(entry.name));
        EXPECT_EQ(m_root.FindChild(entry.name), entry.position);
    }
}

TEST(ArchiveFolderTest, FolderLookupsWalkTheChildrenCaseSensitively)
{
    CFolderArchive archive(L"C:\\x.zip");
    Attach(archive, MakeDirectory(L"p"));
    Attach(archive, MakeDirectory(L"P"));
    Attach(archive, MakeDirectory(L"p"));
    EXPECT_EQ(archive.GetNameIndex(), nullptr);

    // Without an index the first of two equal names is found.
    EXPECT_EQ(archive.FindChild(L"p"), 0);
    EXPECT_EQ(archive.FindChild(L"P"), 1);
    EXPECT_EQ(archive.FindChild(L"q"), -1);
}

TEST_F(ArchiveFolderRootTest, AChildIsFoundAgainAfterMoreChildrenAttach)
{
    CArchiveFolder* first = m_root.GetChildAt(0);
    for (const wchar_t* path : {L"D:\\d.zip", L"D:\\e.zip", L"D:\\f.cbr"})
        Attach(m_root, MakeArchive(path));
    // Another archive under the same name: the index follows the last one.
    CArchiveFolder* twin = Attach(m_root, MakeArchive(L"C:\\a.zip"));

    EXPECT_EQ(m_root.GetChild(L"C:\\b.rar"), m_root.GetChildAt(1));
    EXPECT_EQ(m_root.GetChild(L"D:\\f.cbr"), m_root.GetChildAt(5));
    EXPECT_EQ(m_root.GetChild(L"C:\\a.zip"), twin);
    EXPECT_EQ(m_root.IndexOfChild(first), 0);
    EXPECT_EQ(m_root.IndexOfChild(twin), 6);

    // Removing the twin the index named leaves the other one findable.
    ASSERT_EQ(m_root.RemoveChild(twin), 1);
    EXPECT_EQ(m_root.GetChild(L"C:\\a.zip"), first);
}

TEST_F(ArchiveFolderRootTest, RemovingAnEarlierTwinKeepsTheLaterOneFindable)
{
    CArchiveFolder* twin = Attach(m_root, MakeArchive(L"C:\\a.zip"));
    ASSERT_EQ(m_root.RemoveChildAt(0), 1);
    EXPECT_EQ(m_root.FindChild(L"C:\\a.zip"), 2);
    EXPECT_EQ(m_root.GetChild(L"C:\\a.zip"), twin);
    EXPECT_EQ(m_root.FindChild(L"C:\\c.cbz"), 1);
}

TEST(ArchiveFolderTest, AttachSetsTheParentAndRefusesNull)
{
    CFolderVirtual root(L"Archive");
    CArchiveFolder* archive = Attach(root, MakeArchive(L"C:\\x.zip"));
    CArchiveFolder* folder = Attach(*archive, MakeDirectory(L"a"));

    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(archive->GetParent(), &root);
    EXPECT_EQ(folder->GetParent(), archive);
    EXPECT_EQ(root.AttachChild(nullptr), 0);
    EXPECT_EQ(root.AddChild(nullptr), 0);
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.IndexOfChild(nullptr), -1);
    EXPECT_EQ(root.IndexOfChild(folder), -1); // a grandchild is not a child
}

TEST(ArchiveFolderTest, KindsNamesAndLocations)
{
    CFolderVirtual root(L"Archive");
    CArchiveFolder* archive = Attach(root, MakeArchive(L"C:\\x.zip"));
    CArchiveFolder* a = Attach(*archive, MakeDirectory(L"a"));
    CArchiveFolder* b = Attach(*a, MakeDirectory(L"b"));
    CArchiveFolder* c = Attach(*b, MakeDirectory(L"c d"));
    CArchiveFolder* nested = Attach(root, MakeArchive(L"D:\\comics\\set.one\\x.cbz"));
    CArchiveFolder* inNested = Attach(*nested, MakeDirectory(L"a"));

    struct SCase
    {
        const CArchiveFolder* node;
        uint32_t kind;
        const wchar_t* name;
        const wchar_t* location;
    };
    const SCase cases[] = {
        {&root, archive::kArchiveFolderVirtual, L"Archive", L"Archive"},
        {archive, archive::kArchiveFolderArchive, L"x.zip", L"C:\\x.zip"},
        {a, archive::kArchiveFolderDirectory, L"a", L"archive:///C:\\x.zip?a"},
        {b, archive::kArchiveFolderDirectory, L"b", L"archive:///C:\\x.zip?a/b"},
        {c, archive::kArchiveFolderDirectory, L"c d", L"archive:///C:\\x.zip?a/b/c d"},
        {nested, archive::kArchiveFolderArchive, L"x.cbz", L"D:\\comics\\set.one\\x.cbz"},
        {inNested, archive::kArchiveFolderDirectory, L"a", L"archive:///D:\\comics\\set.one\\x.cbz?a"},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(entry.location));
        EXPECT_EQ(entry.node->GetKind(), entry.kind);
        EXPECT_STREQ(entry.node->GetName().GetText(), entry.name);
        EXPECT_STREQ(entry.node->GetFullPath().GetText(), entry.location);
    }
}

TEST(ArchiveFolderTest, AnArchiveShowsTheLastComponentOfItsPath)
{
    struct SCase
    {
        const wchar_t* path;
        const wchar_t* name;
    };
    const SCase cases[] = {
        {L"C:\\comics\\x.cbz", L"x.cbz"},        {L"C:/comics/y.zip", L"y.zip"}, {L"z.rar", L"z.rar"},
        {L"\\\\server\\share\\w.cbr", L"w.cbr"}, {L"C:v.zip", L"v.zip"},
    };
    for (const SCase& entry : cases) {
        CFolderArchive archive(entry.path);
        EXPECT_STREQ(archive.GetName().GetText(), entry.name);
        EXPECT_STREQ(archive.GetIdentity().GetText(), entry.path);
        EXPECT_TRUE(archive.IsNamed(entry.path));
        // It is known by its whole path, not by the name it shows.
        EXPECT_EQ(archive.IsNamed(entry.name), std::wstring(entry.name) == entry.path);
    }
}

TEST(ArchiveFolderTest, FoldersBelowNoArchiveAnswerTheirInnerPath)
{
    CFolderDirectory top(L"a");
    CArchiveFolder* b = Attach(top, MakeDirectory(L"b"));
    EXPECT_STREQ(b->GetFullPath().GetText(), L"a/b");
    EXPECT_EQ(b->FindArchiveAncestor(), nullptr);

    CFolderVirtual root(L"Archive");
    CArchiveFolder* loose = Attach(root, MakeDirectory(L"loose"));
    EXPECT_STREQ(loose->GetFullPath().GetText(), L"loose");
    EXPECT_EQ(loose->FindArchiveAncestor(), nullptr);
}

TEST(ArchiveFolderTest, TheArchiveAncestorIsFoundFromAnyDepth)
{
    CFolderVirtual root(L"Archive");
    CArchiveFolder* archive = Attach(root, MakeArchive(L"C:\\x.zip"));
    CArchiveFolder* one = Attach(*archive, MakeDirectory(L"1"));
    CArchiveFolder* two = Attach(*one, MakeDirectory(L"2"));
    CArchiveFolder* three = Attach(*two, MakeDirectory(L"3"));

    EXPECT_EQ(root.FindArchiveAncestor(), nullptr);
    EXPECT_EQ(archive->FindArchiveAncestor(), archive);
    EXPECT_EQ(one->FindArchiveAncestor(), archive);
    EXPECT_EQ(three->FindArchiveAncestor(), archive);
}

TEST(ArchiveFolderTest, FlagsSetClearAndTestAnyBit)
{
    CFolderDirectory folder(L"a");
    EXPECT_FALSE(folder.IsFlagSet(archive::kArchiveFolderLoading | archive::kArchiveFolderListed));
    folder.SetFlag(archive::kArchiveFolderListed, true);
    EXPECT_TRUE(folder.IsFlagSet(archive::kArchiveFolderListed));
    EXPECT_TRUE(folder.IsFlagSet(archive::kArchiveFolderLoading | archive::kArchiveFolderListed));
    EXPECT_FALSE(folder.IsFlagSet(archive::kArchiveFolderLoading));
    folder.SetFlag(archive::kArchiveFolderLoading | archive::kArchiveFolderListed, true);
    folder.SetFlag(archive::kArchiveFolderListed, false);
    EXPECT_EQ(folder.GetFlags(), static_cast<uint32_t>(archive::kArchiveFolderLoading));
}

TEST(ArchiveFolderTest, ClearEmptiesTheNodeAndForgetsItWasListed)
{
    CFolderVirtual root(L"Archive");
    CArchiveFolder* archive = Attach(root, MakeArchive(L"C:\\x.zip"));
    CArchiveFolder* folder = Attach(*archive, MakeDirectory(L"a"));
    folder->SetFlag(archive::kArchiveFolderListed | archive::kArchiveFolderLoading, true);
    Attach(*folder, MakeDirectory(L"b"));

    EXPECT_EQ(folder->Clear(), 1);
    EXPECT_EQ(folder->GetChildCount(), 0);
    EXPECT_FALSE(folder->IsFlagSet(archive::kArchiveFolderListed));
    EXPECT_TRUE(folder->IsFlagSet(archive::kArchiveFolderLoading));

    EXPECT_EQ(root.Clear(), 1);
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.FindChild(L"C:\\x.zip"), -1);
    EXPECT_TRUE(root.GetNameIndex()->IsEmpty());
}

// The observer tests: which calls, to whom, in which order.
class ArchiveFolderObserverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_archive = Attach(m_root, MakeArchive(L"C:\\x.zip"));
        ASSERT_TRUE(m_root.AddObserver(&m_first, &m_rootItem, 7));
        ASSERT_TRUE(m_root.AddObserver(&m_second, &m_rootItem, 0));
        ASSERT_TRUE(m_archive->AddObserver(&m_first, &m_archiveItem, 0));
    }

    std::vector<std::wstring> m_log;
    CRecordingFolderObserver m_first{&m_log, L"first"};
    CRecordingFolderObserver m_second{&m_log, L"second"};
    int m_rootItem = 0;
    int m_archiveItem = 0;
    CFolderVirtual m_root{L"Archive"};
    CArchiveFolder* m_archive = nullptr;
};

TEST_F(ArchiveFolderObserverTest, AddChildTellsEveryObserverInRegistrationOrder)
{
    ASSERT_EQ(m_root.AddChild(MakeArchive(L"C:\\y.cbr")), 1);
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first added C:\\y.cbr", L"second added C:\\y.cbr"}));
    EXPECT_EQ(m_first.lastData, &m_rootItem);
    EXPECT_EQ(m_first.lastFlags, 7);
}

TEST_F(ArchiveFolderObserverTest, RegisteringAgainReplacesDataAndFlagsAndKeepsThePlace)
{
    ASSERT_TRUE(m_root.AddObserver(&m_first, &m_archiveItem, 3));
    m_root.NotifyChanged();
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first changed", L"second changed"}));
    EXPECT_EQ(m_first.lastData, &m_archiveItem);
    EXPECT_EQ(m_first.lastFlags, 3);
}

TEST_F(ArchiveFolderObserverTest, OnlyRealChangesAreTold)
{
    CFolderDirectory stranger(L"a");
    struct SCase
    {
        const char* what;
        int result;
    };
    const SCase cases[] = {
        {"attach", m_root.AttachChild(MakeArchive(L"C:\\quiet.zip"))},
        {"attach below", m_archive->AttachChild(MakeDirectory(L"quiet"))},
        {"add null", m_root.AddChild(nullptr)},
        {"remove at -1", m_root.RemoveChildAt(-1)},
        {"remove at count", m_root.RemoveChildAt(m_root.GetChildCount())},
        {"remove a stranger", m_root.RemoveChild(&stranger)},
        {"remove a grandchild", m_root.RemoveChild(m_archive->GetChildAt(0))},
    };
    const int expected[] = {1, 1, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, expected[i]) << cases[i].what;
    m_root.SetFlag(archive::kArchiveFolderLoading, true);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_root.GetChildCount(), 2);
}

TEST_F(ArchiveFolderObserverTest, RemovingTellsTheChildThenItsParent)
{
    ASSERT_EQ(m_root.RemoveChildAt(0), 1);
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first removed", L"first changed", L"second changed"}));
    EXPECT_EQ(m_root.GetChildCount(), 0);
}

TEST_F(ArchiveFolderObserverTest, ClearTellsEvenWhenThereIsNothingToClear)
{
    ASSERT_EQ(m_archive->Clear(), 1);
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first clearing", L"first changed"}));

    m_log.clear();
    ASSERT_EQ(m_root.Clear(), 1);
    // The cleared archive's own observers learn nothing: destruction is silent.
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first clearing", L"second clearing", L"first changed",
                                                L"second changed"}));
}

TEST_F(ArchiveFolderObserverTest, ALoadResultIsToldThenTheChange)
{
    m_archive->SetLoadResult(-22);
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first load -22", L"first changed"}));
    EXPECT_EQ(m_first.lastData, &m_archiveItem);
}

TEST_F(ArchiveFolderObserverTest, EachNotifyCallsItsOwnOperationAndAnswersZero)
{
    CArchiveFolder* child = m_root.GetChildAt(0);
    EXPECT_EQ(m_archive->NotifyAdded(child), 0);
    EXPECT_EQ(m_archive->NotifyRemoved(), 0);
    EXPECT_EQ(m_archive->NotifyChanged(), 0);
    EXPECT_EQ(m_archive->NotifyLoadResult(-3), 0);
    EXPECT_EQ(m_archive->NotifyClearing(), 0);
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"first added C:\\x.zip", L"first removed", L"first changed",
                                                L"first load -3", L"first clearing"}));
}

TEST_F(ArchiveFolderObserverTest, AnObserverRemovedEarlierHearsNothing)
{
    ASSERT_TRUE(m_root.RemoveObserver(&m_first));
    m_root.NotifyChanged();
    EXPECT_EQ(m_log, (std::vector<std::wstring>{L"second changed"}));
}

// An observer of a child that removes that child itself when told it goes.
class CRemovingFolderObserver final : public CArchiveFolderObserver
{
public:
    void OnFolderRemoved(void*, int) override
    {
        if (m_done)
            return;
        m_done = true;
        m_result = m_parent->RemoveChild(m_child);
    }

    CArchiveFolder* m_parent = nullptr;
    CArchiveFolder* m_child = nullptr;
    bool m_done = false;
    int m_result = -1;
};

TEST(ArchiveFolderTest, AChildRemovedByItsOwnObserverIsDestroyedOnce)
{
    CCountedArchiveFolder::s_alive = 0;
    {
        CFolderVirtual root(L"Archive");
        CArchiveFolder* archive = Attach(root, MakeArchive(L"C:\\x.zip"));
        CArchiveFolder* doomed = Attach(*archive, MakeCounted(L"a"));
        Attach(*archive, MakeCounted(L"b"));
        CRemovingFolderObserver observer;
        observer.m_parent = archive;
        observer.m_child = doomed;
        ASSERT_TRUE(doomed->AddObserver(&observer, nullptr, 0));

        EXPECT_EQ(archive->RemoveChildAt(0), 1);
        EXPECT_EQ(observer.m_result, 1);
        EXPECT_EQ(archive->GetChildCount(), 1);
        EXPECT_EQ(archive->FindChild(L"b"), 0);
        EXPECT_EQ(CCountedArchiveFolder::s_alive, 1);
    }
    EXPECT_EQ(CCountedArchiveFolder::s_alive, 0);
}

TEST(ArchiveFolderTest, DestroyingClearingOrRemovingFreesWholeSubtrees)
{
    CCountedArchiveFolder::s_alive = 0;
    // Three archives, each with a two-level tree of five folders.
    auto build = [](CFolderVirtual& root) {
        for (const wchar_t* path : {L"C:\\a.zip", L"C:\\b.zip", L"C:\\c.zip"}) {
            CArchiveFolder* archive = Attach(root, MakeArchive(path));
            for (const wchar_t* name : {L"x", L"y"}) {
                CArchiveFolder* folder = Attach(*archive, MakeCounted(name));
                Attach(*folder, MakeCounted(L"1"));
                if (name[0] == L'x')
                    Attach(*folder, MakeCounted(L"2"));
            }
        }
    };
    {
        CFolderVirtual root(L"Archive");
        build(root);
        ASSERT_EQ(CCountedArchiveFolder::s_alive, 15);
        ASSERT_EQ(root.RemoveChildAt(1), 1);
        EXPECT_EQ(CCountedArchiveFolder::s_alive, 10);
        ASSERT_EQ(root.GetChildAt(0)->RemoveChild(root.GetChildAt(0)->GetChild(L"x")), 1);
        EXPECT_EQ(CCountedArchiveFolder::s_alive, 7);
        ASSERT_EQ(root.GetChildAt(1)->Clear(), 1);
        EXPECT_EQ(CCountedArchiveFolder::s_alive, 2);
    }
    EXPECT_EQ(CCountedArchiveFolder::s_alive, 0);
    {
        CFolderVirtual root(L"Archive");
        build(root);
        ASSERT_EQ(root.Clear(), 1);
        EXPECT_EQ(CCountedArchiveFolder::s_alive, 0);
    }
}

} // namespace archive_folder_tests
