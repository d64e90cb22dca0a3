#include "base/core/Platform.h"

#include "plugins/Paint/shapes/RoundRectangleTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cstdlib>

namespace paint {

namespace {

const wchar_t kRadiusKey[] = L"RoundRectangleTool.Radius";

} // namespace

CRoundRectangleTool::CRoundRectangleTool() : CClosedRectangularShapeTool(kToolRoundRectangle)
{
    m_config.SetTool(this);
}

void CRoundRectangleTool::LoadSettings()
{
    CClosedRectangularShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int radius = 0;
    settings->GetInt(kRadiusKey, radius);
    m_config.SetRoundRadius(std::clamp(radius, 0, CRoundRectangleToolConfigBox::kMaxRadius));
}

void CRoundRectangleTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetInt(kRadiusKey, m_config.GetRoundRadius());
    CClosedRectangularShapeTool::SaveSettings();
}

int CRoundRectangleTool::GetCornerValue(int width, int height, int radius)
{
    width = std::abs(width);
    height = std::abs(height);
    if (radius != 0)
        return std::min(radius, std::min(width / 2, height / 2));
    return std::min(std::min(width / 4, 20), std::min(height / 4, 20));
}

bool CRoundRectangleTool::DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                          const CGraphicsBrush* brush, POINT start, POINT end)
{
    const double left = std::min(start.x, end.x);
    const double top = std::min(start.y, end.y);
    const double right = std::max(start.x, end.x);
    const double bottom = std::max(start.y, end.y);
    const double corner = GetCornerValue(end.x - start.x, end.y - start.y, m_config.GetRoundRadius());
    bool drawn = true;
    if (brush != nullptr)
        drawn = graphics->FillRoundRect(*brush, left, top, right, bottom, corner) && drawn;
    if (pen != nullptr)
        drawn = graphics->DrawRoundRect(*pen, left, top, right, bottom, corner) && drawn;
    return drawn;
}

} // namespace paint
