// The host fakes that plug-in tests lean on keep the host's rules: the
// scripted password store (remembering, sharing, declining, one question at
// a time) and the processors' work on image data.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "support/FakeProcessors.h"
#include "support/ScriptedPasswords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// One call's answer and the text it handed out.
struct SPasswordAnswer
{
    int result;
    std::wstring text;
};

SPasswordAnswer LookUpPassword(test::CScriptedPasswords& passwords, const wchar_t* key)
{
    CKnownPtr<CStringImpl> text(new CStringImpl);
    const int result = passwords.LookupPassword(key, text.Get());
    return {result, text->GetString()};
}

SPasswordAnswer AskForPassword(test::CScriptedPasswords& passwords, const wchar_t* key)
{
    CKnownPtr<CStringImpl> text(new CStringImpl);
    const int result = passwords.AskPassword(nullptr, key, text.Get());
    return {result, text->GetString()};
}

TEST(ScriptedPasswords, LooksUpTheKeysOwnPasswordAndTheLastOneOnlyWhenSharing)
{
    struct SCase
    {
        const char* what;
        int share;
        const wchar_t* key;
        int result;
        const wchar_t* text;
    };
    const SCase cases[] = {
        {"own password", 1, L"a.jpg", 1, L"alpha"},
        {"own password, not sharing", 0, L"a.jpg", 1, L"alpha"},
        {"shared last password", 1, L"b.jpg", 1, L"last"},
        {"nothing without sharing", 0, L"b.jpg", 0, L""},
    };
    for (const SCase& c : cases) {
        test::CScriptedPasswords passwords;
        passwords.sharePassword = c.share;
        passwords.Know(L"a.jpg", L"alpha");
        passwords.Know(L"", L"last");
        const SPasswordAnswer answer = LookUpPassword(passwords, c.key);
        EXPECT_EQ(answer.result, c.result) << c.what;
        EXPECT_EQ(answer.text, c.text) << c.what;
    }
    test::CScriptedPasswords passwords;
    CKnownPtr<CStringImpl> text(new CStringImpl);
    EXPECT_EQ(passwords.LookupPassword(nullptr, text.Get()), 0);
    EXPECT_EQ(passwords.LookupPassword(L"a.jpg", nullptr), 0);
    EXPECT_EQ(passwords.asks.load(), 0) << "a look-up shows no dialog";
}

TEST(ScriptedPasswords, RemembersAnEnteredPasswordAndStopsAskingAfterADeclineUntilReset)
{
    test::CScriptedPasswords passwords;
    passwords.sharePassword = 0;
    passwords.Script(L"first");
    passwords.Script(std::wstring());
    passwords.Script(std::nullopt);
    passwords.Script(L"after reset");

    EXPECT_EQ(AskForPassword(passwords, L"a.jpg").text, L"first");
    EXPECT_EQ(LookUpPassword(passwords, L"a.jpg").text, L"first") << "remembered for its key";
    // An empty entry is no password, and nothing is remembered.
    EXPECT_EQ(AskForPassword(passwords, L"b.jpg").result, 0);
    EXPECT_EQ(LookUpPassword(passwords, L"b.jpg").result, 0);
    EXPECT_FALSE(passwords.IsDeclined());

    EXPECT_EQ(AskForPassword(passwords, L"c.jpg").result, 0);
    EXPECT_TRUE(passwords.IsDeclined());
    EXPECT_EQ(AskForPassword(passwords, L"d.jpg").result, 0) << "declined: answered at once";
    EXPECT_EQ(passwords.asks.load(), 3);

    EXPECT_EQ(passwords.ResetCancel(), 1);
    const SPasswordAnswer answer = AskForPassword(passwords, L"d.jpg");
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.text, L"after reset");
    EXPECT_EQ(passwords.AskedKeys(), (std::vector<std::wstring>{L"a.jpg", L"b.jpg", L"c.jpg", L"d.jpg"}));
    // With the script used up, the next dialog declines.
    EXPECT_EQ(AskForPassword(passwords, L"e.jpg").result, 0);
    EXPECT_TRUE(passwords.IsDeclined());
}

TEST(ScriptedPasswords, AQuestionThatWaitedForAnotherShowsNoDialogAndTakesItsKeysPassword)
{
    struct SCase
    {
        const char* what;
        const wchar_t* waitingKey;
        int result;
        const wchar_t* text;
    };
    const SCase cases[] = {
        {"same key: served by the open dialog", L"a.jpg", 1, L"typed"},
        {"other key: nothing of its own", L"b.jpg", 0, L""},
    };
    for (const SCase& c : cases) {
        test::CScriptedPasswords passwords;
        passwords.Script(L"typed");
        passwords.Script(L"never shown");
        SPasswordAnswer waited{-1, L""};
        std::thread second;
        passwords.whileAsking = [&](const std::wstring&) {
            if (second.joinable())
                return;
            second = std::thread([&] { waited = AskForPassword(passwords, c.waitingKey); });
            // The dialog stays open until the second question waits its turn.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (passwords.queued.load() < 2 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        };
        const SPasswordAnswer first = AskForPassword(passwords, L"a.jpg");
        ASSERT_TRUE(second.joinable()) << c.what;
        second.join();
        EXPECT_EQ(passwords.queued.load(), 2) << c.what;
        EXPECT_EQ(first.text, L"typed") << c.what;
        EXPECT_EQ(waited.result, c.result) << c.what;
        EXPECT_EQ(waited.text, c.text) << c.what;
        EXPECT_EQ(passwords.asks.load(), 1) << c.what;
    }
}

// A 24-bit frame whose pixel (x, y) is blue 10x+y, green 100, red 200.
CImage* MakeProcessorFrame(int width, int height)
{
    auto* image = new CImage();
    EXPECT_TRUE(image->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24));
    for (int y = 0; y < height; ++y) {
        BYTE* pixel = image->GetRow(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            pixel[0] = static_cast<BYTE>(10 * x + y);
            pixel[1] = 100;
            pixel[2] = 200;
        }
    }
    return image;
}

