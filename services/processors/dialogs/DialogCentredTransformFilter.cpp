#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCentredTransformFilter.h"

#include "base/shell/ShellDrops.h"
#include "services/processors/options/CentredTransformOption.h"

#include <cwchar>
#include <string>

namespace {

constexpr int kCentreLimit = 4;

float ReadFraction(HWND dialog, int id)
{
    wchar_t text[32] = {};
    ::GetDlgItemTextW(dialog, id, text, 32);
    const double value = std::wcstod(text, nullptr);
    // NaN fails both comparisons and so ends at 0 with text that is no number.
    if (!(value > 0.0))
        return 0.0f;
    return value < 1.0 ? static_cast<float>(value) : 1.0f;
}

void WriteFraction(HWND dialog, int id, float value)
{
    CString text;
    text.Format(L"%.*f", 2, static_cast<double>(value));
    ::SetDlgItemTextW(dialog, id, text);
}

} // namespace

CDialogCentredTransformFilter::CDialogCentredTransformFilter(CModule* module, UINT templateId, HWND owner)
    : CDialogTransformFilter(module, templateId, owner)
{
    GetPreview().Subscribe(this);
}

CDialogCentredTransformFilter::~CDialogCentredTransformFilter()
{
    GetPreview().Unsubscribe(this);
}

CTransformOption& CDialogCentredTransformFilter::GetOption()
{
    return GetCentredOption();
}

void CDialogCentredTransformFilter::FillControls()
{
    CDialogTransformFilter::FillControls();
    ::SendDlgItemMessageW(m_window, kCentreXId, EM_LIMITTEXT, kCentreLimit, 0);
    ::SendDlgItemMessageW(m_window, kCentreYId, EM_LIMITTEXT, kCentreLimit, 0);
    WriteCentre();
}

void CDialogCentredTransformFilter::WriteCentre()
{
    const CCentredTransformOption& option = GetCentredOption();
    WriteFraction(m_window, kCentreXId, option.GetCentreX());
    WriteFraction(m_window, kCentreYId, option.GetCentreY());
}

void CDialogCentredTransformFilter::ReadCentre()
{
    GetCentredOption().SetCentre(ReadFraction(m_window, kCentreXId), ReadFraction(m_window, kCentreYId));
    UpdatePreview();
}

LRESULT CDialogCentredTransformFilter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE &&
        (LOWORD(wParam) == kCentreXId || LOWORD(wParam) == kCentreYId)) {
        if (!IsFilling())
            ReadCentre();
        return TRUE;
    }
    return CDialogTransformFilter::HandleMessage(message, wParam, lParam);
}

int CDialogCentredTransformFilter::OnPreviewClick(const RECT&, const POINT& point)
{
    const CImage& source = GetSourceImage();
    if (!IsControlKeyDown() || !source.IsValid() || !source.Contains(point.x, point.y))
        return 0;
    GetCentredOption().SetCentre(static_cast<float>(point.x) / static_cast<float>(source.GetWidth()),
                                 static_cast<float>(point.y) / static_cast<float>(source.GetHeight()));
    SetFilling(true);
    WriteCentre();
    SetFilling(false);
    UpdatePreview();
    return 0;
}
