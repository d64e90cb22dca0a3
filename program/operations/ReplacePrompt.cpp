#include "base/core/Platform.h"

#include "program/operations/ReplacePrompt.h"

#include "program/operations/OperationTexts.h"
#include "window/dialogs/MessageBoxEx.h"

namespace {

// The message box's style bits that add its own "Yes to All" and "No to
// All" buttons, and the ids those buttons end the box with.
constexpr UINT kTypeYesToAll = 0x08000000;
constexpr UINT kTypeNoToAll = 0x10000000;
constexpr int kIdYesToAll = 19;
constexpr int kIdNoToAll = 20;

int LoadLabel(int id, wchar_t* buffer, int size)
{
    return GetReplaceButtonText(id, buffer, size) ? 1 : 0;
}

} // namespace

int AskReplaceFile(HWND owner, const wchar_t* name, bool offerToAll, int& answer)
{
    const CString text = FormatOperationText(kTextReplaceQuestion, name != nullptr ? name : L"");
    const CString caption = LoadOperationText(kTextReplaceCaption);
    UINT type = MB_YESNOCANCEL | MB_ICONQUESTION;
    if (offerToAll)
        type |= kTypeYesToAll | kTypeNoToAll;
    MessageBoxExParams params = {};
    params.textColor = static_cast<COLORREF>(-1);
    params.backColor = static_cast<COLORREF>(-1);
    params.loadLabel = &LoadLabel;
    const int result = ShowMessageBoxEx(owner, text, caption, type, &params);
    // The low word is the button; the high bits carry the countdown and the
    // check box.
    switch (result < 0 ? -1 : LOWORD(result)) {
    case IDYES:
        answer = 1;
        break;
    case IDNO:
        answer = 2;
        break;
    case kIdYesToAll:
        answer = 4;
        break;
    case kIdNoToAll:
        answer = 5;
        break;
    default:
        answer = 7;
        break;
    }
    return 0;
}

bool GetReplaceButtonText(int id, wchar_t* buffer, int length)
{
    UINT textId;
    switch (id) {
    case 9002:
        textId = kTextReplaceCancel;
        break;
    case 9007:
        textId = kTextReplaceYes;
        break;
    case 9008:
        textId = kTextReplaceNo;
        break;
    case 9013:
        textId = kTextReplaceYesToAll;
        break;
    case 9014:
        textId = kTextReplaceNoToAll;
        break;
    default:
        return false;
    }
    if (buffer == nullptr || length < 0)
        return false;
    const CString text = LoadOperationText(textId);
    const int count =
        static_cast<int>(text.GetLength()) < length ? static_cast<int>(text.GetLength()) : length;
    for (int i = 0; i < count; ++i)
        buffer[i] = text[static_cast<size_t>(i)];
    buffer[count] = L'\0';
    return true;
}
