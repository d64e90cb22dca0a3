// "New Brush" run as the host runs it: the size dialog answered by a
// CDialogAutoCloser, the set file read back with the codec, the watches of
// the set heard through a recording controller, and a set that cannot be
// rewritten showing the error message and staying byte for byte as it was.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/explorer/DialogNewImageOption.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "support/AbrWriter.h"
#include "support/DialogAutoCloser.h"
#include "support/EventLog.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quillset_new_explorer_window_tests {

using quillset::CDialogNewImageOption;
using quillset::CServiceQuillset;
using test::Bytes;
using test::CTempFolder;

constexpr LANGID kNewBrushEnglish = 0x0409;
// A brush colour other than black, so a new brush that took the colour but
// not the zero alpha would show.
constexpr COLORREF kNewBrushColour = 0x00306090;

std::wstring NewBrushText(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

void NewBrushType(HWND edit, const wchar_t* text)
{
    for (const wchar_t* at = text; *at != L'\0'; ++at)
        ::SendMessageW(edit, WM_CHAR, *at, 1);
}

void NewBrushEnter(HWND dialog, const wchar_t* width, const wchar_t* height)
{
    ::SetDlgItemTextW(dialog, IDC_QUILLSET_NEW_BRUSH_WIDTH, width);
    ::SetDlgItemTextW(dialog, IDC_QUILLSET_NEW_BRUSH_HEIGHT, height);
}

// Two brushes of known samples, as the storage reads and rewrites them.
Bytes NewBrushTwoBrushSet()
{
    std::vector<Bytes> records;
    records.push_back(test::AbrSampledRecord(2, test::AbrSized(3, 2, test::AbrRaw({1, 2, 3, 4, 5, 6}))));
    records.push_back(test::AbrSampledRecord(2, test::AbrSized(2, 2, test::AbrRaw({9, 8, 7, 6}))));
    return test::AbrSet(2, records);
}

struct NewBrushRead
{
    int width;
    int height;
    Bytes alpha; // top row first
};

// Every brush of the set file as the codec reads it.
std::vector<NewBrushRead> NewBrushReadSet(const CString& path, int* result)
{
    Bytes file = CTempFolder::ReadBytes(path);
    std::vector<NewBrushRead> brushes;
    CMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()));
    CImageArray list;
    quillset::CImageQuillset reader;
    *result = reader.ReadAllBrushes(&stream, 0, &list, 0xFF000000u);
    for (CImage* image : list) {
        if (image == nullptr)
            continue;
        NewBrushRead read{image->GetWidth(), image->GetHeight(), {}};
        for (int y = 0; y < image->GetHeight(); ++y) {
            for (int x = 0; x < image->GetWidth(); ++x)
                read.alpha.push_back(
                    static_cast<uint8_t>(image->GetPixelColor(x, image->GetHeight() - 1 - y, true) >> 24));
        }
        brushes.push_back(read);
    }
    return brushes;
}

// ---- The size dialog ----------------------------------------------------

class QuillsetNewBrushDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(kNewBrushEnglish);
        }
    }
    void TearDown() override
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

    LANGID m_language = 0;
};

