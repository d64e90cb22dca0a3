// The clipboard reader's rules through its seam: a scripted clipboard hands
// the reader formats and blocks (hostile ones too) without touching the
// system's clipboard, and the captures arrive at a recording controller.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "sources/clipboard/ClipboardAccess.h"

#include "ClipboardTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace clipboard_read {

using namespace clipboard_test;

// Holds its blocks and bitmaps, offers the formats it was given, and notes
// whether it is open at each moment.
class CScriptedClipboard final : public CClipboardAccess
{
public:
    std::vector<UINT> formats;
    std::map<UINT, HANDLE> data;
    bool refuseOpen = false;
    bool open = false;
    int opens = 0;
    int closes = 0;

    int GetPriorityFormat(const UINT* wanted, int count) override
    {
        if (formats.empty())
            return 0;
        for (int i = 0; i < count; ++i) {
            if (std::find(formats.begin(), formats.end(), wanted[i]) != formats.end())
                return static_cast<int>(wanted[i]);
        }
        return -1;
    }
    bool Open(HWND) override
    {
        if (refuseOpen)
            return false;
        open = true;
        ++opens;
        return true;
    }
    HANDLE GetData(UINT format) override
    {
        EXPECT_TRUE(open) << "data taken from a closed clipboard";
        auto found = data.find(format);
        return found != data.end() ? found->second : nullptr;
    }
    void Close() override
    {
        EXPECT_TRUE(open);
        open = false;
        ++closes;
    }

    // Offers a copy of bytes as format.
    void Put(UINT format, const std::vector<uint8_t>& bytes)
    {
        m_blocks.emplace_back(NewGlobalBlock(bytes.data(), bytes.size()));
        formats.push_back(format);
        data[format] = m_blocks.back().Get();
    }
    void PutText(const wchar_t* text)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text);
        Put(CF_UNICODETEXT, std::vector<uint8_t>(bytes, bytes + (wcslen(text) + 1) * sizeof(wchar_t)));
    }

private:
    std::vector<CGlobalMemory> m_blocks;
};

class ClipboardRead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_fixture.Service(), nullptr);
        // Every capture must reach the controller with the clipboard closed
        // again: encoding and writing happen after the copy.
        m_controller.onAdd = [this] { m_addedWhileOpen = m_addedWhileOpen || m_clipboard.open; };
    }

    // A worker set up for uri, reading the scripted clipboard.
    CKnownPtr<CSourceServiceClipboard> Watch(const wchar_t* uri)
    {
        CKnownPtr<CSourceServiceClipboard> worker(m_fixture.NewWorker());
        EXPECT_TRUE(worker);
        if (worker) {
            worker->SetController(&m_controller);
            worker->SetClipboardAccess(&m_clipboard);
            EXPECT_EQ(worker->PrepareWatch(uri), kResultOk);
        }
        return worker;
    }
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (const CReportedCapture& item : m_controller.Items())
            names.push_back(item.name);
        return names;
    }

    CClipboardServiceFixture m_fixture;
    CScriptedClipboard m_clipboard;
    CWatchController m_controller;
    bool m_addedWhileOpen = false;
};

TEST_F(ClipboardRead, APictureBecomesAFileOfTheSettingsFormatAddedAfterTheClipboardClosed)
{
    m_clipboard.Put(CF_DIB, MakePackedDib(5, 4, 24, 0x3366CC));
    m_clipboard.PutText(L"also here");
    auto worker = Watch(L"clipboard:///");
    ASSERT_EQ(worker->ReadClipboard(), kResultOk);

    const auto items = m_controller.Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].extension, L"png");
    EXPECT_EQ(items[0].uri, std::wstring(m_fixture.ShotsFolder().GetText()) + items[0].name);
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()), std::vector<std::wstring>{items[0].name});
    EXPECT_FALSE(m_addedWhileOpen);
    EXPECT_EQ(m_clipboard.opens, 1);
    EXPECT_EQ(m_clipboard.closes, 1);
}

