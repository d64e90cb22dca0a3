// The Self service over packages the tests write with the package writer and
// the project's JPEG encoder, each named to the service as its own
// executable: the entries listed and read through the program's service
// manager, passwords through its password store with a scripted prompt,
// other files refused unopened, and damaged packages refused clearly.
#include "base/core/Platform.h"

#include "base/archive/SelfExtractor.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataMemory.h"
#include "services/basic/PasswordPrompter.h"
#include "services/manager/ServiceMgr.h"
#include "image/data/ImageData.h"
#include "sources/SourceServices.h"
#include "sources/common/SourceTestSupport.h"
#include "sources/self/ServiceSelf.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace self_source_tests {

using test::Bytes;
using test::CTempFolder;

// The package the service of the next manager takes for its own executable.
CString g_package;

IService* MakeSources(const wchar_t* key, bool (*probe)())
{
    if (key != nullptr && wcscmp(key, L"Self") == 0)
        return new (std::nothrow) CServiceSelf(g_package);
    return CreateSourceService(key, probe);
}

// A side x side JPEG of the project's encoder, its colour by seed.
Bytes Jpeg(int width, int height, int seed)
{
    CImageJPG image;
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y,
                                0xFF000000u | static_cast<uint32_t>((x * 40 + seed * 70) & 0xFF) << 16 |
                                    static_cast<uint32_t>((y * 30 + seed) & 0xFF) << 8,
                                true);
    }
    CMemoryStream stream;
    if (image.Encode(&stream, 90) != kResultOk)
        return {};
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

struct Packed
{
    std::wstring name;
    Bytes data;
};

// Writes program bytes, the entries, their directory and the trailer.
bool WritePackage(const CString& path, const std::vector<Packed>& entries, uint32_t kind = 0,
                  const wchar_t* password = nullptr)
{
    CTempFolder scratch;
    const CString program = scratch / L"program.exe";
    if (!CTempFolder::WriteBytes(program, CTempFolder::Bytes("MZ the stand-in program")))
        return false;
    CSelfExtractor writer;
    if (writer.Create(program, path) != kResultOk)
        return false;
    for (const Packed& entry : entries) {
        CMemoryStream data;
        if (data.Write(entry.data.data(), static_cast<uint32_t>(entry.data.size())) != entry.data.size() ||
            !data.Seek(0, 0, nullptr) ||
            writer.AddStream(entry.name.c_str(), &data, kind, password) != kResultOk)
            return false;
    }
    const uint8_t block[8] = {8, 0, 0, 0, 2, 0, 0, 0};
    return writer.FinishWrite() == kResultOk && writer.WriteStartupBlock(block, sizeof(block)) == kResultOk &&
           writer.WriteTrailer() == kResultOk;
}

// Answers the password dialog from a script: each answer in turn, an empty
// one as a cancel.
class ScriptedPrompter : public CPasswordPrompter
{
public:
    std::vector<std::wstring> answers;
    int prompts = 0;
    std::wstring lastKey;

    bool Prompt(HWND, CPasswordPrompt& prompt) override
    {
        lastKey = prompt.key.GetText();
        const size_t turn = static_cast<size_t>(prompts++);
        if (turn >= answers.size() || answers[turn].empty())
            return false;
        prompt.password = answers[turn].c_str();
        return true;
    }
};

struct Item
{
    std::wstring uri;
    std::wstring name;
    std::wstring format;
    int64_t size;
};

class RecordingController final : public test::CSourceTestController
{
public:
    std::vector<Item> items;

protected:
    void Record(IImageSource* source) override
    {
        items.push_back({source->GetUri(), source->GetName(), source->GetFormat(), source->GetFileSize()});
    }
};

// A reader's controller that may ask the user.
class AskingController final : public IDataServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return silent ? 1 : 0; }
    HWND GetOwnerWindow() override { return nullptr; }

    bool silent = false;
};

class SelfSource : public ::testing::Test
{
protected:
    void StartManager(const CString& package)
    {
        g_package = package;
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = folder / L"Pixavon.exe";
        options.sourceFactory = &MakeSources;
        manager = std::make_unique<CServiceMgr>(options);
        ASSERT_EQ(manager->Start(), kResultOk);
        manager->GetPasswordHandler()->SetPrompter(&prompter);
    }

