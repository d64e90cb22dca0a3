// The password handler's saved passwords in each place the settings can
// live: protected for the user in the registry, only under a master password
// in a settings file (local, portable, image package), the old form read and
// rewritten, nothing written while saving is off, and the 20 most recent
// entries kept.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/text/StringImpl.h"
#include "base/text/TextEncoding.h"
#include "services/basic/MasterPasswordPrompter.h"
#include "services/basic/PasswordHandler.h"
#include "services/basic/PasswordPrompter.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace saved_passwords_tests {

class CAnswer final : public CStringImpl
{
public:
    ~CAnswer() override = default;
};

// Answers the password dialog.
class CDialogScript : public CPasswordPrompter
{
public:
    std::wstring answer = L"typed";
    int save = 1;
    bool confirm = true;
    int prompts = 0;

    bool Prompt(HWND, CPasswordPrompt& prompt) override
    {
        ++prompts;
        prompt.password.Assign(answer.c_str());
        prompt.save = save;
        return confirm;
    }
};

// Answers the master-password dialog from a list; cancels once it runs out.
class CMasterScript : public CMasterPasswordPrompter
{
public:
    struct CAsked
    {
        bool create;
        bool wrongBefore;
        bool operator==(const CAsked& other) const
        {
            return create == other.create && wrongBefore == other.wrongBefore;
        }
    };
    std::vector<std::wstring> answers;
    std::vector<CAsked> asked;

    bool PromptMaster(HWND, CMasterPasswordPrompt& prompt) override
    {
        asked.push_back({prompt.create, prompt.wrongBefore});
        if (m_next >= answers.size())
            return false;
        prompt.password.Assign(answers[m_next++].c_str());
        return true;
    }

private:
    size_t m_next = 0;
};

// A handler on a test store with both dialogs scripted.
struct CScriptedHandler
{
    explicit CScriptedHandler(CAppContext& settings)
    {
        handler.SetSettings(&settings);
        handler.SetPrompter(&dialog);
        handler.SetMasterPrompter(&master);
    }
    std::wstring Ask(const wchar_t* key)
    {
        CAnswer answer;
        if (handler.AskPassword(nullptr, key, &answer) != 1)
            return L"<refused>";
        return answer.GetString();
    }
    std::wstring Remembered(const wchar_t* key)
    {
        CString password;
        if (!handler.Lookup(CString(key), password))
            return L"<none>";
        return password.GetText();
    }

    CDialogScript dialog;
    CMasterScript master;
    CPasswordHandler handler;
};

enum class Place
{
    kRegistry,
    kLocal,
    kPortable,
    kPackage,
};

const char* PlaceName(Place place)
{
    switch (place) {
    case Place::kRegistry:
        return "registry";
    case Place::kLocal:
        return "local";
    case Place::kPortable:
        return "portable";
    case Place::kPackage:
        return "package";
    }
    return "?";
}

std::unique_ptr<test::CSettingsStore> MakeStore(Place place)
{
    auto store = std::make_unique<test::CSettingsStore>(
        L"SavedPasswords", place == Place::kPackage ? kRunModePackage : kRunModeNormal);
    if (place == Place::kLocal) {
        EXPECT_EQ(store->Settings().SetSettingMode(kSettingModeLocal), 1);
    } else if (place == Place::kPortable) {
        EXPECT_EQ(store->Settings().SetSettingMode(kSettingModePortable), 1);
    }
    return store;
}

const Place kFilePlaces[] = {Place::kLocal, Place::kPortable, Place::kPackage};

