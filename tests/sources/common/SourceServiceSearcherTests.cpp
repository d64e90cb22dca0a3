#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "sources/common/SourceServiceSearcher.h"
#include "sources/list/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::CTempFolder;

// The owner's side: a manager, and what arrives, in order.
class CRecordingHandler : public CSourceServiceSearcherHandler
{
public:
    explicit CRecordingHandler(IServiceManager* manager) : m_manager(manager) {}

    std::vector<std::wstring> uris;
    int answer = 0;
    int cancelled = 0;

    int IsCancelled() override { return cancelled; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        if (answer < 0)
            return answer;
        CKnownPtr<IImageSource> owned(source);
        uris.emplace_back(owned->GetUri());
        return answer;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    IServiceManager* GetServiceManager() override { return m_manager; }

private:
    IServiceManager* m_manager;
};

int g_cancels = 0;

int CountCancel(void*)
{
    return ++g_cancels;
}

class SourceServiceSearcher : public test::CSourcesFixture
{};

TEST_F(SourceServiceSearcher, RunsTheLocationsOwnSourceAndRefusesWhatItMust)
{
    CreateDirectoryW(m_files / L"pictures", nullptr);
    WriteText(m_files / L"pictures\\a.jpg", "a");
    WriteText(m_files / L"album.zip", "z");
    const std::wstring archive = (m_files / L"album.zip").GetText();

    CSourceServiceSearcher searcher;
    EXPECT_EQ(searcher.Search(archive.c_str()), kResultFail) << "no handler";
    CRecordingHandler orphan(nullptr);
    searcher.SetHandler(&orphan);
    EXPECT_EQ(searcher.Search(archive.c_str()), kResultFail) << "no manager";

    CRecordingHandler handler(Manager());
    searcher.SetHandler(&handler);
    EXPECT_EQ(searcher.Search(archive.c_str()), kResultOk);
    EXPECT_EQ(handler.uris, (std::vector<std::wstring>{archive + L"?a.jpg", archive + L"?b.jpg"}));
    EXPECT_EQ(searcher.Search((m_files / L"pictures\\a.jpg").GetText()), kResultOk);
    EXPECT_EQ(handler.uris.back(), (m_files / L"pictures\\a.jpg").GetText());
    EXPECT_EQ(searcher.Search((m_files / L"nothing.xyz").GetText()), kResultNotFound);
    EXPECT_EQ(searcher.Search(L"clipboard:///image/Clip/png/0"), kResultNotSupported);
    EXPECT_EQ(test::g_captureSearches.load(), 0);

    // The handler's refusal is the nested worker's answer, which it passes
    // on; cancellation asked of the nested worker is the handler's.
    handler.answer = kResultOutOfMemory;
    EXPECT_LT(searcher.Search(archive.c_str()), 0);
    handler.answer = 0;
    handler.cancelled = 1;
    EXPECT_EQ(searcher.Search(archive.c_str()), kResultCancelled);
}

TEST_F(SourceServiceSearcher, ForwardsACancelToTheNestedWorkersFunction)
{
    CSourceServiceSearcher searcher;
    EXPECT_EQ(searcher.Cancel(), 0);
    EXPECT_EQ(CSourceServiceSearcher::CancelCallbackOf(nullptr), kResultFail);
    g_cancels = 0;
    searcher.SetCancelCallback(&CountCancel, nullptr);
    EXPECT_EQ(CSourceServiceSearcher::CancelCallbackOf(&searcher), 1);
    searcher.SetCancelCallback(nullptr, nullptr);
    EXPECT_EQ(searcher.Cancel(), 0);
    EXPECT_EQ(g_cancels, 1);

    void* part = nullptr;
    for (const GUID* iid :
         {&IID_IKnown, &IID_IController, &IID_IInteractiveController, &IID_ISourceServiceController}) {
        part = nullptr;
        EXPECT_EQ(searcher.QueryInterface(*iid, &part), 1);
        EXPECT_EQ(part, static_cast<ISourceServiceController*>(&searcher));
    }
    EXPECT_EQ(searcher.QueryInterface(IID_IDataServiceController, &part), 0);
}

// One record per top-level search: the same file (in any spelling) is
// entered once, nested searchers join their owner's record one level
// deeper, and the levels stop at the limit.
TEST(SourceServiceSearcherRecord, EntersEachFileOnceAndStopsAtTheDepthLimit)
{
    CTempFolder folder;
    const CString list = folder / L"a.lst";
    CString upper(list);
    CharUpperBuffW(const_cast<wchar_t*>(upper.GetText()), static_cast<DWORD>(upper.GetLength()));
    CString dotted = folder / L".\\sub\\..\\a.lst";

    CSourceServiceSearcher top;
    EXPECT_FALSE(top.Enter(nullptr, L""));
    ASSERT_TRUE(top.Enter(nullptr, list));
    EXPECT_EQ(top.GetDepth(), 0);
    CSourceServiceSearcher nested;
    EXPECT_FALSE(nested.Enter(&top, upper));
    CSourceServiceSearcher dottedNested;
    EXPECT_FALSE(dottedNested.Enter(&top, dotted));

    // Another top-level search starts a record of its own.
    CSourceServiceSearcher other;
    EXPECT_TRUE(other.Enter(nullptr, list));
    test::CListingController plain;
    CSourceServiceSearcher underPlain;
    EXPECT_TRUE(underPlain.Enter(&plain, list));
    EXPECT_EQ(underPlain.GetDepth(), 0);

    std::vector<std::unique_ptr<CSourceServiceSearcher>> chain;
    CSourceServiceSearcher* parent = &top;
    for (int level = 1; level <= CSourceServiceSearcher::kMaxDepth + 1; ++level) {
        chain.push_back(std::make_unique<CSourceServiceSearcher>());
        const CString name = folder / (L"level" + std::to_wstring(level) + L".lst").c_str();
        EXPECT_EQ(chain.back()->Enter(parent, name), level <= CSourceServiceSearcher::kMaxDepth) << level;
        EXPECT_EQ(chain.back()->GetDepth(), level);
        parent = chain.back().get();
    }
}

} // namespace