CKnownPtr<CImageDataMemory> MakeProcessorInput(int frames)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageArray images;
    for (int frame = 0; frame < frames; ++frame)
        images.Add(MakeProcessorFrame(3 + frame, 2));
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    EXPECT_EQ(helper.EncodeFrames(&images, 0, 0, 0), 0);
    data->Seek(0, 0, nullptr);
    return data;
}

// Per frame: width, height, then blue, green, red of pixels (0, 0) and
// (width - 1, height - 1).
std::vector<std::vector<int>> ReadProcessorOutput(CImageDataMemory* data)
{
    std::vector<std::vector<int>> frames;
    data->Seek(0, 0, nullptr);
    CImageArray images;
    CImageDataHelper helper(static_cast<Stream*>(data));
    if (helper.DecodeFrames(&images, 0) != 0)
        return frames;
    for (int index = 0; index < images.GetSize(); ++index) {
        CImage* image = images.GetAt(index);
        const int width = image->GetWidth();
        const int height = image->GetHeight();
        const BYTE* first = image->GetRow(0);
        const BYTE* last = image->GetRow(height - 1) + 3 * (width - 1);
        frames.push_back({width, height, first[0], first[1], first[2], last[0], last[1], last[2]});
    }
    return frames;
}

TEST(FakeProcessors, TheStandardSetInvertsEnlargesAndCancelsItsOptions)
{
    test::CServiceLog log;
    CKnownPtr<test::CFakeProcessorProvider> provider(new test::CFakeProcessorProvider);
    provider->AddStandardSet(&log);

    // Each walk starts from the first processor.
    std::vector<std::wstring> names;
    for (int walk = 0; walk < 2; ++walk) {
        IEnumProcessors* processors = nullptr;
        ASSERT_EQ(provider->EnumProcessors(&processors), 1);
        IProcessor* processor = nullptr;
        while (processors->Next(&processor) == 1) {
            names.push_back(processor->GetName());
            EXPECT_EQ(processor->GetProvider(), provider.Get());
        }
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Invert", L"Enlarge", L"Options", L"Invert", L"Enlarge",
                                                L"Options"}));

    struct SCase
    {
        const char* what;
        size_t processor;
        int options;
        int result;
        std::vector<std::vector<int>> frames;
    };
    const SCase cases[] = {
        {"invert",
         0,
         1,
         1,
         {{3, 2, 255, 155, 55, 255 - 21, 155, 55}, {4, 2, 255, 155, 55, 255 - 31, 155, 55}}},
        {"enlarge", 1, 1, 1, {{6, 4, 0, 100, 200, 21, 100, 200}, {8, 4, 0, 100, 200, 31, 100, 200}}},
        {"options cancelled, image untouched",
         2,
         0,
         1,
         {{3, 2, 0, 100, 200, 21, 100, 200}, {4, 2, 0, 100, 200, 31, 100, 200}}},
    };
    for (const SCase& c : cases) {
        CKnownPtr<CImageDataMemory> data = MakeProcessorInput(2);
        IProcessorService* created = nullptr;
        ASSERT_EQ(provider->GetAt(c.processor)->CreateService(&created), 1) << c.what;
        CKnownPtr<IProcessorService> step(created);
        EXPECT_EQ(step->ShowOptions(nullptr, data.Get()), c.options) << c.what;
        EXPECT_EQ(step->Apply(data.Get()), c.result) << c.what;
        EXPECT_EQ(ReadProcessorOutput(data.Get()), c.frames) << c.what;
    }
    EXPECT_EQ(log.optionsShown, 3);
    EXPECT_TRUE(log.optionsHadImage);
    EXPECT_EQ(log.applies, 3);
    EXPECT_EQ(log.releases, 3);
    EXPECT_EQ(provider->GetAt(2)->OpensDialog(), 1);
}

TEST(FakeProcessors, WorkThatCannotBeDoneFailsAndLeavesTheDataAsItWas)
{
    test::CFakeProcessor invert(L"Invert", L"", false);
    invert.work = test::ProcessorWork::Invert;
    IProcessorService* created = nullptr;
    ASSERT_EQ(invert.CreateService(&created), 1);
    CKnownPtr<IProcessorService> step(created);
    EXPECT_EQ(step->Apply(nullptr), 0);

    // Not an image container.
    CKnownPtr<CImageDataMemory> bytes(new CImageDataMemory);
    bytes->Write("not a container", 15);
    EXPECT_EQ(step->Apply(bytes.Get()), 0);
    EXPECT_EQ(bytes->GetSize(), 15u);

    // An 8-bit frame is a depth the fake does not invert.
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImage gray;
    ASSERT_TRUE(gray.Create(4, 4, 8));
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    ASSERT_TRUE(helper.EncodeImage(&gray));
    const uint32_t size = data->GetSize();
    EXPECT_EQ(step->Apply(data.Get()), 0);
    EXPECT_EQ(data->GetSize(), size);

    test::CFakeProcessor refusing(L"Refuses", L"", false, nullptr, true);
    created = nullptr;
    EXPECT_EQ(refusing.CreateService(&created), 0);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(refusing.CreateService(nullptr), kResultMissingArgument);
}

} // namespace
