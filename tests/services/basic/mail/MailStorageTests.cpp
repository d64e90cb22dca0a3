// The mail storage: what the provider accepts, the message handed to the
// mail program through a fake sender (subject, note, attachment, flags,
// owner), the one retry, the result codes, and the temporary file gone
// afterwards whatever happened. No test reaches a real mail library.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/system/SystemModule.h"
#include "image/data/ImageDataMemory.h"
#include "services/basic/StorageProviderMail.h"
#include "services/basic/mail/MailSender.h"
#include "services/basic/mail/StorageServiceMail.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// What the mail program was handed, copied during the call.
struct SentMessage
{
    HWND owner = nullptr;
    ULONG flags = 0;
    std::string subject;
    std::string note;
    ULONG fileCount = 0;
    ULONG position = 0;
    ULONG fileFlags = 1;
    std::string attachmentPath;
    std::string attachmentName;
    bool hasFileType = true;
    bool hasRecipients = true;
    std::string attachmentBytes;
};

class CFakeMailSender : public CMailSender
{
public:
    int loadResult = 0;
    std::vector<ULONG> answers{SUCCESS_SUCCESS};
    std::vector<SentMessage> sent;
    int loads = 0;
    int unloads = 0;

    int Load() override
    {
        ++loads;
        return loadResult;
    }
    ULONG Send(HWND owner, MapiMessage* message, ULONG flags) override
    {
        SentMessage copy;
        copy.owner = owner;
        copy.flags = flags;
        copy.subject = message->lpszSubject;
        copy.note = message->lpszNoteText;
        copy.fileCount = message->nFileCount;
        copy.hasRecipients = message->lpRecips != nullptr || message->nRecipCount != 0;
        if (message->nFileCount == 1) {
            const MapiFileDesc& file = message->lpFiles[0];
            copy.position = file.nPosition;
            copy.fileFlags = file.flFlags;
            copy.attachmentPath = file.lpszPathName;
            copy.attachmentName = file.lpszFileName;
            copy.hasFileType = file.lpFileType != nullptr;
            copy.attachmentBytes = ReadWhole(file.lpszPathName);
        }
        sent.push_back(copy);
        const size_t index = sent.size() - 1;
        return index < answers.size() ? answers[index] : answers.back();
    }
    void Unload() override { ++unloads; }

    static std::string ReadWhole(const char* path)
    {
        CKernelHandle file(CreateFileA(path, GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
        if (!file)
            return "(missing)";
        std::string bytes;
        char buffer[512];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read != 0)
            bytes.append(buffer, read);
        return bytes;
    }
};

// The names of the files the worker would leave in the temporary folder.
std::set<std::wstring> TemporaryMailFiles()
{
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    std::wstring pattern = std::wstring(folder) + L"img*.tmp";
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    CFindHandle find(FindFirstFileW(pattern.c_str(), &found));
    if (!find)
        return names;
    do {
        names.insert(found.cFileName);
    } while (FindNextFileW(find, &found));
    return names;
}

// An update record with fields marked, as a caller hands it over.
CKnownPtr<CImageUpdate> MarkedUpdate()
{
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    update->SetMask(kUpdateUri | kUpdateFileSize);
    return update;
}

class MailStorageTest : public ::testing::Test
{
protected:
    void SetUp() override { m_before = TemporaryMailFiles(); }
    void TearDown() override { EXPECT_EQ(TemporaryMailFiles(), m_before) << "a temporary file was left"; }

    CKnownPtr<CImageDataMemory> Data(const std::string& bytes)
    {
        CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
        if (!bytes.empty())
            data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        data->Seek(0, 0, nullptr);
        return data;
    }

    int Send(IImageData* data, const wchar_t* folder = L"mail:", const wchar_t* name = L"photo.jpg",
             IImageUpdate* update = nullptr)
    {
        CKnownPtr<CStorageServiceMail> worker(new CStorageServiceMail(nullptr, &m_sender));
        CCreateStorageParam param;
        param.owner = reinterpret_cast<HWND>(0x1234);
        param.targetFolder = folder;
        param.data = data;
        param.fileName = name;
        param.update = update;
        return worker->CreateItem(&param);
    }