    int List(const wchar_t* location, std::vector<Item>& items, int cancelAfter = -1)
    {
        ISourceProvider* provider = manager->FindSourceProvider(location);
        // Only the package's own path finds the provider; other paths go to
        // it directly.
        if (provider == nullptr)
            provider = SelfProvider();
        if (provider == nullptr)
            return -100;
        ISourceService* created = nullptr;
        if (provider->CreateService(&created) != 1)
            return -101;
        CKnownPtr<ISourceService> worker(created);
        RecordingController controller;
        controller.cancelAfter = cancelAfter;
        worker->SetController(&controller);
        const int result = worker->Search(location);
        worker.Reset();
        items = controller.items;
        return result;
    }

    IProvider* FindSelfProvider(const GUID& kind)
    {
        for (int i = 0; i < manager->GetServiceCount(); ++i) {
            IService* service = manager->GetService(i);
            if (wcscmp(service->GetKey(), L"Self") != 0)
                continue;
            IEnumProviders* providers = nullptr;
            IProvider* provider = nullptr;
            if (service->EnumProviders(&providers) == 1 && service->FindProvider(&kind, &provider) == 1)
                return provider;
        }
        return nullptr;
    }
    ISourceProvider* SelfProvider()
    {
        return static_cast<ISourceProvider*>(FindSelfProvider(IID_ISourceProvider));
    }
    IDataProvider* SelfDataProvider()
    {
        return static_cast<IDataProvider*>(FindSelfProvider(IID_IDataProvider));
    }

    // Reads the item through the Self data provider; the bytes in data.
    int Read(const wchar_t* uri, Bytes& data)
    {
        data.clear();
        IDataProvider* provider = SelfDataProvider();
        if (provider == nullptr)
            return -100;
        IDataService* created = nullptr;
        if (provider->CreateService(&created) != 1)
            return -101;
        CKnownPtr<IDataService> worker(created);
        worker->SetController(&reader);
        IImageData* out = nullptr;
        CDataServiceParam param;
        param.uri = uri;
        param.data = &out;
        const int result = worker->Execute(&param);
        CKnownPtr<IImageData> owned(out);
        if (result == kResultOk && owned) {
            Stream* stream = static_cast<Stream*>(owned.Get());
            uint8_t buffer[4096];
            for (uint32_t n; (n = stream->Read(buffer, sizeof(buffer))) > 0;)
                data.insert(data.end(), buffer, buffer + n);
        }
        return result;
    }

    CString ItemUri(const CString& package, const wchar_t* name)
    {
        CString uri = package;
        uri += L"\\";
        uri += name;
        return uri;
    }

    CTempFolder folder;
    ScriptedPrompter prompter;
    AskingController reader;
    std::unique_ptr<CServiceMgr> manager;
};

