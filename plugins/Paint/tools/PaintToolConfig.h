#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintToolConfigBox.h"
#include "plugins/Paint/tools/AbstractToolConfig.h"

namespace paint {

// The option object of the pixel-painting tools: paint mode, selection mode
// and draw mode, held by the pickers of its option box. The configurations
// of the tool families derive from it and show boxes of their own, derived
// from CPaintToolConfigBox: they override GetBox (a covariant answer), and
// every getter and setter here then works on their box.
//
// Window thread only.
class CPaintToolConfig : public CAbstractToolConfig
{
public:
    CPaintToolConfig() = default;
    ~CPaintToolConfig() override = default;

    // Stores the tool and hands it to the box, which adds its items.
    bool SetTool(CAbstractTool* tool) override;

    virtual CPaintToolConfigBox* GetBox() { return &m_box; }
    // 0 the image, 1 the selection mask.
    virtual int GetPaintMode();
    virtual void SetPaintMode(int mode);
    // 0 replace, 1 add, 2 subtract.
    virtual int GetSelectionMode();
    virtual void SetSelectionMode(int mode);
    // 0 replace, 1 blend over, 2 erase.
    virtual int GetDrawMode();
    virtual void SetDrawMode(int mode);

protected:
    CToolConfigWindow* GetConfigWindow() override { return GetBox(); }

private:
    CPaintToolConfigBox m_box;
};

} // namespace paint