std::wstring Stored(CAppContext& settings)
{
    CString value;
    if (settings.ReadString(nullptr, L"Password", value) != 1)
        return L"<absent>";
    return value.GetText();
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The old form of the saved text, as earlier versions wrote it.
std::wstring OldText(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& entries,
                     const wchar_t* cipherKey = CPasswordHandler::kDefaultCipherKey)
{
    CPasswordHandler maker;
    for (const auto& [key, password] : entries)
        maker.SetPassword(CString(key), CString(password));
    CString text;
    EXPECT_TRUE(maker.ExportPasswords(CPasswordHandler::kSavedPasswordCount, CString(cipherKey), text));
    return text.GetText();
}

void PlantSaved(CAppContext& settings, const std::wstring& text)
{
    ASSERT_EQ(settings.WriteInt(nullptr, L"SavePassword", 1), 1);
    ASSERT_EQ(settings.WriteString(nullptr, L"Password", text.c_str()), 1);
}

// Neither the key nor the password shows, in clear or in the old form's
// Base64.
void ExpectNothingInClear(const std::wstring& stored, const wchar_t* key, const wchar_t* password)
{
    EXPECT_EQ(stored.find(password), std::wstring::npos);
    EXPECT_EQ(stored.find(key), std::wstring::npos);
    CString encoded;
    ASSERT_TRUE(EncodeBase64Text(CString(key), encoded));
    EXPECT_EQ(stored.find(encoded.GetText()), std::wstring::npos);
}

TEST(SavedPasswordsRegistry, EachEntryIsProtectedForTheUserAndANewHandlerReadsItBack)
{
    auto store = MakeStore(Place::kRegistry);
    {
        CScriptedHandler first(store->Settings());
        first.handler.SetPassword(CString(L"C:\\Private\\a.jpg"), CString(L"alpha"));
        first.handler.SetPassword(CString(L"C:\\Private\\b.jpg"), CString(L"beta"));
        CString text;
        ASSERT_EQ(first.handler.SetOptions(0, 1, text), 1);
        first.handler.SaveOptions(0, 0, 0, 1, text);
    }
    const std::wstring stored = Stored(store->Settings());
    const std::vector<std::wstring> lines = Lines(stored);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::wstring& line : lines)
        EXPECT_TRUE(StartsWith(line, L"!U1\t")) << line;
    ExpectNothingInClear(stored, L"C:\\Private\\a.jpg", L"alpha");

    CScriptedHandler fresh(store->Settings());
    ASSERT_EQ(fresh.handler.Load(), 1);
    EXPECT_EQ(fresh.Remembered(L"C:\\Private\\a.jpg"), L"alpha");
    EXPECT_EQ(fresh.Remembered(L"C:\\Private\\b.jpg"), L"beta");
    // Nothing to ask in the registry.
    EXPECT_TRUE(fresh.master.asked.empty());
}

TEST(SavedPasswordsRegistry, OldValuesAreReadOnceAndRewrittenInTheNewFormAtOnce)
{
    auto store = MakeStore(Place::kRegistry);
    PlantSaved(store->Settings(), OldText({{L"C:\\old\\a.jpg", L"alpha"}, {L"C:\\old\\b.jpg", L"beta"}}));
    {
        CScriptedHandler loader(store->Settings());
        ASSERT_EQ(loader.handler.Load(), 1);
        EXPECT_EQ(loader.Remembered(L"C:\\old\\a.jpg"), L"alpha");
        EXPECT_EQ(loader.Remembered(L"C:\\old\\b.jpg"), L"beta");
    }
    const std::wstring stored = Stored(store->Settings());
    for (const std::wstring& line : Lines(stored))
        EXPECT_TRUE(StartsWith(line, L"!U1\t")) << line;
    ExpectNothingInClear(stored, L"C:\\old\\a.jpg", L"alpha");

    CScriptedHandler again(store->Settings());
    ASSERT_EQ(again.handler.Load(), 1);
    EXPECT_EQ(again.Remembered(L"C:\\old\\a.jpg"), L"alpha");
    EXPECT_EQ(again.Remembered(L"C:\\old\\b.jpg"), L"beta");
}

TEST(SavedPasswordsRegistry, OldValuesThatDoNotReadAreLeftAsTheyAre)
{
    auto store = MakeStore(Place::kRegistry);
    // Written under another cipher key text than the one the settings name.
    const std::wstring old = OldText({{L"C:\\old\\a.jpg", L"alpha"}}, L"AnotherKey1");
    PlantSaved(store->Settings(), old);
    CScriptedHandler loader(store->Settings());
    ASSERT_EQ(loader.handler.Load(), 1);
    EXPECT_EQ(loader.Remembered(L"C:\\old\\a.jpg"), L"<none>");
    EXPECT_EQ(Stored(store->Settings()), old);
}