TEST_F(QuillsetNewBrushDialogTest, StartsEmptyAndTakesAtMostFiveCharactersABox)
{
    CDialogNewImageOption dialog(nullptr);
    dialog.SetSize(0, 0);
    std::wstring caption;
    std::wstring typedWidth;
    std::wstring typedHeight;
    LRESULT limits[2] = {};
    std::wstring shownWidth = L"?";
    std::wstring shownHeight = L"?";
    CDialogAutoCloser closer([&](HWND window) {
        caption = NewBrushText(window);
        HWND width = ::GetDlgItem(window, IDC_QUILLSET_NEW_BRUSH_WIDTH);
        HWND height = ::GetDlgItem(window, IDC_QUILLSET_NEW_BRUSH_HEIGHT);
        shownWidth = NewBrushText(width);
        shownHeight = NewBrushText(height);
        limits[0] = ::SendMessageW(width, EM_GETLIMITTEXT, 0, 0);
        limits[1] = ::SendMessageW(height, EM_GETLIMITTEXT, 0, 0);
        // Typed, not set: the limit holds what a person types.
        NewBrushType(width, L"100000");
        NewBrushType(height, L"99999");
        typedWidth = NewBrushText(width);
        typedHeight = NewBrushText(height);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(closer.Ran());
    EXPECT_EQ(caption, L"New Brush");
    EXPECT_EQ(shownWidth, L"");
    EXPECT_EQ(shownHeight, L"");
    EXPECT_EQ(limits[0], 5);
    EXPECT_EQ(limits[1], 5);
    EXPECT_EQ(typedWidth, L"10000");
    EXPECT_EQ(typedHeight, L"99999");
    int width = 0;
    int height = 0;
    dialog.GetSize(width, height);
    EXPECT_EQ(width, 10000);
    EXPECT_EQ(height, 99999);
}

TEST_F(QuillsetNewBrushDialogTest, ShowsASizeItIsGivenInDecimal)
{
    CDialogNewImageOption dialog(nullptr);
    dialog.SetSize(64, 7);
    std::wstring shown[2];
    CDialogAutoCloser closer([&](HWND window) {
        shown[0] = NewBrushText(::GetDlgItem(window, IDC_QUILLSET_NEW_BRUSH_WIDTH));
        shown[1] = NewBrushText(::GetDlgItem(window, IDC_QUILLSET_NEW_BRUSH_HEIGHT));
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown[0], L"64");
    EXPECT_EQ(shown[1], L"7");
}

struct NewBrushRefusedSize
{
    const char* name;
    const wchar_t* width;
    const wchar_t* height;
};

const NewBrushRefusedSize kNewBrushRefusedSizes[] = {
    {"both empty", L"", L""},
    {"width 0", L"0", L"32"},
    {"height 0", L"64", L"0"},
    {"negative width", L"-5", L"32"},
    {"negative height", L"64", L"-1"},
    {"text for a width", L"wide", L"32"},
    {"text for a height", L"64", L"x1"},
    {"spaces alone", L"   ", L"32"},
};

TEST_F(QuillsetNewBrushDialogTest, OkStaysOpenSilentlyUntilBothSidesAreNumbersAboveZero)
{
    CDialogNewImageOption dialog(nullptr);
    dialog.SetSize(0, 0);
    std::vector<std::string> closedBy;
    int otherDialogs = 0;
    CDialogAutoCloser closer([&](HWND window) {
        for (const NewBrushRefusedSize& refused : kNewBrushRefusedSizes) {
            NewBrushEnter(window, refused.width, refused.height);
            CDialogAutoCloser::Press(window, IDOK);
            // EndDialog hides the box at once; a refused OK leaves it shown
            // and shows nothing else.
            if (!::IsWindowVisible(window))
                closedBy.push_back(refused.name);
            if (test::FindVisibleThreadWindow(L"#32770") != window)
                ++otherDialogs;
        }
        NewBrushEnter(window, L"64", L"32");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(closer.Ran());
    EXPECT_TRUE(closedBy.empty()) << closedBy.front();
    EXPECT_EQ(otherDialogs, 0);
    int width = 0;
    int height = 0;
    dialog.GetSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
}

TEST_F(QuillsetNewBrushDialogTest, CancelAfterARefusedOkKeepsTheSizeItWasGiven)
{
    CDialogNewImageOption dialog(nullptr);
    dialog.SetSize(0, 0);
    CDialogAutoCloser closer([&](HWND window) {
        NewBrushEnter(window, L"0", L"5");
        CDialogAutoCloser::Press(window, IDOK);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    int width = -1;
    int height = -1;
    dialog.GetSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// ---- The command --------------------------------------------------------

class QuillsetNewBrushRunTest : public QuillsetNewBrushDialogTest
{
protected:
    void SetUp() override
    {
        QuillsetNewBrushDialogTest::SetUp();
        m_settings.sections[L"Quillset"].ints[L"BrushColor"] = static_cast<int>(kNewBrushColour);
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        m_set = m_folder / L"Soft.abr";
        m_setUri = L"quillset:///";
        m_setUri += m_set;
        ASSERT_TRUE(CTempFolder::WriteBytes(m_set, NewBrushTwoBrushSet()));
    }
    void TearDown() override
    {
        for (CKnownPtr<IMonitorService>& watch : m_watches) {
            if (watch)
                watch->Stop();
        }
        m_watches.clear();
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        QuillsetNewBrushDialogTest::TearDown();
    }

    IContextMenuExplorerService* MakeWorker()
    {
        IProvider* provider = nullptr;
        IEnumExplorers* explorers = nullptr;
        IExplorer* explorer = nullptr;
        void* part = nullptr;
        if (m_service->FindProvider(&IID_IExplorerProvider, &provider) != 1 ||
            static_cast<IExplorerProvider*>(provider)->EnumExplorers(&explorers) != 1)
            return nullptr;
        explorers->Reset();
        if (explorers->Next(&explorer) != 1 || explorer->QueryInterface(IID_IContextMenuExplorer, &part) != 1)
            return nullptr;
        IContextMenuExplorerService* worker = nullptr;
        if (static_cast<IContextMenuExplorer*>(part)->CreateService(&worker) != 1)
            return nullptr;
        m_worker.Attach(worker);
        return worker;
    }

    // A watch of the set under uri, whose events go to m_log.
    void Watch(const wchar_t* uri)
    {
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IMonitorProvider, &provider), 1);
        IMonitorService* made = nullptr;
        ASSERT_EQ(static_cast<IMonitorProvider*>(provider)->CreateService(&made), 1);
        m_watches.emplace_back(made);
        made->SetController(&m_controller);
        ASSERT_EQ(made->Start(uri), 0);
    }

    // Runs the command over the set's URI; every dialog it shows goes to
    // answer, which gets the dialog and whether it is the size dialog.
    int Run(const std::function<void(HWND, bool)>& answer)
    {
        IContextMenuExplorerService* worker = MakeWorker();
        EXPECT_NE(worker, nullptr);
        if (worker == nullptr)
            return -1;
        CDialogAutoCloser closer(
            [&](HWND window) {
                answer(window, ::GetDlgItem(window, IDC_QUILLSET_NEW_BRUSH_WIDTH) != nullptr);
            },
            true);
        return worker->Run(nullptr, m_setUri, 0, nullptr);
    }

    CTempFolder m_folder;
    CString m_set;
    CString m_setUri;
    test::CFakeSettings m_settings;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    CKnownPtr<IContextMenuExplorerService> m_worker;
    test::CEventLog m_log;
    test::CRecordingMonitorController m_controller{m_log};
    std::vector<CKnownPtr<IMonitorService>> m_watches;
};

TEST_F(QuillsetNewBrushRunTest, EnteringASizeAppendsAnEmptyBrushAndTellsTheSetsWatchOnce)
{
    Watch(m_setUri);
    // The plain path names the same set, but the watch hears only of its
    // own URI.
    Watch(m_set);
    int sizeDialogs = 0;
    int otherDialogs = 0;
    const int ran = Run([&](HWND window, bool sizeDialog) {
        if (!sizeDialog) {
            ++otherDialogs;
            ::SendMessageW(window, WM_CLOSE, 0, 0);
            return;
        }
        ++sizeDialogs;
        NewBrushEnter(window, L"64", L"32");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sizeDialogs, 1);
    EXPECT_EQ(otherDialogs, 0);

    int result = 1;
    const std::vector<NewBrushRead> brushes = NewBrushReadSet(m_set, &result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(brushes.size(), 3u);
    EXPECT_EQ(brushes[0].alpha, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(brushes[1].alpha, (Bytes{9, 8, 7, 6}));
    EXPECT_EQ(brushes[2].width, 64);
    EXPECT_EQ(brushes[2].height, 32);
    EXPECT_EQ(brushes[2].alpha, Bytes(64 * 32, 0));

    CString brushUri(m_setUri);
    brushUri += L"?3.abr";
    const std::vector<std::wstring> expected = {L"added " + std::wstring(brushUri.GetText()) +
                                                L" name=Soft-3.abr ext=abr flags=0"};
    EXPECT_EQ(m_log.Lines(), expected);
}

TEST_F(QuillsetNewBrushRunTest, ACancelledDialogChangesNothingAndTellsNobody)
{
    Watch(m_setUri);
    EXPECT_EQ(Run([](HWND window, bool) { CDialogAutoCloser::Press(window, IDCANCEL); }), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(m_set), NewBrushTwoBrushSet());
    EXPECT_TRUE(m_log.Lines().empty());
}

// Sizes the dialog takes but no set can hold: beyond what the image model
// makes, or a side the codec would never read back. The command ends
// without a word and the set stays as it was.
TEST_F(QuillsetNewBrushRunTest, ASizeNoSetCanHoldEndsSilentlyBeforeTheFile)
{
    Watch(m_setUri);
    struct Oversized
    {
        const wchar_t* width;
        const wchar_t* height;
    };
    for (const Oversized& size :
         {Oversized{L"99999", L"99999"}, Oversized{L"30001", L"1"}, Oversized{L"1", L"99999"}}) {
        SCOPED_TRACE(testing::Message() << "size " << size.width << " x " << size.height);
        int otherDialogs = 0;
        const int ran = Run([&](HWND window, bool sizeDialog) {
            if (!sizeDialog) {
                ++otherDialogs;
                ::SendMessageW(window, WM_CLOSE, 0, 0);
                return;
            }
            NewBrushEnter(window, size.width, size.height);
            CDialogAutoCloser::Press(window, IDOK);
        });
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(otherDialogs, 0);
        EXPECT_EQ(CTempFolder::ReadBytes(m_set), NewBrushTwoBrushSet());
    }
    EXPECT_TRUE(m_log.Lines().empty());
}

// The set cannot be rewritten: the error message names it, with the
// service's name as its caption, and the file stays byte for byte as it was.
TEST_F(QuillsetNewBrushRunTest, ASetThatCannotBeRewrittenShowsTheMessageAndStaysAsItWas)
{
    Watch(m_setUri);
    struct Refusal
    {
        const char* name;
        Bytes set;
        bool heldOpen;
        bool readOnly;
    };
    // Bytes that say version 2 and two brushes and then end.
    const Bytes whole = NewBrushTwoBrushSet();
    const Bytes truncated(whole.begin(), whole.begin() + 12);
    const Refusal refusals[] = {
        {"read-only set", whole, false, true},
        {"set held open by another program", whole, true, false},
        {"set the codec cannot read", truncated, false, false},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ASSERT_TRUE(CTempFolder::WriteBytes(m_set, refusal.set));
        if (refusal.readOnly) {
            ASSERT_TRUE(::SetFileAttributesW(m_set, FILE_ATTRIBUTE_READONLY));
        }
        CKernelHandle held;
        if (refusal.heldOpen) {
            held.Attach(::CreateFileW(m_set, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_NE(held.Get(), INVALID_HANDLE_VALUE);
        }
        std::vector<std::wstring> captions;
        std::vector<std::wstring> texts;
        const int ran = Run([&](HWND window, bool sizeDialog) {
            if (sizeDialog) {
                NewBrushEnter(window, L"64", L"32");
                CDialogAutoCloser::Press(window, IDOK);
                return;
            }
            captions.push_back(NewBrushText(window));
            HWND button = nullptr;
            for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                texts.push_back(NewBrushText(child));
                wchar_t name[16] = {};
                ::GetClassNameW(child, name, 16);
                if (button == nullptr && lstrcmpiW(name, L"Button") == 0)
                    button = child;
            }
            if (button != nullptr)
                ::SendMessageW(button, BM_CLICK, 0, 0);
            else
                ::SendMessageW(window, WM_CLOSE, 0, 0);
        });
        held.Close();
        ::SetFileAttributesW(m_set, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(captions, std::vector<std::wstring>{L"ABR Service"});
        const std::wstring message =
            L"Error happened when creating a new brush in file \"" + std::wstring(m_set.GetText()) + L"\".";
        EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end()) << "no text reads " << message;
        EXPECT_EQ(CTempFolder::ReadBytes(m_set), refusal.set);
        // Nothing else of the refused rewrite is left in the set's folder.
        WIN32_FIND_DATAW found{};
        CString pattern = m_folder / L"*";
        int files = 0;
        CFindHandle search(::FindFirstFileW(pattern, &found));
        if (search.Get() != INVALID_HANDLE_VALUE) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ++files;
            } while (::FindNextFileW(search.Get(), &found));
        }
        EXPECT_EQ(files, 1);
    }
    EXPECT_TRUE(m_log.Lines().empty());
}

} // namespace quillset_new_explorer_window_tests
