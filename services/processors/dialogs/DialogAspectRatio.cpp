#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogAspectRatio.h"

#include "base/text/Compare.h"
#include "services/processors/ProcessorAspectRatio.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr int kPartLimit = 8;
constexpr double kMaxRatio = 100000.0;
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 400;

// Whether value has hundredths the whole-number display would lose.
bool IsFractional(float value)
{
    const double hundredths = std::trunc(static_cast<double>(value) * 100.0);
    // Far beyond what the boxes hold (or no number): shown whole.
    if (!(std::fabs(hundredths) < 1e15))
        return false;
    return std::fmod(hundredths, 100.0) != 0.0;
}

int Whole(float value)
{
    const double whole = std::trunc(static_cast<double>(value));
    // Whole parts of an eight-character box always fit; anything else shows
    // as 0 rather than overflowing.
    return std::fabs(whole) < 2147483647.0 ? static_cast<int>(whole) : 0;
}

void SetPart(HWND dialog, int id, float value, bool fractional)
{
    CString text;
    if (fractional)
        text.Format(L"%.*f", 2, static_cast<double>(value));
    else
        text.Format(L"%d", Whole(value));
    ::SetDlgItemTextW(dialog, id, text);
}

double ReadPart(HWND dialog, int id)
{
    wchar_t text[32] = {};
    ::GetDlgItemTextW(dialog, id, text, 32);
    return std::wcstod(text, nullptr);
}

} // namespace

CDialogAspectRatio::CDialogAspectRatio(HWND owner, CModule* module)
    : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{}

bool CDialogAspectRatio::SetImage(CImage* image)
{
    if (!CDialogPreviewable::SetImage(image))
        return false;
    const CImage& source = GetSourceImage();
    // An empty picture has no proportions to start from: the record's stay.
    if (source.IsValid() && source.GetWidth() > 0 && source.GetHeight() > 0) {
        m_option.SetWidthPart(static_cast<float>(source.GetWidth()));
        m_option.SetHeightPart(static_cast<float>(source.GetHeight()));
    }
    return true;
}

void CDialogAspectRatio::InitControls()
{
    m_initialised = false;
    ::SendDlgItemMessageW(m_window, kWidthPartId, EM_LIMITTEXT, kPartLimit, 0);
    ::SendDlgItemMessageW(m_window, kHeightPartId, EM_LIMITTEXT, kPartLimit, 0);
    const float width = m_option.GetWidthPart();
    const float height = m_option.GetHeightPart();
    const bool widthFractional = IsFractional(width);
    const bool heightFractional = IsFractional(height);
    bool heightWritten = false;
    if (widthFractional) {
        SetPart(m_window, kWidthPartId, width, true);
    } else if (!heightFractional && Whole(width) != 0 && Whole(height) != 0) {
        // Reduced by the divisor of the magnitudes, so the signs stay where
        // they were.
        const int divisor = std::abs(GreatestCommonDivisor(Whole(width), Whole(height)));
        SetPart(m_window, kWidthPartId, static_cast<float>(Whole(width) / divisor), false);
        SetPart(m_window, kHeightPartId, static_cast<float>(Whole(height) / divisor), false);
        heightWritten = true;
    } else {
        SetPart(m_window, kWidthPartId, width, false);
    }
    if (!heightWritten)
        SetPart(m_window, kHeightPartId, height, heightFractional);
    m_initialised = true;
}

void CDialogAspectRatio::OnPartChanged()
{
    const double width = ReadPart(m_window, kWidthPartId);
    const double height = ReadPart(m_window, kHeightPartId);
    // NaN and infinity fail the ratio tests, so they are ignored too.
    if (width == 0.0 || height == 0.0 || !(width / height <= kMaxRatio) || !(height / width <= kMaxRatio))
        return;
    m_option.SetWidthPart(static_cast<float>(width));
    m_option.SetHeightPart(static_cast<float>(height));
    UpdatePreview();
}

LRESULT CDialogAspectRatio::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if ((id == kWidthPartId || id == kHeightPartId) && HIWORD(wParam) == EN_CHANGE) {
            if (m_initialised)
                OnPartChanged();
            return TRUE;
        }
        if (id == IDOK || id == IDCANCEL) {
            ::EndDialog(m_window, id);
            return TRUE;
        }
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

bool CDialogAspectRatio::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}

int CDialogAspectRatio::Render()
{
    BeginRender();
    const CAspectRatioOption option = m_option;
    if (GetSourceImage().IsValid())
        CProcessorAspectRatio::ApplyOption(&GetResultImage(), option);
    return EndRender();
}
