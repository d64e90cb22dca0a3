#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/StateService.h"
#include "window/core/Window.h"

namespace {

constexpr UINT kProductNameId = 1103;

constexpr CTextEntry kEnglishTexts[] = {
    {kProductNameId, L"Pixavon"},
};

HWND LoopMainWindow()
{
    CThreadState* state = GetThreadState();
    if (state == nullptr || state->m_currentDispatcher == nullptr)
        return nullptr;
    CWindow* window = state->m_currentDispatcher->GetMainWindow();
    return window != nullptr ? window->GetHandle() : nullptr;
}

MessageBoxSystem& System()
{
    static MessageBoxSystem system;
    return system;
}

HWND ChooseOwner(HWND owner)
{
    if (owner != nullptr)
        return owner;
    const MessageBoxSystem& system = System();
    HWND active = system.activeWindow != nullptr ? system.activeWindow() : nullptr;
    if (active != nullptr)
        return active;
    HWND main = system.mainWindow != nullptr ? system.mainWindow() : LoopMainWindow();
    // A main window already destroyed must not own the box.
    return main != nullptr && ::IsWindow(main) ? main : nullptr;
}

CString ProductName()
{
    CString caption;
    if (!LoadMessageText(kProductNameId, caption) || caption.IsEmpty())
        caption.Assign(kEnglishTexts[0].text);
    return caption;
}

} // namespace

bool LoadMessageText(UINT stringId, CString& text)
{
    if (const CModule* module = GetAppTextModule(); module != nullptr && module->LoadString(stringId, text))
        return true;
    CModule program;
    program.Initialize(::GetModuleHandleW(nullptr));
    return LoadTextWithFallback(&program, stringId, kEnglishTexts, text);
}

int AppMessageBoxEx(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags)
{
    const MessageBoxSystem& system = System();
    const CString productName = caption == nullptr ? ProductName() : CString();
    return system.messageBox(ChooseOwner(owner), text != nullptr ? text : L"",
                             caption != nullptr ? caption : productName.GetText(), flags);
}

int AppMessageBox(const wchar_t* text, UINT flags)
{
    return AppMessageBoxEx(nullptr, text, ProductName(), flags);
}

int ShowErrorMessage(const wchar_t* text)
{
    return AppMessageBox(text, MB_OK | MB_ICONERROR);
}

int ShowInfoMessage(const wchar_t* text)
{
    return AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

int AskOkCancel(const wchar_t* text)
{
    return AppMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION);
}

int AskYesNo(const wchar_t* text)
{
    return AppMessageBox(text, MB_YESNO | MB_ICONQUESTION);
}

void ShowErrorMessageById(UINT stringId)
{
    CString text;
    LoadMessageText(stringId, text);
    ShowErrorMessage(text);
}

void ShowInfoMessageById(UINT stringId)
{
    CString text;
    LoadMessageText(stringId, text);
    ShowInfoMessage(text);
}

void ShowFormattedMessage(UINT stringId, const wchar_t* text, int information, const wchar_t* builtIn)
{
    CString format;
    LoadMessageText(stringId, format);
    const CString checked = CheckedFormat(format, builtIn != nullptr ? builtIn : L"%s");
    CString message;
    message.Format(checked, text != nullptr ? text : L"");
    if (information != 0)
        ShowInfoMessage(message);
    else
        ShowErrorMessage(message);
}

MessageBoxSystem SetMessageBoxSystem(const MessageBoxSystem& system)
{
    const MessageBoxSystem previous = System();
    System() = system;
    return previous;
}