TEST_F(SelfSource, ListsAndReadsThePackagesEntriesInTheirOrder)
{
    const std::vector<Packed> entries = {
        {L"1.jpg", Jpeg(6, 4, 1)}, {L"2.jpg", Jpeg(3, 5, 2)}, {L"3.jpg", Jpeg(8, 8, 3)}};
    const CString package = folder / L"Trip.exe";
    ASSERT_TRUE(WritePackage(package, entries));
    StartManager(package);

    // The location is found by any case of its letters.
    std::wstring upper(package.GetText());
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    EXPECT_NE(manager->FindSourceProvider(upper.c_str()), nullptr);

    std::vector<Item> items;
    ASSERT_EQ(List(package, items), kResultOk);
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, entries[i].name);
        EXPECT_EQ(items[i].uri, std::wstring(ItemUri(package, entries[i].name.c_str()).GetText()));
        EXPECT_EQ(items[i].format, L"jpg");
        EXPECT_EQ(items[i].size, static_cast<int64_t>(entries[i].data.size()));
    }

    // Each entry reads back byte for byte, whatever the case of its name,
    // and decodes.
    Bytes data;
    ASSERT_EQ(Read(ItemUri(package, L"2.JPG"), data), kResultOk);
    EXPECT_EQ(data, entries[1].data);
    CImageJPG decoded;
    CMemoryStream stream;
    stream.Write(data.data(), static_cast<uint32_t>(data.size()));
    stream.Seek(0, 0, nullptr);
    ASSERT_EQ(decoded.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(decoded.GetWidth(), 3);
    EXPECT_EQ(std::abs(decoded.GetHeight()), 5);
    EXPECT_EQ(prompter.prompts, 0);

    EXPECT_EQ(Read(ItemUri(package, L"4.jpg"), data), kResultNotFound);

    // A browse that stops after the first item ends the listing there.
    EXPECT_EQ(List(package, items, 1), kResultCancelled);
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(SelfSource, OtherFilesAreRefusedUnopened)
{
    const CString package = folder / L"Trip.exe";
    ASSERT_TRUE(WritePackage(package, {{L"1.jpg", Jpeg(2, 2, 1)}}));
    // Another package beside it, whole and readable, is still not this one.
    const CString other = folder / L"Other.exe";
    ASSERT_TRUE(WritePackage(other, {{L"1.jpg", Jpeg(2, 2, 1)}}));
    StartManager(package);

    EXPECT_EQ(manager->FindSourceProvider(other), nullptr);
    IDataProvider* data = SelfDataProvider();
    ASSERT_NE(data, nullptr);
    CString trailing = package;
    trailing += L"\\\\1.jpg";
    const struct
    {
        const char* name;
        CString uri;
        int canRead;
        int result;
    } cases[] = {
        {"entry of another package", ItemUri(other, L"1.jpg"), 0, kResultNotSupported},
        {"the package itself", package, 0, kResultNotSupported},
        {"a name inside a folder of the package's name", ItemUri(ItemUri(package, L"sub"), L"1.jpg"), 0,
         kResultNotSupported},
        {"a doubled separator", trailing, 1, kResultOk},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data->CanRead(c.uri), c.canRead) << c.name;
        Bytes bytes;
        EXPECT_EQ(Read(c.uri, bytes), c.result) << c.name;
    }
    std::vector<Item> items;
    EXPECT_EQ(List(other, items), kResultNotSupported);
    EXPECT_TRUE(items.empty());
}

TEST_F(SelfSource, ProtectedEntriesAskThroughTheHostsPasswordStore)
{
    const Bytes picture = Jpeg(5, 5, 4);
    for (const uint32_t kind : {CSelfExtractor::kCheckedEntry, CSelfExtractor::kEncipheredEntry}) {
        const CString package = folder / (L"Locked" + std::to_wstring(kind) + L".exe").c_str();
        ASSERT_TRUE(WritePackage(package, {{L"1.jpg", picture}}, kind, L"open sesame"));
        StartManager(package);
        const CString uri = ItemUri(package, L"1.jpg");

        // Cancelling the prompt leaves the picture unread.
        Bytes data;
        prompter = ScriptedPrompter{};
        prompter.answers = {L""};
        EXPECT_EQ(Read(uri, data), kResultPassword) << kind;
        EXPECT_TRUE(data.empty());
        EXPECT_EQ(prompter.prompts, 1);
        manager->GetPasswordHandler()->ResetCancel();

        // Three wrong answers, and the picture stays unread.
        prompter = ScriptedPrompter{};
        prompter.answers = {L"sesame", L"open", L"close sesame"};
        EXPECT_EQ(Read(uri, data), kResultPassword) << kind;
        EXPECT_EQ(prompter.prompts, 3);
        EXPECT_EQ(prompter.lastKey, std::wstring(package.GetText()));

        // A wrong try, then the right one; the store then remembers it.
        prompter = ScriptedPrompter{};
        prompter.answers = {L"wrong", L"open sesame"};
        ASSERT_EQ(Read(uri, data), kResultOk) << kind;
        EXPECT_EQ(data, picture);
        EXPECT_EQ(Read(uri, data), kResultOk) << kind;
        EXPECT_EQ(data, picture);
        EXPECT_LE(prompter.prompts, 2);

        // Listing needs no password.
        std::vector<Item> items;
        EXPECT_EQ(List(package, items), kResultOk);
        EXPECT_EQ(items.size(), 1u);
        manager.reset();
    }
}

