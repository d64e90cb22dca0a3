#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ArrowToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The arrow tool's options: the shape options, the head styles at both ends
// (0 none, 1 open, 2 closed, 3 solid) and the head's half-width and length
// as multiples of the line width. The configuration owns its box.
//
// Window thread only.
class CArrowToolConfig : public CShapeToolConfig
{
public:
    CArrowToolConfig() = default;
    ~CArrowToolConfig() override = default;

    CArrowToolConfigBox* GetBox() override { return &m_box; }
    virtual int GetStartStyle() { return m_box.GetStartStyle(); }
    virtual void SetStartStyle(int style) { m_box.SetStartStyle(style); }
    virtual int GetEndStyle() { return m_box.GetEndStyle(); }
    virtual void SetEndStyle(int style) { m_box.SetEndStyle(style); }
    virtual int GetArrowWidth() { return m_box.GetArrowWidth(); }
    virtual void SetArrowWidth(int width) { m_box.SetArrowWidth(width); }
    virtual int GetArrowLength() { return m_box.GetArrowLength(); }
    virtual void SetArrowLength(int length) { m_box.SetArrowLength(length); }

private:
    CArrowToolConfigBox m_box;
};

} // namespace paint
