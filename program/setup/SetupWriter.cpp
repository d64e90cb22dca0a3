#include "base/core/Platform.h"

#include "program/setup/SetupWriter.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "base/core/HandleOwner.h"
#include "base/system/Module.h"
#include "base/system/SystemModule.h"

namespace {

constexpr UINT kProductNameId = 1103;
// Wine's SHELL32 exports FileIconInit only by this number, as older Windows
// did.
constexpr WORD kFileIconInitOrdinal = 660;

} // namespace

CSetupWriter::CSetupWriter(CAppContext& settings, const CSetupRequest& request)
    : m_settings(settings), m_request(request)
{}

void CSetupWriter::FileIconInit()
{
    using FileIconInitProc = BOOL(WINAPI*)(BOOL);
    CLibraryHandle loaded;
    HMODULE shell = FindSystemModule(L"shell32.dll", loaded);
    if (shell == nullptr)
        return;
    FileIconInitProc init = nullptr;
    FindProc(shell, MAKEINTRESOURCEA(kFileIconInitOrdinal), init);
    if (init != nullptr)
        init(TRUE);
}

int CSetupWriter::CreateStore(int settingMode)
{
    return m_settings.CreateStore(settingMode);
}

void CSetupWriter::WriteInt(const wchar_t* name, int value)
{
    m_settings.WriteInt(nullptr, name, value);
}

void CSetupWriter::WriteString(const wchar_t* name, const wchar_t* value)
{
    m_settings.WriteString(nullptr, name, value);
}

bool CSetupWriter::CreateProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName)
{
    return ::CreateProgramsMenuShortcuts(group, uninstallName);
}

bool CSetupWriter::CreateDesktopShortcut(const wchar_t* name)
{
    return ::CreateDesktopShortcut(name);
}

bool CSetupWriter::CreateQuickLaunchShortcut(const wchar_t* name)
{
    return ::CreateQuickLaunchShortcut(name);
}

bool CSetupWriter::WriteUninstallEntry(const wchar_t* displayName, const wchar_t* publisher)
{
    return ::WriteUninstallEntry(displayName, publisher);
}

void CSetupWriter::SetEnableWallpaperSlider(int enable)
{
    m_settings.SetEnableWallpaperSlider(enable);
}

void CSetupWriter::SyncRunAtStartup()
{
    if (m_request.syncRunAtStartup)
        m_request.syncRunAtStartup();
}

int CSetupWriter::Save()
{
    return m_settings.Save();
}

void CSetupWriter::ShowMessage(UINT stringId, UINT iconFlags)
{
    CString text;
    CString caption;
    if (m_request.module != nullptr) {
        m_request.module->LoadString(stringId, text);
        m_request.module->LoadString(kProductNameId, caption);
    }
    // The wizard's own language decides the texts; without its caption the
    // boxes fall back to the program's.
    AppMessageBoxEx(nullptr, text, caption.IsEmpty() ? nullptr : caption.GetText(), MB_OK | iconFlags);
}