TEST(SavedPasswordsSaving, SavePasswordsWritesNothingWhileSavingIsOff)
{
    for (Place place : {Place::kRegistry, Place::kPortable}) {
        auto store = MakeStore(place);
        CScriptedHandler handler(store->Settings());
        ASSERT_EQ(handler.handler.Load(), 1);
        handler.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
        EXPECT_EQ(handler.handler.SavePasswords(), 1);
        EXPECT_EQ(Stored(store->Settings()), L"<absent>") << PlaceName(place);
    }
}

TEST(SavedPasswordsSaving, SavePasswordsWritesTheProtectedFormWhileSavingIsOn)
{
    auto store = MakeStore(Place::kRegistry);
    CScriptedHandler handler(store->Settings());
    handler.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
    CString text;
    handler.handler.SetOptions(0, 1, text);
    EXPECT_EQ(handler.handler.SavePasswords(), 1);
    const std::wstring stored = Stored(store->Settings());
    EXPECT_TRUE(StartsWith(stored, L"!U1\t")) << stored;
    ExpectNothingInClear(stored, L"C:\\a.jpg", L"alpha");
}

TEST(SavedPasswordsSaving, SavingUnchangedEntriesAgainLeavesTheStoredTextAsItIs)
{
    // The settings page commits only what changed; protected forms are
    // randomised, so an unchanged entry must give its earlier line again.
    for (Place place : {Place::kRegistry, Place::kPortable}) {
        SCOPED_TRACE(PlaceName(place));
        auto store = MakeStore(place);
        {
            CScriptedHandler first(store->Settings());
            first.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
            ASSERT_TRUE(first.handler.SetMasterPassword(CString(L"m")));
            CString text;
            first.handler.SetOptions(0, 1, text);
            EXPECT_TRUE(first.handler.SaveOptions(0, 0, 0, 1, text));
            CString again;
            first.handler.SetOptions(0, 1, again);
            EXPECT_FALSE(first.handler.SaveOptions(0, 0, 1, 1, again));
        }
        // Also after a new run has read (and opened) them.
        CScriptedHandler second(store->Settings());
        ASSERT_EQ(second.handler.Load(), 1);
        second.master.answers = {L"m"};
        if (place != Place::kRegistry) {
            EXPECT_EQ(second.Ask(L"C:\\a.jpg"), L"alpha");
        }
        CString text;
        second.handler.SetOptions(0, 1, text);
        EXPECT_FALSE(second.handler.SaveOptions(0, 0, 1, 1, text));
    }
}

TEST(SavedPasswordsFile, NothingIsSavedWithoutAMasterPassword)
{
    for (Place place : kFilePlaces) {
        auto store = MakeStore(place);
        CScriptedHandler handler(store->Settings());
        handler.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
        CString text(L"stale");
        handler.handler.SetOptions(0, 1, text);
        EXPECT_TRUE(text.IsEmpty()) << PlaceName(place);

        // Ticking "Save password" asks for a new master password; cancelled,
        // nothing is saved and the box is cleared.
        EXPECT_EQ(handler.Ask(L"C:\\b.jpg"), L"typed") << PlaceName(place);
        ASSERT_EQ(handler.master.asked.size(), 1u) << PlaceName(place);
        EXPECT_TRUE(handler.master.asked[0].create) << PlaceName(place);
        EXPECT_EQ(Stored(store->Settings()), L"") << PlaceName(place);
        int show = -1;
        int save = -1;
        handler.handler.GetOptions(show, save, text);
        EXPECT_EQ(save, 0) << PlaceName(place);
    }
}

