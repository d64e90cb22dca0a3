#pragma once

// A real paint document to run commands and the paper on: a new image of a
// given size whose layers hold known pixels, an editor attached to it and a
// paper bound to the editor (the top layer active, the work surface loaded).
// The paper records the repaint requests it gets, which do nothing until the
// canvas arrives. Helpers read a surface's or the whole document's state so
// tests compare before and after pixel for pixel.
//
// Window thread only, like the objects it holds.
#include "base/core/Platform.h"

#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/MemoryStream.h"
#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Layer `layer`'s pixel at (x, y): every channel varies, alpha runs through
// 0 and 255 and the values between, and no two layers agree.
inline uint32_t PaintPatternPixel(int layer, int x, int y)
{
    const uint32_t blue = uint32_t(x * 37 + layer * 61) & 0xFF;
    const uint32_t green = uint32_t(y * 53 + layer * 17) & 0xFF;
    const uint32_t red = uint32_t((x ^ y) * 29 + layer * 101) & 0xFF;
    const uint32_t alpha = uint32_t(x * 7 + y * 13 + layer * 41) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

inline void FillPaintPattern(paint::CSurface& surface, int layer)
{
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            surface.SetPixelAt(x, y, PaintPatternPixel(layer, x, y));
}

// The pixels of rect (clipped to nothing: pixels outside read as 0), rows
// top-down.
inline std::vector<uint32_t> ReadPaintPixels(const paint::CSurface& surface, const RECT& rect)
{
    std::vector<uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(surface.GetPixelAt(x, y));
    return pixels;
}

inline std::vector<uint32_t> ReadPaintPixels(const paint::CSurface& surface)
{
    return ReadPaintPixels(surface, surface.GetBounds());
}

// Everything a command may change about one layer.
struct PaintLayerState
{
    std::wstring name;
    int opacity = 0;
    bool visible = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool operator==(const PaintLayerState& other) const
    {
        return name == other.name && opacity == other.opacity && visible == other.visible &&
               width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const PaintLayerState& other) const { return !(*this == other); }
};

inline PaintLayerState ReadPaintLayerState(const paint::CImageSurface& layer)
{
    PaintLayerState state;
    state.name = layer.GetName();
    state.opacity = layer.GetOpacity();
    state.visible = layer.IsVisible();
    state.width = layer.GetWidth();
    state.height = layer.GetHeight();
    state.pixels = ReadPaintPixels(layer);
    return state;
}

inline std::vector<PaintLayerState> ReadPaintDocumentState(const paint::CPaintDocument& document)
{
    std::vector<PaintLayerState> layers;
    for (int i = 0; i < document.GetLayerCount(); ++i)
        layers.push_back(ReadPaintLayerState(*document.GetLayer(i)));
    return layers;
}

// What the history does between two runs: the command writes its state
// into a fresh stream (and frees it), then reads it back from the start.
inline bool PassCommandThroughStream(paint::CCommand& command)
{
    CLinkedMemoryStream stream(4096, 4096);
    if (!command.WriteData(&stream) || !stream.Seek(0, 0, nullptr))
        return false;
    return command.ReadData(&stream);
}

// The bytes a command's WriteData gives (empty when it fails).
inline std::vector<uint8_t> WrittenCommandBytes(paint::CCommand& command)
{
    CLinkedMemoryStream stream(4096, 4096);
    std::vector<uint8_t> bytes;
    if (!command.WriteData(&stream) || !stream.Seek(0, 0, nullptr))
        return bytes;
    bytes.resize(stream.GetSize());
    if (!bytes.empty() && !ReadExact(&stream, bytes.data(), static_cast<uint32_t>(bytes.size())))
        bytes.clear();
    return bytes;
}

// The command's ReadData on exactly these bytes, as a record handed back.
inline bool ReadCommandBytes(paint::CCommand& command, const std::vector<uint8_t>& bytes)
{
    CMemoryStream stream;
    if (!bytes.empty() && !WriteAll(&stream, bytes.data(), static_cast<uint32_t>(bytes.size())))
        return false;
    stream.Seek(0, 0, nullptr);
    return command.ReadData(&stream);
}

// A width x height image of layerCount layers (at least 1) in document,
// layer i filled with PaintPatternPixel(i, ...) and named "Layer i".
inline bool FillPaintDocument(paint::CPaintDocument& document, SIZE size, int layerCount)
{
    if (layerCount < 1 || !document.NewImage(size, 0xFF000000))
        return false;
    paint::CImageSurface* bottom = document.GetLayer(0);
    if (bottom == nullptr)
        return false;
    FillPaintPattern(*bottom, 0);
    for (int i = 1; i < layerCount; ++i) {
        auto layer = std::make_unique<paint::CImageSurface>();
        if (!layer->CreateLayer(size.cx, size.cy))
            return false;
        FillPaintPattern(*layer, i);
        layer->SetName(L"Layer " + std::to_wstring(i));
        if (!document.InsertLayer(i, layer))
            return false;
    }
    return true;
}

// A paper that records the repaint requests it gets.
class CRecordingPaintPaper : public paint::CPaintPaper
{
public:
    std::vector<RECT> recomposed;
    int recomposeAllCount = 0;
    int updateCount = 0;

    void RecomposeRect(const RECT& rect) override { recomposed.push_back(rect); }
    void RecomposeRects(const RECT* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            recomposed.push_back(rects[i]);
    }
    void RecomposeAll() override { ++recomposeAllCount; }
    void UpdateOverlays() override { ++updateCount; }
    void ClearRecords()
    {
        recomposed.clear();
        recomposeAllCount = 0;
        updateCount = 0;
    }
};

// Members in this order so that the paper lets go first, then the editor
// (its history deletes the commands), then the document.
class CPaintFixture
{
public:
    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    CRecordingPaintPaper paper;

    // A width x height image of layerCount layers (at least 1), layer i
    // filled with PaintPatternPixel(i, ...) and named "Layer i"; the editor
    // attached, the paper bound (the top layer active).
    bool Make(SIZE size, int layerCount)
    {
        if (!FillPaintDocument(document, size, layerCount))
            return false;
        if (!editor.Attach(&document) || !paper.Bind(&editor))
            return false;
        paper.ClearRecords();
        return true;
    }

    paint::CImageSurface* Layer(int index) const { return document.GetLayer(index); }
    std::vector<uint32_t> LayerPixels(int index) const
    {
        const paint::CImageSurface* layer = document.GetLayer(index);
        return layer != nullptr ? ReadPaintPixels(*layer) : std::vector<uint32_t>();
    }
    std::vector<uint32_t> WorkPixels() { return ReadPaintPixels(paper.GetWorkSurface()); }
    std::vector<PaintLayerState> State() const { return ReadPaintDocumentState(document); }
};

} // namespace test
