#pragma once

// A paint frame for the tool benchmarks: one generated layer on a board the
// tools draw on, a view context without a view, an empty brush manager and
// a tool manager bound to the frame.
#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"

#include <cstdint>
#include <memory>

namespace test {

class CPaintBenchFrame : public paint::CPaintToolFrame
{
public:
    // The tools go before the editor: it must not keep one as current.
    ~CPaintBenchFrame() override { editor.SetCurrentTool(nullptr); }

    // One opaque layer whose red and green follow x and y, so no two
    // neighbours match and nothing can be skipped as unchanged.
    bool Make(int width, int height)
    {
        auto layer = std::make_unique<paint::CImageSurface>();
        if (!layer->CreateLayer(width, height))
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                layer->SetPixelAt(x, y,
                                  0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40);
        layer->SetName(L"Background");
        if (!document.InsertLayer(0, layer))
            return false;
        if (!editor.Attach(&document) || !board.GetPaper().Bind(&editor))
            return false;
        toolMgr.SetFrame(this);
        return true;
    }

    HWND GetFrameWindow() const override { return nullptr; }
    paint::CPaintEditor* GetEditor() override { return &editor; }
    paint::CPaintPaper* GetPaper() override { return &board.GetPaper(); }
    paint::CViewContext* GetViewContext() override { return &viewContext; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return &toolMgr; }
    paint::CBrushMgr* GetBrushMgr() override { return &brushes; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override {}
    bool IsFlatStyle() const override { return false; }

    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    paint::CPaintBoard board;
    paint::CBrushMgr brushes;
    paint::CViewContext viewContext;
    paint::CToolMgr toolMgr;
};

} // namespace test