TEST(SavedPasswordsFile, TheMasterPasswordChosenAtTheFirstSaveLocksEntriesThatItAloneOpens)
{
    for (Place place : kFilePlaces) {
        SCOPED_TRACE(PlaceName(place));
        auto store = MakeStore(place);
        {
            CScriptedHandler first(store->Settings());
            first.master.answers = {L"master words"};
            first.dialog.answer = L"alpha";
            EXPECT_EQ(first.Ask(L"C:\\Private\\a.jpg"), L"alpha");
            ASSERT_EQ(first.master.asked.size(), 1u);
            EXPECT_TRUE(first.master.asked[0].create);
        }
        const std::wstring stored = Stored(store->Settings());
        const std::vector<std::wstring> lines = Lines(stored);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(StartsWith(lines[0], L"!H1\t200000\t")) << lines[0];
        EXPECT_TRUE(StartsWith(lines[1], L"!M1\t")) << lines[1];
        ExpectNothingInClear(stored, L"C:\\Private\\a.jpg", L"alpha");

        CScriptedHandler second(store->Settings());
        ASSERT_EQ(second.handler.Load(), 1);
        // Locked until a password is needed.
        EXPECT_EQ(second.Remembered(L"C:\\Private\\a.jpg"), L"<none>");
        second.master.answers = {L"master words"};
        EXPECT_EQ(second.Ask(L"C:\\Private\\a.jpg"), L"alpha");
        EXPECT_EQ(second.dialog.prompts, 0);
        const std::vector<CMasterScript::CAsked> once = {{false, false}};
        EXPECT_EQ(second.master.asked, once);
        // Asked once per run: a key that was not saved shows the dialog only.
        EXPECT_EQ(second.Ask(L"C:\\Private\\new.jpg"), L"typed");
        EXPECT_EQ(second.dialog.prompts, 1);
        EXPECT_EQ(second.master.asked, once);
        // Saved again under the same master password.
        CScriptedHandler third(store->Settings());
        ASSERT_EQ(third.handler.Load(), 1);
        third.master.answers = {L"master words"};
        EXPECT_EQ(third.Ask(L"C:\\Private\\new.jpg"), L"typed");
        EXPECT_EQ(third.Remembered(L"C:\\Private\\a.jpg"), L"alpha");
    }
}

TEST(SavedPasswordsFile, AWrongMasterPasswordIsAskedAgainAndNothingSavedIsLost)
{
    auto store = MakeStore(Place::kPortable);
    {
        CScriptedHandler first(store->Settings());
        first.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
        first.master.answers = {L"right"};
        first.dialog.answer = L"beta";
        ASSERT_EQ(first.Ask(L"C:\\b.jpg"), L"beta");
    }
    const std::wstring saved = Stored(store->Settings());
    ASSERT_EQ(Lines(saved).size(), 3u);

    {
        CScriptedHandler second(store->Settings());
        ASSERT_EQ(second.handler.Load(), 1);
        // Wrong, then cancelled: the dialog shows; saving from it asks once
        // more, and cancelled again the saved entries stay locked as they
        // are.
        second.master.answers = {L"wrong"};
        EXPECT_EQ(second.Ask(L"C:\\a.jpg"), L"typed");
        const std::vector<CMasterScript::CAsked> asked = {{false, false}, {false, true}, {false, false}};
        EXPECT_EQ(second.master.asked, asked);
        EXPECT_EQ(second.dialog.prompts, 1);
        EXPECT_EQ(Stored(store->Settings()), saved);
        EXPECT_EQ(second.handler.SavePasswords(), 1);
        EXPECT_EQ(Stored(store->Settings()), saved);
    }

    CScriptedHandler third(store->Settings());
    ASSERT_EQ(third.handler.Load(), 1);
    third.master.answers = {L"right"};
    EXPECT_EQ(third.Ask(L"C:\\a.jpg"), L"alpha");
    EXPECT_EQ(third.Remembered(L"C:\\b.jpg"), L"beta");
}

TEST(SavedPasswordsFile, ATamperedEntryIsRefusedAndTheOthersStillOpen)
{
    auto store = MakeStore(Place::kLocal);
    {
        CScriptedHandler first(store->Settings());
        first.handler.SetPassword(CString(L"C:\\a.jpg"), CString(L"alpha"));
        first.master.answers = {L"right"};
        first.dialog.answer = L"beta";
        ASSERT_EQ(first.Ask(L"C:\\b.jpg"), L"beta");
    }
    std::vector<std::wstring> lines = Lines(Stored(store->Settings()));
    ASSERT_EQ(lines.size(), 3u);
    // The oldest entry, C:\a.jpg, comes first after the header.
    wchar_t& changed = lines[1][lines[1].size() / 2];
    changed = changed == L'A' ? L'B' : L'A';
    std::wstring tampered = lines[0] + L"\n" + lines[1] + L"\n" + lines[2];
    ASSERT_EQ(store->Settings().WriteString(nullptr, L"Password", tampered.c_str()), 1);

    CScriptedHandler second(store->Settings());
    ASSERT_EQ(second.handler.Load(), 1);
    second.master.answers = {L"right"};
    EXPECT_EQ(second.Ask(L"C:\\b.jpg"), L"beta");
    // Told apart from a wrong master password: asked once, not again.
    EXPECT_EQ(second.master.asked.size(), 1u);
    EXPECT_EQ(second.Remembered(L"C:\\a.jpg"), L"<none>");
}

