#include "base/core/Platform.h"

#include "services/processors/ProcessorSplitChannel.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceSplitChannel.h"
#include "services/processors/filters/SplitRGBAFilter.h"
#include "services/processors/options/SplitChannelOption.h"

#include <new>

IProcessorService* CProcessorSplitChannel::NewService()
{
    return new (std::nothrow) CProcessorServiceSplitChannel(this, CSplitChannelOption());
}

int CProcessorSplitChannel::ApplyOption(CImage* image, const CSplitChannelOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    CSplitRGBAFilter filter;
    filter.channel = option.GetChannel();
    filter.greyOutput = option.GetToGray() != 0;
    filter.alphaWeighted = option.m_premultiply != 0;
    return filter.Apply(image) ? 1 : 0;
}
