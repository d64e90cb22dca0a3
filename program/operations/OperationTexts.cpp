#include "base/core/Platform.h"

#include "program/operations/OperationTexts.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"

#include <cstdarg>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {1128, L"Successfully save image to %s."},
    {1129, L"Failed to save image to %s."},
    {1130, L"No encode provider is found for the format you selected."},
    {1138, L"%d image(s) copied successfully; %d image(s) failed."},
    {1230, L"Properties"},
    {1281, L"Save"},
    {1282, L"%d image(s) saved successfully; %d image(s) failed."},
    {1284, L"Failed to save %s -> Error: %s."},
    {1295, L"Move"},
    {1296, L"%d image(s) moved successfully; %d image(s) failed."},
    {1297, L"Copy"},
    {1300, L"%d image(s) were successfully copied to %s."},
    {1301, L"Failed to copy %s to %s.\nReason: %s."},
    {1302, L"Failed to move %s to %s.\nReason: %s."},
    {1303, L"Failed to delete %s.\nReason: %s."},
    {1305, L"Delete"},
    {1306, L"%d item(s) deleted successfully; %d item(s) failed."},
    {1309, L"%s was successfully copied to %s."},
    {1358, L"Failed to rename %s with the name \"%s\". Please make sure you input a valid name."},
    {1359, L"Failed to rename %s. No storage provider was found for renaming it."},
    {1799, L"Save %d images to %s successfully."},
    {1967, L"The folder already contains file named '%s'.\n\nWould you like to replace the existing file?"},
    {1968, L"Confirm File Replace"},
    {1969, L"Cancel"},
    {1970, L"Y&es to All"},
    {1971, L"N&o to All"},
    {1972, L"&Yes"},
    {1973, L"&No"},
    {2055, L"Save image successfully."},
};

} // namespace

CString LoadOperationText(UINT id)
{
    CString text;
    LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
    return text;
}

CString FormatOperationText(UINT id, ...)
{
    const CString format = LoadOperationText(id);
    CString text;
    va_list args;
    va_start(args, id);
    text.FormatV(format, args);
    va_end(args);
    return text;
}
