#include "base/core/Platform.h"

#include "services/bases/FileType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileType, FlagHelpersTestSetAndClearBits)
{
    CFileType type(L".jpg", L"JPG File", 0x3, 1);
    EXPECT_EQ(type.HasFlags(0x1), 1);
    EXPECT_EQ(type.HasFlags(0x8), 0);
    EXPECT_EQ(type.HasFlags(0xC), 0);
    type.SetFlags(0x1, false);
    EXPECT_EQ(type.GetFlags(), 0x2);
    type.SetFlags(0x8, true);
    EXPECT_EQ(type.GetFlags(), 0xA);
    EXPECT_EQ(type.HasFlags(0xC), 1);
}

TEST(FileType, CopiesCarryAllFourFields)
{
    const CFileType model(L"Directory", L"Folder", kFileTypeFolder, -1);
    CFileType copy(model);
    CFileType assigned(L".png", L"PNG File", 0, 5);
    assigned = model;
    for (CFileType* type : {&copy, &assigned}) {
        EXPECT_EQ(std::wstring(type->GetExtension()), L"Directory");
        EXPECT_EQ(std::wstring(type->GetDescription()), L"Folder");
        EXPECT_EQ(type->GetFlags(), kFileTypeFolder);
        EXPECT_EQ(type->GetFormatId(), -1);
    }
}

TEST(FileType, AnswersItsIdentityOnly)
{
    CFileType type(L".jpg", L"JPG File", 0, 1);
    void* object = reinterpret_cast<void*>(0x77);
    EXPECT_EQ(type.QueryInterface(IID_IService, &object), 0);
    EXPECT_EQ(object, reinterpret_cast<void*>(0x77));
    EXPECT_EQ(type.QueryInterface(IID_IFileType, &object), 1);
    EXPECT_EQ(object, static_cast<IFileType*>(&type));
}

} // namespace
