#include "base/core/Platform.h"

#include "sources/shell/ShellExtensionText.h"

#include "sources/common/SourceText.h"

extern const CTextEntry kShellTexts[] = {
    {kShellTextServiceName, L"Shell Extension Service"},
    {kShellTextServiceDescription,
     L"Provide the ability to search images or folders, and read data from Windows "
     L"Shell Extension.\n\nService URI format: shell:///::{GUID}."},
    {kShellTextSourceName, L"Shell Extension Source Provider"},
    {kShellTextSourceDescription, L"Provide to search images or folders from Windows Shell Extension."},
    {kShellTextDataName, L"Shell Extension Data Provider"},
    {kShellTextDataDescription, L"Provide to read data from Windows Shell Extension."},
};

extern const size_t kShellTextCount = 6;

bool LoadShellText(UINT id, CString& text)
{
    return LoadSourceText(id, kShellTexts, kShellTextCount, text);
}
