#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeHandToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

class CBrushMgr;

// The option object of the brush, the eraser and the clone stamp: the
// common paint options plus the brush tip, the dab spacing and the
// pressure, all held by its CFreeHandToolConfigBox.
//
// Window thread only.
class CFreeHandToolConfig : public CPaintToolConfig
{
public:
    CFreeHandToolConfig() = default;
    ~CFreeHandToolConfig() override = default;

    // Stores the tool and hands it and the tips to the box.
    virtual bool SetToolAndBrushes(CAbstractTool* tool, CBrushMgr* brushes);
    CFreeHandToolConfigBox* GetBox() override { return &m_box; }
    // An index of the brush manager's tips.
    virtual int GetBrush();
    virtual void SetBrush(int index);
    // 1 to 1000 pixels.
    virtual int GetSpacing();
    virtual void SetSpacing(int spacing);
    // 0 to 1.
    virtual float GetPressure();
    virtual void SetPressure(float pressure);

private:
    CFreeHandToolConfigBox m_box;
};

} // namespace paint
