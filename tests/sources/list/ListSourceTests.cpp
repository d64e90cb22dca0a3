#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "services/model/ImageUpdate.h"
#include "sources/list/ListServices.h"
#include "sources/list/ServiceList.h"
#include "sources/list/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CListingController;
using test::CTempFolder;

std::vector<uint8_t> Utf16(const std::wstring& text, bool bigEndian)
{
    std::vector<uint8_t> bytes{bigEndian ? uint8_t(0xFE) : uint8_t(0xFF),
                               bigEndian ? uint8_t(0xFF) : uint8_t(0xFE)};
    for (wchar_t c : text) {
        const uint8_t low = static_cast<uint8_t>(c & 0xFF);
        const uint8_t high = static_cast<uint8_t>(c >> 8);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

std::vector<uint8_t> Narrow(const std::wstring& text, UINT codePage, bool mark)
{
    std::vector<uint8_t> bytes;
    if (mark)
        bytes = {0xEF, 0xBB, 0xBF};
    const int count = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                          0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(), count,
                        nullptr, nullptr);
    bytes.insert(bytes.end(), narrow.begin(), narrow.end());
    return bytes;
}

class ListSource : public test::CSourcesFixture
{
protected:
    ListSource()
    {
        MakePictures();
        WriteText(m_files / L"pictures\\notes.txt", "n");
        WriteText(m_files / L"single.jpg", "s");
        WriteText(m_files / L"album.zip", "z");
    }

    // The items each line's own source finds, one line after the other:
    // what a list of those lines must give.
    std::vector<std::wstring> EachLineAlone(const std::vector<std::wstring>& lines)
    {
        CListingController controller;
        for (const std::wstring& line : lines)
            Search(line.c_str(), controller);
        return controller.Uris();
    }

    std::vector<std::wstring> SearchList(const wchar_t* location, int* result = nullptr)
    {
        CListingController controller;
        const int answer = Search(location, controller);
        if (result != nullptr)
            *result = answer;
        EXPECT_FALSE(controller.HasCallback()) << "the cancel function outlived the search";
        return controller.Uris();
    }

    std::wstring Path(const wchar_t* name) { return std::wstring((m_files / name).GetText()); }
};

// The same lines give the same items in every encoding a list is read in,
// with comments, blank lines, both line ends, lines no source takes, a
// capture that is refused and a container only a plug-in's source opens.
TEST_F(ListSource, ListsEveryLineInPlaceInEveryEncoding)
{
    const std::wstring folder = Path(L"pictures");
    const std::wstring single = Path(L"single.jpg");
    const std::wstring archive = Path(L"album.zip");
    const std::wstring missing = Path(L"gone.jpg");
    const std::vector<std::wstring> searched{folder, single, L"clipboard:///image/Clip<0>/png/0", missing,
                                             archive};
    // The capture is left out here: a list refuses it.
    const std::vector<std::wstring> expected = EachLineAlone({folder, single, missing, archive});
    ASSERT_EQ(expected.size(), 6u); // inner, a.jpg, b.png, single.jpg and the two archive entries
    EXPECT_EQ(expected.back(), archive + L"?b.jpg");

    const std::wstring crlf = folder + L"\tholiday pictures\r\n\r\n" + single + L"\r\n\tonly a comment\r\n" +
                              L"clipboard:///image/Clip<0>/png/0\r\n" + missing + L"\r\n" + archive + L"\r\n";
    std::wstring lf = crlf;
    for (size_t at = lf.find(L"\r\n"); at != std::wstring::npos; at = lf.find(L"\r\n", at))
        lf.erase(at, 1);
    struct CEncoding
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const CEncoding encodings[] = {
        {"utf-8 with mark", Narrow(crlf, CP_UTF8, true)},
        {"utf-8 without mark, LF", Narrow(lf, CP_UTF8, false)},
        {"ansi", Narrow(crlf, CP_ACP, false)},
        {"utf-16 little-endian", Utf16(crlf, false)},
        {"utf-16 big-endian, LF", Utf16(lf, true)},
    };
    for (const CEncoding& encoding : encodings) {
        const CString list = m_files / L"trip.lst";
        ASSERT_TRUE(CTempFolder::WriteBytes(list, encoding.bytes)) << encoding.name;
        int result = 1;
        EXPECT_EQ(SearchList(list, &result), expected) << encoding.name;
        EXPECT_EQ(result, kResultOk) << encoding.name;
        const std::wstring uri = L"list:///" + std::wstring(list.GetText());
        EXPECT_EQ(SearchList(uri.c_str()), expected) << encoding.name;
    }

    std::vector<CString> written;
    for (const std::wstring& line : searched)
        written.emplace_back(line.c_str());
    for (bool utf16 : {true, false}) {
        const CString list = m_files / (utf16 ? L"written16.lst" : L"written8.lst");
        ASSERT_TRUE(WriteListFile(list, written, utf16));
        EXPECT_EQ(SearchList(list), expected) << "written, utf16 " << utf16;
    }
    EXPECT_EQ(test::g_captureSearches.load(), 0) << "a list ran a capture";
}

TEST_F(ListSource, OnlyExistingLstFilesAreListLocations)
{
    WriteText(m_files / L"trip.lst", "");
    WriteText(m_files / L"TRIP2.LST", "");
    WriteText(m_files / L"trip.txt", "");
    const std::wstring trip = Path(L"trip.lst");
    struct CCase
    {
        std::wstring text;
        bool accepted;
    };
    const CCase cases[] = {
        {trip, true},
        {L"list:///" + trip, true},
        {L"LIST:///" + trip + L"/", true},
        {Path(L"TRIP2.LST"), true},
        {Path(L"trip.txt"), false},
        {L"list:///" + Path(L"trip.txt"), false},
        {Path(L"missing.lst"), false},
        {L"list:///" + Path(L"missing.lst"), false},
        {Path(L"pictures"), false},
        {L"", false},
    };
    IProvider* raw = nullptr;
    IService* service = Manager()->GetService(1);
    ASSERT_STREQ(service->GetKey(), L"List");
    ASSERT_EQ(service->EnumProviders(nullptr), 0);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    ASSERT_EQ(providers->Next(&raw), 1);
    auto* source = static_cast<ISourceProvider*>(raw);
    ASSERT_EQ(providers->Next(&raw), 1);
    auto* data = static_cast<IDataProvider*>(raw);
    for (const CCase& c : cases) {
        CString path;
        EXPECT_EQ(ParseListUri(c.text.c_str(), &path), c.accepted) << c.text;
        EXPECT_EQ(source->CanSearch(c.text.c_str()), c.accepted ? 1 : 0) << c.text;
        int kind = -1;
        EXPECT_EQ(source->IsContainer(c.text.c_str(), &kind), c.accepted ? 1 : 0) << c.text;
        if (c.accepted) {
            EXPECT_EQ(kind, 0) << c.text;
            CKnownPtr<CStringImpl> parent(new CStringImpl());
            EXPECT_EQ(source->GetParentUri(c.text.c_str(), parent.Get()), 1) << c.text;
            EXPECT_STRNE(parent->GetString(), L"") << c.text;
        }
        EXPECT_EQ(data->CanRead(c.text.c_str()), c.accepted ? 1 : 0) << c.text;
    }
    // A text that is no list location searched by the List worker itself.
    ISourceService* rawWorker = nullptr;
    ASSERT_EQ(source->CreateService(&rawWorker), 1);
    CKnownPtr<ISourceService> worker(rawWorker);
    EXPECT_EQ(worker->Search(trip.c_str()), kResultFail) << "no controller";
    CListingController controller;
    worker->SetController(&controller);
    EXPECT_EQ(worker->Search(Path(L"missing.lst").c_str()), kResultNotSupported);
    EXPECT_EQ(worker->Search(Path(L"trip.txt").c_str()), kResultNotSupported);
}

// Lists naming lists are listed in place; a list met again in the same
// search, and levels below the limit, are skipped like any failing line, so
// every one of these searches ends.
TEST_F(ListSource, NestedListsAreListedInPlaceAndCyclesEnd)
{
    const std::wstring single = Path(L"single.jpg");
    const std::wstring inner = Path(L"inner.lst");
    const std::wstring outer = Path(L"outer.lst");
    const std::wstring self = Path(L"self.lst");
    WriteText(m_files / L"x.jpg", "x");
    const std::wstring x = Path(L"x.jpg");
    const auto write = [](const std::wstring& list, const std::vector<std::wstring>& lines) {
        std::vector<CString> entries;
        for (const std::wstring& line : lines)
            entries.emplace_back(line.c_str());
        ASSERT_TRUE(WriteListFile(list.c_str(), entries, true));
    };
    // outer: single, inner, x; inner: x, outer (back again), single.
    write(outer, {single, L"list:///" + inner, x});
    write(inner, {x, outer, single});
    write(self, {single, self, L"LIST:///" + self, x});
    EXPECT_EQ(SearchList(outer.c_str()), (std::vector<std::wstring>{single, x, single, x}));
    EXPECT_EQ(SearchList(inner.c_str()), (std::vector<std::wstring>{x, single, x, single}));
    EXPECT_EQ(SearchList(self.c_str()), (std::vector<std::wstring>{single, x}));

    // A chain of twelve lists, each naming its own image and the next list:
    // the top list and eight levels below it are listed.
    std::vector<std::wstring> expected;
    for (int i = 0; i < 12; ++i) {
        const std::wstring image = Path((L"chain" + std::to_wstring(i) + L".jpg").c_str());
        WriteText(image.c_str(), "c");
        write(Path((L"chain" + std::to_wstring(i) + L".lst").c_str()),
              {image, Path((L"chain" + std::to_wstring(i + 1) + L".lst").c_str())});
        if (i <= CSourceServiceSearcher::kMaxDepth)
            expected.push_back(image);
    }
    EXPECT_EQ(SearchList(Path(L"chain0.lst").c_str()), expected);
}

TEST_F(ListSource, CancellingStopsBeforeTheNextLineAndReachesTheNestedWorker)
{
    const std::wstring single = Path(L"single.jpg");
    std::vector<CString> lines(20, CString(single.c_str()));
    const CString list = m_files / L"many.lst";
    ASSERT_TRUE(WriteListFile(list, lines, true));
    CListingController controller;
    controller.cancelAfter = 3;
    EXPECT_EQ(Search(list, controller), kResultCancelled);
    EXPECT_EQ(controller.items.size(), 3u);
    EXPECT_GE(controller.registrations, 1);
    EXPECT_FALSE(controller.HasCallback());
}

// The browser cancels through the function registered with its controller:
// the list passes it on to the worker of the line being searched, which
// stops; the list goes on with its next line.
TEST_F(ListSource, ACancelReachesTheWorkerOfTheLineBeingSearched)
{
    const std::wstring archive = Path(L"album.zip");
    const std::wstring single = Path(L"single.jpg");
    const CString list = m_files / L"cancel.lst";
    ASSERT_TRUE(WriteListFile(list, {CString(archive.c_str()), CString(single.c_str())}, true));
    CListingController controller;
    controller.fireCancelAt = 1;
    EXPECT_EQ(Search(list, controller), kResultOk);
    EXPECT_EQ(controller.Uris(), (std::vector<std::wstring>{archive + L"?a.jpg", single}));
    EXPECT_FALSE(controller.HasCallback());
}

// The list's picture: its lines gathered the way a search gathers them,
// containers and images counted, the first five images as samples, drawn
// as BMP data; a list that names itself through another still ends.
TEST_F(ListSource, ThePictureGathersTheListsItemsAndEnds)
{
    const std::wstring folder = Path(L"pictures");
    std::vector<CString> lines{CString(folder.c_str())};
    for (int i = 0; i < 7; ++i) {
        const std::wstring image = Path((L"p" + std::to_wstring(i) + L".jpg").c_str());
        WriteText(image.c_str(), "p");
        lines.emplace_back(image.c_str());
    }
    lines.emplace_back((m_files / L"loop.lst").GetText());
    const CString list = m_files / L"loop.lst";
    ASSERT_TRUE(WriteListFile(list, lines, true));

    CListFolderImageComposer composer(list, Manager(), nullptr, 16);
    ASSERT_TRUE(composer.Gather());
    EXPECT_EQ(composer.GetContainerCount(), 1); // the inner folder
    EXPECT_EQ(composer.GetImageCount(), 9);     // a.jpg, b.png and the seven
    EXPECT_EQ(composer.GetSampleCount(), CFolderImageComposer::kMaxSamples);
    CString name;
    ASSERT_TRUE(composer.GetListName(0, name));
    EXPECT_STREQ(name, L"inner");
    EXPECT_STREQ(composer.GetSample(2)->GetUri(), Path(L"p0.jpg").c_str());

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    IImageData* raw = nullptr;
    ASSERT_EQ(Manager()->ReadData(nullptr, list, nullptr, update.Get(), &raw), kResultOk);
    CKnownPtr<IImageData> picture(raw);
    ASSERT_TRUE(picture);
    EXPECT_STREQ(update->GetFormat(), L"bmp");
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);

    // An unreadable list still has a picture: the "access failed" one.
    CListFolderImageComposer broken((m_files / L"pictures").GetText(), Manager(), nullptr, 16);
    EXPECT_FALSE(broken.Gather());
}

} // namespace
