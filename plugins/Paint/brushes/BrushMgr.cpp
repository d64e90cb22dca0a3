#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"

#include <iterator>
#include <utility>

namespace paint {

namespace {

struct StandardBrush
{
    float radius;
    float hardness;
};

// The brush picker's grid and the tools' stored indexes follow this order.
constexpr StandardBrush kStandardBrushes[] = {
    {2, 1.0f},  {3, 1.0f},  {5, 1.0f},   {7, 1.0f},   {9, 1.0f},  {11, 1.0f},  {13, 1.0f},
    {15, 1.0f}, {20, 1.0f}, {25, 1.0f},  {30, 1.0f},  {50, 1.0f}, {100, 1.0f}, {150, 1.0f},
    {2, 0.5f},  {3, 0.5f},  {5, 0.5f},   {7, 0.5f},   {9, 0.5f},  {13, 0.5f},  {15, 0.5f},
    {30, 0.5f}, {50, 0.5f}, {100, 0.5f}, {150, 0.5f},
};
static_assert(std::size(kStandardBrushes) == CBrushMgr::kStandardBrushCount);

} // namespace

bool CBrushMgr::CreateStandardBrushes()
{
    m_brushes.clear();
    m_brushes.reserve(std::size(kStandardBrushes));
    for (const StandardBrush& entry : kStandardBrushes) {
        auto tip = std::make_unique<CBrushTip>(entry.radius, 1.0f, entry.hardness, 1.0f, 0.0f);
        if (!tip->IsValid()) {
            m_brushes.clear();
            return false;
        }
        m_brushes.push_back(std::move(tip));
    }
    return true;
}

bool CBrushMgr::Add(std::unique_ptr<CBrushTip> brush)
{
    if (!brush)
        return false;
    m_brushes.push_back(std::move(brush));
    return true;
}

CBrushTip* CBrushMgr::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_brushes[static_cast<size_t>(index)].get();
}

} // namespace paint
