#include "base/core/Platform.h"

#include "plugins/Kit/Document.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::CDocument;

struct SDocumentState
{
    int open;
    bool untitled;
    const wchar_t* pathName;
    int modified;
};

void ExpectDocumentState(const CDocument& document, const SDocumentState& expected)
{
    EXPECT_EQ(document.IsOpen(), expected.open);
    EXPECT_EQ(document.IsUntitled(), expected.untitled);
    EXPECT_EQ(document.GetPathName(), expected.pathName);
    EXPECT_EQ(document.IsModified(), expected.modified);
}

TEST(DocumentTest, ANewDocumentIsClosedUntitledAndUnmodified)
{
    CDocument document;
    ExpectDocumentState(document, {0, true, L"", 0});
    EXPECT_EQ(document.GetTitle(), L"");
}

TEST(DocumentTest, LifecycleOperationsSetOpenPathAndModified)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDocument&)> run;
        SDocumentState expected;
    };
    const SCase cases[] = {
        {"new", [](CDocument& d) { EXPECT_EQ(d.OnNewDocument(), 1); }, {1, true, L"", 0}},
        {"new after open",
         [](CDocument& d) {
             d.OnOpenDocument(L"C:\\a.vqd");
             d.SetModified(1);
             d.OnNewDocument();
         },
         {1, true, L"", 0}},
        {"open",
         [](CDocument& d) { EXPECT_EQ(d.OnOpenDocument(L"C:\\a.vqd"), 1); },
         {1, false, L"C:\\a.vqd", 0}},
        // The paint document opens a new image this way.
        {"open with an empty path", [](CDocument& d) { d.OnOpenDocument(L""); }, {1, true, L"", 0}},
        {"save on a closed document",
         [](CDocument& d) {
             d.SetModified(1);
             EXPECT_EQ(d.OnSaveDocument(L"C:\\b.png"), 1);
         },
         {0, false, L"C:\\b.png", 0}},
        {"save as on an open document",
         [](CDocument& d) {
             d.OnOpenDocument(L"C:\\a.vqd");
             d.SetModified(1);
             d.OnSaveDocument(L"C:\\b.png");
         },
         {1, false, L"C:\\b.png", 0}},
        {"close",
         [](CDocument& d) {
             d.OnOpenDocument(L"C:\\a.vqd");
             d.SetModified(1);
             d.OnCloseDocument();
         },
         {0, true, L"", 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDocument document;
        document.SetTitle(L"Picture");
        c.run(document);
        ExpectDocumentState(document, c.expected);
        // Whoever shows the document sets its title.
        EXPECT_EQ(document.GetTitle(), L"Picture");
    }
}

TEST(DocumentTest, OwnStringsGivenBackChangeNothing)
{
    CDocument document;
    document.SetTitle(L"Holiday 2026");
    document.OnOpenDocument(L"C:\\Pictures\\holiday.vqd");
    document.SetTitle(document.GetTitle().GetText());
    document.SetPathName(document.GetPathName().GetText());
    EXPECT_EQ(document.GetTitle(), L"Holiday 2026");
    EXPECT_EQ(document.GetPathName(), L"C:\\Pictures\\holiday.vqd");

    document.SetOpen(0);
    EXPECT_EQ(document.IsOpen(), 0);
}

// Derived documents keep their own notion of a change and of their file, so
// the base must reach them through the table.
class CRecordingDocument : public CDocument
{
public:
    explicit CRecordingDocument(std::vector<std::wstring>& calls) : m_calls(calls) {}
    ~CRecordingDocument() override { m_calls.push_back(L"destroyed"); }

    void SetPathName(const wchar_t* pathName) override
    {
        m_calls.push_back(std::wstring(L"SetPathName ") + pathName);
        CDocument::SetPathName(pathName);
    }
    void SetModified(int modified) override
    {
        m_calls.push_back(L"SetModified " + std::to_wstring(modified));
        CDocument::SetModified(modified);
    }
    void OnCloseDocument() override
    {
        m_calls.push_back(L"OnCloseDocument");
        CDocument::OnCloseDocument();
    }

private:
    std::vector<std::wstring>& m_calls;
};

TEST(DocumentTest, DerivedDocumentSeesTheCallsOfEachLifecycleOperation)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDocument&)> run;
        std::vector<std::wstring> calls;
    };
    const SCase cases[] = {
        {"new", [](CDocument& d) { d.OnNewDocument(); }, {L"SetModified 0"}},
        {"open",
         [](CDocument& d) { d.OnOpenDocument(L"C:\\a.vqd"); },
         {L"SetPathName C:\\a.vqd", L"SetModified 0"}},
        {"save",
         [](CDocument& d) { d.OnSaveDocument(L"C:\\b.png"); },
         {L"SetPathName C:\\b.png", L"SetModified 0"}},
        {"close", [](CDocument& d) { d.OnCloseDocument(); }, {L"OnCloseDocument", L"SetModified 0"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> calls;
        {
            CRecordingDocument document(calls);
            c.run(document);
        }
        std::vector<std::wstring> expected = c.calls;
        expected.push_back(L"destroyed");
        EXPECT_EQ(calls, expected);
    }
}

// Deleting an open document frees it without closing it first.
TEST(DocumentTest, DeletingAnOpenDocumentDoesNotCloseIt)
{
    std::vector<std::wstring> calls;
    std::unique_ptr<CDocument> document = std::make_unique<CRecordingDocument>(calls);
    document->OnOpenDocument(L"C:\\a.vqd");
    calls.clear();
    document.reset();
    EXPECT_EQ(calls, std::vector<std::wstring>{L"destroyed"});
}

} // namespace
