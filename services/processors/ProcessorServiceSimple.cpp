#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceSimple.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorSimple.h"
#include "services/processors/filters/ContourFilter.h"
#include "services/processors/filters/ConvolveFilter.h"
#include "services/processors/filters/InvertOpacityFilter.h"

#include <new>

namespace {

// 3 x 3 kernels, each divided by the sum of its entries so flat areas keep
// their colour.
constexpr int kBlurKernel[9] = {1, 2, 1, 2, 2, 2, 1, 2, 1};
constexpr int kSoftenKernel[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
constexpr int kSharpenKernel[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};

int Convolve(CImage* image, const int* kernel, int divisor)
{
    CConvolveFilter filter;
    return filter.Run(image, kernel, 3, divisor, 0, nullptr) ? 1 : 0;
}

} // namespace

int CProcessorServiceSimple::Apply(CImage* image)
{
    if (image == nullptr)
        return 0;
    switch (m_kind) {
    case CProcessorSimple::kGray:
        return image->ConvertToGray(8) ? 1 : 0;
    case CProcessorSimple::kNegative:
        return image->Negative() ? 1 : 0;
    case CProcessorSimple::kBlur:
        return Convolve(image, kBlurKernel, 14);
    case CProcessorSimple::kSoften:
        return Convolve(image, kSoftenKernel, 16);
    case CProcessorSimple::kSharpen:
        return Convolve(image, kSharpenKernel, 7);
    case CProcessorSimple::kContour: {
        CContourFilter filter;
        return filter.Apply(image) ? 1 : 0;
    }
    case CProcessorSimple::kInvertOpacity: {
        CInvertOpacityFilter filter;
        return filter.Apply(image) ? 1 : 0;
    }
    default:
        return 0;
    }
}

IProcessorService* CProcessorServiceSimple::Clone()
{
    return new (std::nothrow) CProcessorServiceSimple(GetProcessor(), m_kind);
}
