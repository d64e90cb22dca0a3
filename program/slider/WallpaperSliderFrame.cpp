#include "base/core/Platform.h"

#include "program/slider/WallpaperSliderFrame.h"

namespace {

CWallpaperSliderFrame* g_frame = nullptr;

} // namespace

CWallpaperSliderFrame* SetWallpaperSliderFrame(CWallpaperSliderFrame* frame)
{
    CWallpaperSliderFrame* previous = g_frame;
    g_frame = frame;
    return previous;
}

CWallpaperSliderFrame* GetWallpaperSliderFrame()
{
    return g_frame;
}
