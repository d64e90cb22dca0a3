#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceArray.h"

#include <cstdint>

class CImage;

// What a batch job does to every image before writing it: resize, rotate,
// flip, change the bit depth, then a chain of processors. The batch options
// embed one, the transformation dialog edits it and the batch implementers
// apply it; the processor chain is run by the implementers themselves.
//
// The two flip fields keep the meaning their stored values always had:
// "flip vertical" mirrors the image left to right and "flip horizontal"
// reverses the row order. Stored batch options and the dialog's check boxes
// rely on that, so the names are not swapped to match the pictures.
//
// A plain value; no thread affinity beyond that of its processors.
class CTransformationSetting
{
public:
    CTransformationSetting() = default;
    CTransformationSetting(const CTransformationSetting& other);
    CTransformationSetting& operator=(const CTransformationSetting& other);
    virtual ~CTransformationSetting() = default;

    int GetResizeByPixels() const { return m_resizeByPixels; }
    void SetResizeByPixels(int value) { m_resizeByPixels = value; }
    int GetPercent() const { return m_percent; }
    void SetPercent(int value) { m_percent = value; }
    int GetWidth() const { return m_width; }
    void SetWidth(int value) { m_width = value; }
    int GetHeight() const { return m_height; }
    void SetHeight(int value) { m_height = value; }
    int GetEnlarge() const { return m_enlarge; }
    void SetEnlarge(int value) { m_enlarge = value; }
    int GetKeepAspect() const { return m_keepAspect; }
    void SetKeepAspect(int value) { m_keepAspect = value; }
    // Degrees clockwise: 0, 90 (right), 180 or 270 (left).
    int GetRotation() const { return m_rotation; }
    void SetRotation(int value) { m_rotation = value; }
    // Applied as a left-right mirror (see above).
    int GetFlipVertical() const { return m_flipVertical; }
    void SetFlipVertical(int value) { m_flipVertical = value; }
    // Applied as an upside-down flip (see above).
    int GetFlipHorizontal() const { return m_flipHorizontal; }
    void SetFlipHorizontal(int value) { m_flipHorizontal = value; }
    // 0 keeps the depth; else 1, 4, 8, 24 or 32.
    int GetBitDepth() const { return m_bitDepth; }
    void SetBitDepth(int value) { m_bitDepth = value; }

    bool HasTransformation() const;
    bool HasProcessors() const { return processors.GetCount() > 0; }
    // False: the batch jobs skip the transformation step.
    bool IsActive() const { return HasTransformation() || HasProcessors(); }

    // The target of a percentage resize: percent × side / 100 for each side,
    // in 64 bits so a large percentage cannot wrap. kResultUnknownValue for
    // a percent below 1 or a side below 1, kResultTooLarge for a target the
    // image library cannot hold (bits: the depth the result will have).
    static int ComputePercentTarget(int percent, int width, int height, uint32_t bits, SIZE& target);

    // Resize, rotate, flip and change the depth of image, in that order,
    // stopping at the first failing step (0 or a negative result code; the
    // image may then hold the steps done before). Processors are not run.
    int Apply(CImage& image) const;

    CProcessorServiceArray processors;

private:
    int ApplyResize(CImage& image) const;
    int ApplyBitDepth(CImage& image) const;

    int m_resizeByPixels = 0;
    int m_percent = 100;
    int m_width = 0;
    int m_height = 0;
    int m_enlarge = 1;
    int m_keepAspect = 1;
    int m_rotation = 0;
    int m_flipVertical = 0;
    int m_flipHorizontal = 0;
    int m_bitDepth = 0;
};
