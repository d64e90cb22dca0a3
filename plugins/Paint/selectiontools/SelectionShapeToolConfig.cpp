#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/SelectionShapeToolConfig.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>

namespace paint::selection_shape {

namespace {

const wchar_t kLineSizeKey[] = L"Selection.LineSize";
const wchar_t kFillModeKey[] = L"Selection.FillMode";
const wchar_t kModeKey[] = L"Selection.Mode";
const wchar_t kSmoothingModeKey[] = L"Selection.SmoothingMode";

constexpr int kFillOutline = 0;
constexpr int kFillInterior = 1;
constexpr int kFillBoth = 2;

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

int NormalizeMode(int mode)
{
    return mode >= kModeReplace && mode <= kModeSubtract ? mode : kModeReplace;
}

int BlendModeOf(int selectionMode)
{
    return NormalizeMode(selectionMode) == kModeSubtract ? kCompositeClear : kCompositeSourceOver;
}

CPenAndBrush PenAndBrushOf(int fillMode, int lineSize)
{
    CPenAndBrush result;
    result.pen = CGraphicsPen{std::max(1, lineSize), kOpaqueBlack};
    switch (fillMode) {
    case kFillInterior:
        result.brush = CGraphicsBrush{kOpaqueBlack};
        result.hasBrush = true;
        break;
    case kFillBoth:
        result.brush = CGraphicsBrush{kOpaqueWhite};
        result.hasPen = true;
        result.hasBrush = true;
        break;
    case kFillOutline:
    default:
        result.hasPen = true;
        break;
    }
    return result;
}

void LoadSettings(CShapeToolConfig& config)
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int lineSize = 1;
    settings->GetInt(kLineSizeKey, lineSize);
    config.SetLineSize(lineSize);
    int fillMode = kFillBoth;
    settings->GetInt(kFillModeKey, fillMode);
    config.SetFillMode(fillMode >= kFillOutline && fillMode <= kFillBoth ? fillMode : kFillBoth);
    int smoothing = 0;
    settings->GetInt(kSmoothingModeKey, smoothing);
    config.SetSmoothingMode(smoothing == 1 ? 1 : 0);
    int mode = kModeReplace;
    settings->GetInt(kModeKey, mode);
    config.SetSelectionMode(NormalizeMode(mode));
}

void SaveSettings(CShapeToolConfig& config)
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kLineSizeKey, config.GetLineSize());
    settings->SetInt(kFillModeKey, config.GetFillMode());
    settings->SetInt(kSmoothingModeKey, config.GetSmoothingMode());
    settings->SetInt(kModeKey, NormalizeMode(config.GetSelectionMode()));
}

} // namespace paint::selection_shape
