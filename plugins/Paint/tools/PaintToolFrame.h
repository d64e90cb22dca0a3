#pragma once

#include "base/core/Platform.h"

class CColorBox;

namespace paint {

class CBrushMgr;
class CImageService;
class CPaintEditor;
class CPaintPaper;
class CToolMgr;
class CViewContext;

// What the tools, their option boxes and the tool box need of the paint
// frame that owns them: the editor, the paper and view they work on, the
// colour box, the shared brush tips, and the frame's answer to a change of
// the current tool. The paint frame implements it; tests give the tools a
// frame of their own.
//
// Window thread only.
class CPaintToolFrame
{
public:
    virtual ~CPaintToolFrame() = default;

    virtual HWND GetFrameWindow() const = 0;
    virtual CPaintEditor* GetEditor() = 0;
    // Null while the frame shows no image.
    virtual CPaintPaper* GetPaper() = 0;
    virtual CViewContext* GetViewContext() = 0;
    // Null when the frame has no colour box.
    virtual CColorBox* GetColorBox() = 0;
    virtual CToolMgr* GetToolMgr() = 0;
    // The frame's brush tips, the standard set made on the first call.
    virtual CBrushMgr* GetBrushMgr() = 0;
    // Null when the frame has none (the viewers).
    virtual CImageService* GetImageService() = 0;
    // Makes the tool at that index of the tool manager current, through
    // the editor and the tool box; false when it cannot be activated.
    virtual bool SelectTool(int index) = 0;
    // The current tool changed: the frame rebuilds the option strip.
    virtual void OnToolChanged() = 0;
    // The flat look of the frame's bars.
    virtual bool IsFlatStyle() const = 0;

protected:
    CPaintToolFrame() = default;
    CPaintToolFrame(const CPaintToolFrame&) = default;
    CPaintToolFrame& operator=(const CPaintToolFrame&) = default;
};

} // namespace paint