TEST_F(ClipboardRead, TheLocationsTemplateAndFormatNameEveryCaptureOfTheWatch)
{
    m_clipboard.Put(CF_DIB, MakePackedDib(3, 3, 32, 0xFF0000, 0x80));
    auto worker = Watch(L"clipboard:///Shot-<00>/bmp/non-alpha");
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Shot-01.bmp", L"Shot-02.bmp"}));
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()), (std::vector<std::wstring>{L"Shot-01.bmp", L"Shot-02.bmp"}));

    // A second watch starts its serial numbers again, and the names already
    // taken give way instead of being written over.
    auto again = Watch(L"clipboard:///Shot-<00>/BMP");
    EXPECT_EQ(again->ReadClipboard(), kResultOk);
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()).size(), 3u);
    EXPECT_NE(m_controller.Items().back().name, L"Shot-01.bmp");

    auto jpeg = Watch(L"clipboard:///Shot-<00>/jpeg");
    EXPECT_EQ(jpeg->ReadClipboard(), kResultOk);
    EXPECT_EQ(m_controller.Items().back().name, L"Shot-01.jpg");
}

TEST_F(ClipboardRead, ATemplateThatRendersNothingFallsBackToClipAndTheCount)
{
    m_fixture.Service()->GetOutputSetting().SetFileNameTemplate(L"<$nosuchvariable>");
    m_clipboard.Put(CF_DIB, MakePackedDib(2, 2, 24, 0x00FF00));
    auto worker = Watch(L"clipboard:///");
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Clip1.png", L"Clip2.png"}));
}

struct KindCase
{
    const wchar_t* uri;
    bool picture;
    int result;
    size_t items;
};

// The kind limits what is captured; text is never written, since no
// service of the program decodes "txt".
TEST_F(ClipboardRead, TheKindChoosesPicturesOrTextAndTextNeedsADecoder)
{
    const KindCase cases[] = {
        {L"clipboard:///", true, kResultOk, 1},        {L"clipboard://image/", true, kResultOk, 1},
        {L"clipboard://text/", true, kResultOk, 0},    {L"clipboard://image/", false, kResultOk, 0},
        {L"clipboard://text/", false, kResultFail, 0}, {L"clipboard:///", false, kResultFail, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uri << (c.picture ? " picture" : " text"));
        CScriptedClipboard clipboard;
        if (c.picture)
            clipboard.Put(CF_DIB, MakePackedDib(2, 2, 24, 0x123456));
        else
            clipboard.PutText(L"words");
        CWatchController controller;
        CKnownPtr<CSourceServiceClipboard> worker(m_fixture.NewWorker());
        worker->SetController(&controller);
        worker->SetClipboardAccess(&clipboard);
        ASSERT_EQ(worker->PrepareWatch(c.uri), kResultOk);
        EXPECT_EQ(worker->ReadClipboard(), c.result);
        EXPECT_EQ(controller.Count(), c.items);
        EXPECT_EQ(clipboard.opens, clipboard.closes);
    }
    EXPECT_EQ(FilesIn(m_fixture.ShotsFolder()).size(), 2u);
}

TEST_F(ClipboardRead, AnEmptyOrForeignClipboardAndARefusedOpenCaptureNothing)
{
    auto worker = Watch(L"clipboard:///");
    EXPECT_EQ(worker->ReadClipboard(), kResultNotFound);
    m_clipboard.Put(CF_HDROP, std::vector<uint8_t>(32, 0));
    EXPECT_EQ(worker->ReadClipboard(), kResultNotSupported);

    m_clipboard.Put(CF_DIB, MakePackedDib(2, 2, 24, 0x123456));
    m_clipboard.refuseOpen = true;
    EXPECT_EQ(worker->ReadClipboard(), kResultFail);
    m_clipboard.refuseOpen = false;
    // The format is announced but cannot be rendered.
    m_clipboard.data[CF_DIB] = nullptr;
    EXPECT_EQ(worker->ReadClipboard(), kResultFail);
    EXPECT_EQ(m_clipboard.opens, m_clipboard.closes);
    EXPECT_EQ(m_controller.Count(), 0u);
}