TEST_F(SelfSource, ASilentReaderIsNeverPrompted)
{
    const CString package = folder / L"Quiet.exe";
    ASSERT_TRUE(WritePackage(package, {{L"1.jpg", Jpeg(2, 2, 5)}}, CSelfExtractor::kEncipheredEntry, L"pw"));
    StartManager(package);
    reader.silent = true;
    prompter.answers = {L"pw"};
    Bytes data;
    EXPECT_EQ(Read(ItemUri(package, L"1.jpg"), data), kResultPassword);
    EXPECT_EQ(prompter.prompts, 0);
}

// Offsets inside a package of one stored entry, counted from the end.
struct Layout
{
    size_t size;
    size_t directory;
};

Layout PackageLayout(const Bytes& file)
{
    const uint8_t* trailer = file.data() + file.size() - 28;
    const uint32_t block = trailer[20] | trailer[21] << 8 | trailer[22] << 16 | uint32_t(trailer[23]) << 24;
    const uint32_t directory =
        trailer[24] | trailer[25] << 8 | trailer[26] << 16 | uint32_t(trailer[27]) << 24;
    return {file.size(), file.size() - 28 - block - directory};
}

void PutLe32At(Bytes& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST_F(SelfSource, DamagedPackagesAreRefusedClearly)
{
    const CString good = folder / L"Good.exe";
    ASSERT_TRUE(WritePackage(good, {{L"1.jpg", Jpeg(4, 4, 6)}}));
    const Bytes whole = CTempFolder::ReadBytes(good);
    const Layout layout = PackageLayout(whole);

    // A record of a stored entry: offset, kind, size, stored size, name,
    // name length; then the entry count.
    const struct
    {
        const char* name;
        std::function<void(Bytes&)> damage;
        int listed;
        int read;
    } cases[] = {
        {"cut in the middle", [](Bytes& f) { f.resize(f.size() / 2); }, kResultFail, kResultFail},
        {"cut inside the trailer", [](Bytes& f) { f.resize(f.size() - 5); }, kResultFail, kResultFail},
        {"no package at all", [](Bytes& f) { f.assign(40, 'x'); }, kResultFail, kResultFail},
        {"directory larger than the file", [&](Bytes& f) { PutLe32At(f, f.size() - 4, 0x7FFFFF00u); },
         kResultFail, kResultFail},
        {"start-up block larger than the file", [&](Bytes& f) { PutLe32At(f, f.size() - 8, 0xFFFFFFF0u); },
         kResultFail, kResultFail},
        {"entry count past the records", [&](Bytes& f) { PutLe32At(f, layout.size - 28 - 8 - 4, 5000); },
         kResultFail, kResultFail},
        {"entry data past the end",
         [&](Bytes& f) { PutLe32At(f, layout.directory, static_cast<uint32_t>(f.size())); }, kResultFail,
         kResultFail},
        {"stored size past the end", [&](Bytes& f) { PutLe32At(f, layout.directory + 12, 0x7FFFFFFFu); },
         kResultFail, kResultFail},
        {"name length past the directory",
         [&](Bytes& f) { PutLe32At(f, layout.size - 28 - 8 - 8, 0x100000u); }, kResultFail, kResultFail},
    };
    for (const auto& c : cases) {
        const CString package = folder / L"Damaged.exe";
        Bytes damaged = whole;
        c.damage(damaged);
        ASSERT_TRUE(CTempFolder::WriteBytes(package, damaged)) << c.name;
        StartManager(package);
        std::vector<Item> items;
        EXPECT_EQ(List(package, items), c.listed) << c.name;
        EXPECT_TRUE(items.empty()) << c.name;
        Bytes data;
        EXPECT_EQ(Read(ItemUri(package, L"1.jpg"), data), c.read) << c.name;
        EXPECT_TRUE(data.empty()) << c.name;
        manager.reset();
    }
}

TEST_F(SelfSource, APackageWithoutEntriesCannotBeListed)
{
    const CString package = folder / L"Saver.scr";
    ASSERT_TRUE(WritePackage(package, {}));
    StartManager(package);
    std::vector<Item> items;
    EXPECT_EQ(List(package, items), kResultFail);
    EXPECT_TRUE(items.empty());
}

} // namespace self_source_tests