    CFakeMailSender m_sender;
    std::set<std::wstring> m_before;
};

TEST_F(MailStorageTest, ProviderStoresOnlyNewItemsUnderTheMailScheme)
{
    CKnownPtr<CStorageProviderMail> provider(new CStorageProviderMail(nullptr));
    struct Case
    {
        const wchar_t* uri;
        const GUID* operation;
        int answer;
    } cases[] = {
        {L"mail:", &IID_ICreateStorageService, 1},
        {L"MAIL:x", &IID_ICreateStorageService, 1},
        {L"Mail:someone", &IID_ICreateStorageService, 1},
        {L"mailto:x", &IID_ICreateStorageService, 0},
        {L"mail", &IID_ICreateStorageService, 0},
        {L"mai", &IID_ICreateStorageService, 0},
        {L"", &IID_ICreateStorageService, 0},
        {nullptr, &IID_ICreateStorageService, 0},
        {L"mail:x", &IID_IDeleteStorageService, 0},
        {L"mail:x", &IID_IUpdateStorageService, 0},
        {L"mail:x", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri != nullptr ? std::wstring(c.uri) : L"(null)");
        EXPECT_EQ(provider->CanStore(c.uri, L"ignored", c.operation), c.answer);
    }
    EXPECT_EQ(provider->SupportsOperation(&IID_ICreateStorageService), 1);
    EXPECT_EQ(provider->SupportsOperation(&IID_IMoveStorageService), 0);
    EXPECT_EQ(provider->GetStorageLevel(), 2);
    EXPECT_EQ(provider->IsContainerStorage(), 0);
    EXPECT_STREQ(provider->GetName(), L"Image Mailing Provider");
}

TEST_F(MailStorageTest, ProviderMakesACreateWorkerOnly)
{
    CKnownPtr<CStorageProviderMail> provider(new CStorageProviderMail(nullptr));
    void* worker = reinterpret_cast<void*>(1);
    EXPECT_EQ(provider->CreateService(&IID_IDeleteStorageService, &worker), 0);
    EXPECT_EQ(worker, nullptr);
    EXPECT_EQ(provider->CreateService(&IID_ICreateStorageService, nullptr), 0);
    ASSERT_EQ(provider->CreateService(&IID_ICreateStorageService, &worker), 1);
    CKnownPtr<ICreateStorageService> create(static_cast<ICreateStorageService*>(worker));
    EXPECT_EQ(create->GetProvider(), provider.Get());
    void* part = nullptr;
    EXPECT_EQ(create->QueryInterface(IID_ICreateStorageService, &part), 1);
    EXPECT_EQ(part, create.Get());
    EXPECT_EQ(create->QueryInterface(IID_IDeleteStorageService, &part), 0);
}

TEST_F(MailStorageTest, HandsTheDataAsTheOneAttachmentOfANewMessage)
{
    CKnownPtr<CImageDataMemory> data = Data("encoded image bytes");
    CKnownPtr<CImageUpdate> update = MarkedUpdate();
    EXPECT_EQ(Send(data.Get(), L"mail:", L"photo.jpg", update.Get()), 0);
    ASSERT_EQ(m_sender.sent.size(), 1u);
    const SentMessage& message = m_sender.sent[0];
    EXPECT_EQ(message.owner, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(message.flags, static_cast<ULONG>(MAPI_LOGON_UI | MAPI_DIALOG));
    EXPECT_EQ(message.flags, 9u);
    EXPECT_EQ(message.subject, "Mailing image: photo.jpg");
    std::string note(54, '-');
    note.append("\r\nSending from Pixavon, https://pixavon.org/");
    EXPECT_EQ(message.note, note);
    EXPECT_FALSE(message.hasRecipients);
    EXPECT_EQ(message.fileCount, 1u);
    EXPECT_EQ(message.fileFlags, 0u);
    EXPECT_EQ(message.position, static_cast<ULONG>(-1));
    EXPECT_FALSE(message.hasFileType);
    // The recipient sees the request's name, whatever the file is called.
    EXPECT_EQ(message.attachmentName, "photo.jpg");
    EXPECT_NE(message.attachmentPath.find(".tmp"), std::string::npos);
    EXPECT_EQ(message.attachmentBytes, "encoded image bytes");
    EXPECT_EQ(GetFileAttributesA(message.attachmentPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(m_sender.loads, 1);
    EXPECT_EQ(m_sender.unloads, 1);
    // The item itself did not change.
    EXPECT_EQ(update->GetMask(), 0u);
}

TEST_F(MailStorageTest, CopiesTheDataFromItsCurrentPositionInChunks)
{
    std::string bytes(4096 * 2 + 17, 'x');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    CKnownPtr<CImageDataMemory> data = Data(bytes);
    data->Seek(5, 0, nullptr);
    EXPECT_EQ(Send(data.Get()), 0);
    ASSERT_EQ(m_sender.sent.size(), 1u);
    EXPECT_EQ(m_sender.sent[0].attachmentBytes, bytes.substr(5));
}

struct AnswerCase
{
    const char* name;
    std::vector<ULONG> answers;
    int result;
    size_t calls;
};

TEST_F(MailStorageTest, RetriesAGeneralFailureOnceAndMapsTheAnswers)
{
    const AnswerCase cases[] = {
        {"sent", {SUCCESS_SUCCESS}, 0, 1},
        {"failure then success", {MAPI_E_FAILURE, SUCCESS_SUCCESS}, 0, 2},
        {"two failures", {MAPI_E_FAILURE, MAPI_E_FAILURE, SUCCESS_SUCCESS}, -2, 2},
        {"cancelled", {MAPI_USER_ABORT}, -3, 1},
        {"failure then cancelled", {MAPI_E_FAILURE, MAPI_USER_ABORT}, -3, 2},
        {"no attachment", {MAPI_E_ATTACHMENT_NOT_FOUND}, -2, 1},
        {"no mailer", {MAPI_E_LOGIN_FAILURE}, -2, 1},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_sender.sent.clear();
        m_sender.answers = c.answers;
        CKnownPtr<CImageDataMemory> data = Data("x");
        CKnownPtr<CImageUpdate> update = MarkedUpdate();
        EXPECT_EQ(Send(data.Get(), L"mail:", L"a.png", update.Get()), c.result);
        EXPECT_EQ(m_sender.sent.size(), c.calls);
        EXPECT_EQ(update->GetMask() == 0, c.result == 0);
        for (const SentMessage& message : m_sender.sent)
            EXPECT_EQ(GetFileAttributesA(message.attachmentPath.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(m_sender.loads, static_cast<int>(std::size(cases)));
    EXPECT_EQ(m_sender.unloads, m_sender.loads);
}

TEST_F(MailStorageTest, NoMailLibraryAnswersMinusSevenAndLeavesNoFile)
{
    m_sender.loadResult = -7;
    CKnownPtr<CImageDataMemory> data = Data("x");
    EXPECT_EQ(Send(data.Get()), -7);
    EXPECT_TRUE(m_sender.sent.empty());
}

TEST_F(MailStorageTest, IncompleteRequestsAreRefusedBeforeAnythingIsWritten)
{
    CKnownPtr<CStorageServiceMail> worker(new CStorageServiceMail(nullptr, &m_sender));
    EXPECT_EQ(worker->CreateItem(nullptr), -17);
    CKnownPtr<CImageDataMemory> data = Data("x");
    EXPECT_EQ(Send(nullptr), -1);
    EXPECT_EQ(Send(data.Get(), L""), -1);
    EXPECT_EQ(Send(data.Get(), nullptr), -1);
    EXPECT_EQ(Send(data.Get(), L"mail:", L""), -1);
    EXPECT_EQ(Send(data.Get(), L"mail:", nullptr), -1);
    // Nothing to attach: no message at all.
    CKnownPtr<CImageDataMemory> empty = Data("");
    EXPECT_EQ(Send(empty.Get()), -1);
    data->Seek(0, 2, nullptr);
    EXPECT_EQ(Send(data.Get()), -1);
    EXPECT_TRUE(m_sender.sent.empty());
    EXPECT_EQ(m_sender.loads, 0);
}

// The folder this program runs from, where plug-ins and language modules
// sit: a file planted there must never be taken for a system library.
std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

TEST(SystemMailSender, NeverLoadsAMailLibraryPlantedBesideTheProgram)
{
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    // A real library under a name the system directory does not have: a
    // bare-name load would find and run the planted copy.
    const std::wstring planted = ProgramFolder() + L"pxplantedmapi.dll";
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\version.dll").c_str(), planted.c_str(), FALSE));
    {
        CLibraryHandle bare(LoadLibraryW(L"pxplantedmapi.dll"));
        EXPECT_TRUE(bare) << "the planted file is what a bare-name load would run";
    }
    CSystemMailSender sender(L"pxplantedmapi.dll");
    EXPECT_EQ(sender.Load(), -7);
    EXPECT_EQ(sender.GetModule(), nullptr);
    EXPECT_TRUE(DeleteFileW(planted.c_str()));
}

TEST(SystemMailSender, ASystemLibraryWithoutTheSendEntryIsNoMailLibrary)
{
    CSystemMailSender sender(L"version.dll");
    EXPECT_EQ(sender.Load(), -7);
    EXPECT_EQ(sender.GetModule(), nullptr);
    MapiMessage message{};
    EXPECT_EQ(SendMailThrough(sender, nullptr, &message), -7);
}

TEST(SystemMailSender, TheProgramsSenderIsTheSystemOneUnlessReplaced)
{
    CFakeMailSender fake;
    CMailSender* previous = SetMailSender(&fake);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(&GetMailSender(), &fake);
    EXPECT_EQ(SetMailSender(nullptr), &fake);
    EXPECT_NE(dynamic_cast<CSystemMailSender*>(&GetMailSender()), nullptr);
}

} // namespace