// A packed DIB that lies about its size is refused before anything reads
// past its block, and nothing is left behind.
TEST_F(ClipboardRead, AHostilePackedDibGivesAClearErrorAndNoFile)
{
    std::vector<std::vector<uint8_t>> hostile;
    std::vector<uint8_t> truncated = MakePackedDib(64, 64, 24, 0xABCDEF);
    truncated.resize(truncated.size() / 2);
    hostile.push_back(truncated);
    std::vector<uint8_t> huge = MakePackedDib(4, 4, 32, 0);
    reinterpret_cast<BITMAPINFOHEADER*>(huge.data())->biWidth = 0x40000000;
    reinterpret_cast<BITMAPINFOHEADER*>(huge.data())->biHeight = 0x40000000;
    hostile.push_back(huge);
    std::vector<uint8_t> colors = MakePackedDib(4, 4, 24, 0);
    reinterpret_cast<BITMAPINFOHEADER*>(colors.data())->biClrUsed = 0x10000000;
    hostile.push_back(colors);
    hostile.push_back(std::vector<uint8_t>(10, 0x28));

    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        CScriptedClipboard clipboard;
        clipboard.Put(CF_DIB, hostile[i]);
        CKnownPtr<CSourceServiceClipboard> worker(m_fixture.NewWorker());
        worker->SetController(&m_controller);
        worker->SetClipboardAccess(&clipboard);
        ASSERT_EQ(worker->PrepareWatch(L"clipboard:///"), kResultOk);
        EXPECT_EQ(worker->ReadClipboard(), kResultUnreadable);
        EXPECT_EQ(clipboard.opens, clipboard.closes);
    }
    EXPECT_EQ(m_controller.Count(), 0u);
    EXPECT_TRUE(FilesIn(m_fixture.ShotsFolder()).empty());
}

// A bitmap handle is announced again while it stays on the clipboard; it is
// captured once, and a new one is captured again.
TEST_F(ClipboardRead, TheSameBitmapIsCapturedOnceAndANewOneAgain)
{
    CGdiObject<HBITMAP> first(CreateBitmap(4, 3, 1, 32, nullptr));
    CGdiObject<HBITMAP> second(CreateBitmap(6, 2, 1, 32, nullptr));
    ASSERT_TRUE(first && second);
    m_clipboard.formats = {CF_BITMAP};
    m_clipboard.data[CF_BITMAP] = first.Get();
    auto worker = Watch(L"clipboard:///");
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(m_controller.Count(), 1u);
    m_clipboard.data[CF_BITMAP] = second.Get();
    EXPECT_EQ(worker->ReadClipboard(), kResultOk);
    EXPECT_EQ(m_controller.Count(), 2u);
    EXPECT_FALSE(m_addedWhileOpen);
}

TEST_F(ClipboardRead, OtherSchemesAndKindsAreNotClipboardWatches)
{
    CKnownPtr<CSourceServiceClipboard> worker(m_fixture.NewWorker());
    for (const wchar_t* uri : {L"clipboard://other/", L"window:///", L"clipboards:///", L""}) {
        SCOPED_TRACE(testing::Message() << uri);
        EXPECT_EQ(worker->PrepareWatch(uri), kResultNotSupported);
    }
    // Without a controller a search does not start.
    EXPECT_EQ(worker->Search(L"clipboard:///"), kResultFail);
    worker->SetController(&m_controller);
    EXPECT_EQ(worker->Search(L"clipboard://other/"), kResultNotSupported);
    EXPECT_EQ(worker->Search(L""), kResultFail);
    EXPECT_EQ(worker->Search(nullptr), kResultFail);
}

} // namespace clipboard_read
