#include "base/core/Platform.h"

#include "services/model/RequestCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

IImageData* const kSomeData = reinterpret_cast<IImageData*>(0x1000);
IImage* g_image = nullptr;
IImageData* g_data = nullptr;
IAttributes* g_attributes = nullptr;

CDataServiceParam GoodData()
{
    CDataServiceParam param;
    param.uri = L"a.jpg";
    param.data = &g_data;
    return param;
}

CDecodeServiceParam GoodDecode()
{
    CDecodeServiceParam param;
    param.extension = L"jpg";
    param.image = &g_image;
    return param;
}

CEncodeServiceParam GoodEncode()
{
    CEncodeServiceParam param;
    param.source = kSomeData;
    param.extension = L"jpg";
    param.destination = kSomeData;
    return param;
}

TEST(RequestCheck, RecordsStartWithTheirOwnSize)
{
    EXPECT_EQ(CDataServiceParam().size, 80u);
    EXPECT_EQ(CDecodeServiceParam().size, 72u);
    EXPECT_EQ(CEncodeServiceParam().size, 48u);
    EXPECT_EQ(CAttributeServiceParam().size, 64u);
    EXPECT_EQ(CCreateStorageParam().size, 88u);
    EXPECT_EQ(CDeleteStorageParam().size, 56u);
    EXPECT_EQ(CRenameStorageParam().size, 56u);
    EXPECT_EQ(CUpdateStorageParam().size, 96u);
    EXPECT_EQ(CMoveStorageParam().size, 80u);
    EXPECT_EQ(CEditorServiceParam().size, 112u);
    EXPECT_EQ(COffSiteViewerServiceParam().size, 88u);
}

TEST(RequestCheck, DataRequestsThatCannotBeServedAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(CDataServiceParam&)> spoil;
    };
    const Case cases[] = {
        {"a record that claims fewer bytes", [](CDataServiceParam& p) { p.size = 72; }},
        {"a size of 0", [](CDataServiceParam& p) { p.size = 0; }},
        {"no URI", [](CDataServiceParam& p) { p.uri = nullptr; }},
        {"no out-pointer", [](CDataServiceParam& p) { p.data = nullptr; }},
        {"a negative wanted width", [](CDataServiceParam& p) { p.wantedWidth = -1; }},
        {"a negative wanted height", [](CDataServiceParam& p) { p.wantedHeight = -100; }},
        {"an unknown flag", [](CDataServiceParam& p) { p.flags = kDataFlagThumbnail | 0x8; }},
        {"the top flag bit", [](CDataServiceParam& p) { p.flags = 0x80000000u; }},
    };
    CDataServiceParam good = GoodData();
    good.flags = kDataFlagsKnown;
    good.wantedWidth = 96;
    EXPECT_EQ(CheckRequest(&good), 0);
    EXPECT_EQ(CheckRequest(static_cast<const CDataServiceParam*>(nullptr)), -1);
    for (const Case& c : cases) {
        CDataServiceParam param = GoodData();
        c.spoil(param);
        EXPECT_EQ(CheckRequest(&param), -1) << c.name;
    }
    // A larger record from a newer caller is served.
    good.size = 200;
    EXPECT_EQ(CheckRequest(&good), 0);
}

TEST(RequestCheck, DecodeEncodeAndAttributeRequestsThatCannotBeServedAreRefused)
{
    CDecodeServiceParam decode = GoodDecode();
    EXPECT_EQ(CheckRequest(&decode), 0);
    const std::function<void(CDecodeServiceParam&)> decodeSpoilers[] = {
        [](CDecodeServiceParam& p) { p.size = 71; },
        [](CDecodeServiceParam& p) { p.extension = nullptr; },
        [](CDecodeServiceParam& p) { p.image = nullptr; },
        [](CDecodeServiceParam& p) { p.wantedHeight = -2; },
        [](CDecodeServiceParam& p) { p.flags = 0x10; },
    };
    for (const auto& spoil : decodeSpoilers) {
        CDecodeServiceParam param = GoodDecode();
        spoil(param);
        EXPECT_EQ(CheckRequest(&param), -1);
    }

    CEncodeServiceParam encode = GoodEncode();
    encode.metadataFlags = kEncodeOmitExif;
    EXPECT_EQ(CheckRequest(&encode), 0);
    const std::function<void(CEncodeServiceParam&)> encodeSpoilers[] = {
        [](CEncodeServiceParam& p) { p.size = 40; },
        [](CEncodeServiceParam& p) { p.source = nullptr; },
        [](CEncodeServiceParam& p) { p.extension = nullptr; },
        [](CEncodeServiceParam& p) { p.destination = nullptr; },
        [](CEncodeServiceParam& p) { p.metadataFlags = 0x2; },
        [](CEncodeServiceParam& p) { p.metadataFlags = -1; },
    };
    for (const auto& spoil : encodeSpoilers) {
        CEncodeServiceParam param = GoodEncode();
        spoil(param);
        EXPECT_EQ(CheckRequest(&param), -1);
    }
    EXPECT_EQ(CheckRequest(static_cast<const CEncodeServiceParam*>(nullptr)), -1);

    CAttributeServiceParam attribute;
    attribute.uri = L"a.jpg";
    attribute.attributes = &g_attributes;
    EXPECT_EQ(CheckRequest(&attribute), 0);
    attribute.attributes = nullptr;
    EXPECT_EQ(CheckRequest(&attribute), -1);
}

