#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/options/SelectionShapeToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The rectangle and ellipse selection tools' option object: the shape
// options and the selection mode, all held by its box's pickers.
//
// Window thread only.
class CSelectionShapeToolConfig : public CShapeToolConfig
{
public:
    CSelectionShapeToolConfig() = default;
    ~CSelectionShapeToolConfig() override = default;

    CSelectionShapeToolConfigBox* GetBox() override { return &m_selectionBox; }
    // 0 replace, 1 add, 2 subtract: the box's own picker.
    int GetSelectionMode() override { return m_selectionBox.GetShapeSelectionMode(); }
    void SetSelectionMode(int mode) override { m_selectionBox.SetShapeSelectionMode(mode); }

private:
    CSelectionShapeToolConfigBox m_selectionBox;
};

// What the selection tools share: their keys, their modes and how a shape
// goes into the mask.
namespace selection_shape {

enum : int
{
    kModeReplace = 0,
    kModeAdd = 1,
    kModeSubtract = 2,
};

// The selection mode held to 0 .. 2 (anything else replaces).
int NormalizeMode(int mode);
// Erase where the shape covers in subtract mode, blend over otherwise.
int BlendModeOf(int selectionMode);
// Pen and brush of a fill mode in the mask's fixed colours: the outline
// opaque black, the interior opaque black alone or opaque white beside an
// outline (only coverage counts in the mask). Null where the fill mode has
// none.
struct CPenAndBrush
{
    CGraphicsPen pen;
    CGraphicsBrush brush;
    bool hasPen = false;
    bool hasBrush = false;
    const CGraphicsPen* Pen() const { return hasPen ? &pen : nullptr; }
    const CGraphicsBrush* Brush() const { return hasBrush ? &brush : nullptr; }
};
CPenAndBrush PenAndBrushOf(int fillMode, int lineSize);

// The "Selection.*" keys into and out of a shape configuration (line size,
// fill mode, smoothing and selection mode); nothing without a store.
void LoadSettings(CShapeToolConfig& config);
void SaveSettings(CShapeToolConfig& config);

} // namespace selection_shape

} // namespace paint