TEST(SavedPasswordsFile, OldValuesAreReadAndRewrittenUnderTheMasterPasswordAtTheNextSave)
{
    auto store = MakeStore(Place::kPortable);
    const std::wstring old = OldText({{L"C:\\old\\a.jpg", L"alpha"}});
    PlantSaved(store->Settings(), old);
    {
        CScriptedHandler loader(store->Settings());
        ASSERT_EQ(loader.handler.Load(), 1);
        EXPECT_EQ(loader.Remembered(L"C:\\old\\a.jpg"), L"alpha");
        // Nothing to put in its place before a save.
        EXPECT_EQ(Stored(store->Settings()), old);
        loader.master.answers = {L"m"};
        ASSERT_EQ(loader.Ask(L"C:\\new.jpg"), L"typed");
    }
    const std::wstring stored = Stored(store->Settings());
    const std::vector<std::wstring> lines = Lines(stored);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(StartsWith(lines[0], L"!H1\t"));
    EXPECT_TRUE(StartsWith(lines[1], L"!M1\t"));
    EXPECT_TRUE(StartsWith(lines[2], L"!M1\t"));
    ExpectNothingInClear(stored, L"C:\\old\\a.jpg", L"alpha");

    CScriptedHandler again(store->Settings());
    ASSERT_EQ(again.handler.Load(), 1);
    again.master.answers = {L"m"};
    EXPECT_EQ(again.Ask(L"C:\\old\\a.jpg"), L"alpha");
}

TEST(SavedPasswordsFile, OldValuesAreNotWrittenAgainWithoutAMasterPassword)
{
    auto store = MakeStore(Place::kLocal);
    PlantSaved(store->Settings(), OldText({{L"C:\\old\\a.jpg", L"alpha"}}));
    CScriptedHandler loader(store->Settings());
    ASSERT_EQ(loader.handler.Load(), 1);
    EXPECT_EQ(loader.Remembered(L"C:\\old\\a.jpg"), L"alpha");
    EXPECT_EQ(loader.handler.SavePasswords(), 1);
    EXPECT_EQ(Stored(store->Settings()), L"");
}

TEST(SavedPasswordsLimit, TheTwentyMostRecentEntriesAreKeptInEachPlace)
{
    for (Place place : {Place::kRegistry, Place::kPortable}) {
        SCOPED_TRACE(PlaceName(place));
        auto store = MakeStore(place);
        {
            CScriptedHandler first(store->Settings());
            for (int i = 0; i < 24; ++i)
                first.handler.SetPassword(CString(i), CString(L"p"));
            first.master.answers = {L"m"};
            first.dialog.answer = L"last";
            // The 25th entry, saved from the dialog.
            ASSERT_EQ(first.Ask(L"24"), L"last");
        }
        const size_t header = place == Place::kRegistry ? 0 : 1;
        EXPECT_EQ(Lines(Stored(store->Settings())).size(), CPasswordHandler::kSavedPasswordCount + header);

        CScriptedHandler fresh(store->Settings());
        ASSERT_EQ(fresh.handler.Load(), 1);
        if (place != Place::kRegistry) {
            fresh.master.answers = {L"m"};
            EXPECT_EQ(fresh.Ask(L"24"), L"last");
        }
        EXPECT_EQ(fresh.Remembered(L"24"), L"last");
        for (int i = 0; i < 24; ++i) {
            const std::wstring key = CString(i).GetText();
            EXPECT_EQ(fresh.Remembered(key.c_str()), i < 5 ? L"<none>" : L"p") << i;
        }
    }
}

} // namespace saved_passwords_tests