TEST(RequestCheck, StorageRequestsAnswerMissingArgumentOrUnknownValue)
{
    CCreateStorageParam create;
    create.targetFolder = L"C:\\";
    create.data = kSomeData;
    create.fileName = L"a.jpg";
    EXPECT_EQ(CheckRequest(&create), 0);
    // Asking is the worker's answer for a taken name only.
    create.conflictMode = 3;
    EXPECT_EQ(CheckRequest(&create), 0);
    create.conflictMode = -1;
    EXPECT_EQ(CheckRequest(&create), -6);
    create.conflictMode = kConflictFreeName;
    create.fileName = nullptr;
    EXPECT_EQ(CheckRequest(&create), -17);

    CDeleteStorageParam remove;
    EXPECT_EQ(CheckRequest(&remove), -17);
    remove.path = L"C:\\a.jpg";
    EXPECT_EQ(CheckRequest(&remove), 0);
    remove.size = 48;
    EXPECT_EQ(CheckRequest(&remove), -17);

    CRenameStorageParam rename;
    rename.path = L"C:\\a.jpg";
    EXPECT_EQ(CheckRequest(&rename), -17);
    rename.newFileName = L"b.jpg";
    EXPECT_EQ(CheckRequest(&rename), 0);
    rename.conflictMode = 7;
    EXPECT_EQ(CheckRequest(&rename), -6);

    CUpdateStorageParam update;
    update.path = L"C:\\a.jpg";
    EXPECT_EQ(CheckRequest(&update), -17);
    update.data = kSomeData;
    EXPECT_EQ(CheckRequest(&update), 0);

    CMoveStorageParam move;
    move.sourcePath = L"C:\\a.jpg";
    EXPECT_EQ(CheckRequest(&move), -17);
    move.targetFolder = L"D:\\";
    EXPECT_EQ(CheckRequest(&move), 0);
    move.conflictMode = 9;
    EXPECT_EQ(CheckRequest(&move), -6);

    EXPECT_EQ(CheckRequest(static_cast<const CCreateStorageParam*>(nullptr)), -17);
    EXPECT_EQ(CheckRequest(static_cast<const CDeleteStorageParam*>(nullptr)), -17);
    EXPECT_EQ(CheckRequest(static_cast<const CRenameStorageParam*>(nullptr)), -17);
    EXPECT_EQ(CheckRequest(static_cast<const CUpdateStorageParam*>(nullptr)), -17);
    EXPECT_EQ(CheckRequest(static_cast<const CMoveStorageParam*>(nullptr)), -17);
}

// Bytes placed so that the first byte past them cannot be read.
class GuardedBytes
{
public:
    explicit GuardedBytes(size_t count)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        m_base =
            static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base + page, page, PAGE_NOACCESS, &old);
        m_data = m_base + page - count;
    }
    ~GuardedBytes() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    uint8_t* Data() const { return m_data; }

private:
    uint8_t* m_base = nullptr;
    uint8_t* m_data = nullptr;
};

TEST(RequestCheck, NoFieldPastTheStatedSizeIsRead)
{
    // An older caller's shorter record ends where the readable memory ends;
    // reading any field past its size would fault here.
    for (uint32_t stated : {8u, 16u, 40u, 64u}) {
        GuardedBytes block(stated);
        CDataServiceParam full = GoodData();
        full.size = stated;
        std::memcpy(block.Data(), &full, stated);
        EXPECT_EQ(CheckRequest(reinterpret_cast<const CDataServiceParam*>(block.Data())), -1) << stated;
        CUpdateStorageParam update;
        update.size = stated;
        std::memcpy(block.Data(), &update, stated);
        EXPECT_EQ(CheckRequest(reinterpret_cast<const CUpdateStorageParam*>(block.Data())), -17) << stated;
    }
}

TEST(EncodeMetadata, TheExifSettingKeepsTheBlockOnlyWhenItIsNotZero)
{
    struct Case
    {
        int encodingExif;
        int32_t flags;
    };
    const Case cases[] = {{1, 0}, {0, kEncodeOmitExif}, {2, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EncodeMetadataFlagsFromExifSetting(c.encodingExif), c.flags) << c.encodingExif;
    static_assert(EncodeMetadataFlagsFromExifSetting(0) == kEncodeOmitExif);
}

TEST(ViewerBackground, CarriesTheColourWithTheTopByteThatViewersHonour)
{
    EXPECT_EQ(ViewerBackgroundColor(RGB(0x12, 0x34, 0x56)), 0xFF563412u);
    EXPECT_EQ(ViewerBackgroundColor(0x7F000000u | RGB(1, 2, 3)), 0xFF030201u);
    EXPECT_EQ(ViewerBackgroundColor(0), 0xFF000000u);
}

} // namespace
