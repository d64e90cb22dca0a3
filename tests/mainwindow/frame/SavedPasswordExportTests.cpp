// The settings export carries none of the saved passwords in their
// protected forms: neither the entries protected for the user nor the
// master password's header and sealed entries, which would let whoever
// gets the file try master passwords at leisure.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "mainwindow/frame/MainFrameExport.h"
#include "services/basic/PasswordHandler.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saved_password_export_tests {

std::wstring ExportedText(CAppContext& settings)
{
    test::CTempFolder folder;
    const CString path = folder / L"Exported.xml";
    EXPECT_EQ(ExportSettingsFile(&settings, path), 0);
    const std::vector<uint8_t> bytes = test::CTempFolder::ReadBytes(path);
    // The file may be UTF-8 or UTF-16; both are searched.
    std::wstring text(bytes.begin(), bytes.end());
    if (bytes.size() % 2 == 0) {
        std::wstring wide(bytes.size() / 2, L'\0');
        for (size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        text += L"\n" + wide;
    }
    return text;
}

TEST(SavedPasswordExport, NeitherProtectedFormLeavesWithTheExportedSettings)
{
    struct Case
    {
        const char* what;
        int mode;
        const wchar_t* tag;
    };
    const Case cases[] = {
        {"registry", kSettingModeRegistry, L"!U1"},
        {"portable", kSettingModePortable, L"!H1"},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"SavedPasswordExport");
        CAppContext& settings = store.Settings();
        ASSERT_EQ(settings.SetSettingMode(c.mode), 1) << c.what;
        CPasswordHandler handler;
        handler.SetSettings(&settings);
        handler.SetPassword(CString(L"C:\\Private\\a.jpg"), CString(L"alpha"));
        ASSERT_TRUE(handler.SetMasterPassword(CString(L"master words")));
        CString text;
        handler.SetOptions(0, 1, text);
        handler.SaveOptions(0, 0, 0, 1, text);
        CString stored;
        ASSERT_EQ(settings.ReadString(nullptr, L"Password", stored), 1) << c.what;
        ASSERT_EQ(std::wstring(stored.GetText()).rfind(c.tag, 0), 0u) << c.what;

        const std::wstring exported = ExportedText(settings);
        EXPECT_EQ(exported.find(L"!U1"), std::wstring::npos) << c.what;
        EXPECT_EQ(exported.find(L"!H1"), std::wstring::npos) << c.what;
        EXPECT_EQ(exported.find(L"!M1"), std::wstring::npos) << c.what;
        EXPECT_EQ(exported.find(L"alpha"), std::wstring::npos) << c.what;
        // The option itself travels.
        EXPECT_NE(exported.find(L"SavePassword"), std::wstring::npos) << c.what;
    }
}

} // namespace saved_password_export_tests
