#include "base/core/Platform.h"

#include "appcore/controls/PromptTexts.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {kTextProductName, L"Pixavon"},
    {kTextAlignLeft, L"Left"},
    {kTextAlignCentered, L"Centered"},
    {kTextAlignRight, L"Right"},
    {kTextAlignTop, L"Top"},
    {kTextAlignBottom, L"Bottom"},
    {kTextPageOutOfRange, L"The page number is not in the range. Enter a number between %d and %d."},
    {kTextFromAboveTo, L"The 'From' value cannot be greater than 'To' value."},
    {kTextSelectFolder, L"Please select a folder below."},
    {kTextEdgeSmartColor, L"Smart Color"},
    {kTextEdgeBlack, L"Black"},
    {kTextEdgeWhite, L"White"},
    {kTextEdgeWrap, L"Wrap"},
    {kTextEdgeRepeat, L"Repeat"},
    {kTextEdgeMirror, L"Mirror"},
    {kTextUninstallShortcut, L"Uninstall %s"},
    {kTextEdgeTransparent, L"Transparent"},
    {kTextChooseColor, L"Choose Color"},
    {kTextOk, L"OK"},
    {kTextCancel, L"Cancel"},
};

} // namespace

bool LoadPromptText(UINT id, CString& text)
{
    return LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
}

CString GetPromptText(UINT id)
{
    CString text;
    LoadPromptText(id, text);
    return text;
}
