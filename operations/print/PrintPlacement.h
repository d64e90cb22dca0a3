#pragma once

#include "base/core/Platform.h"

class CPrintOption;
class CRelativePosition;
class IImage;

// Placing one image on a printed page (and in the print preview): the
// printable area inside the margins, the image at smart size (as large as it
// shows on the screen, shrunk to fit) or at a custom size in inches or
// centimetres, aligned in the area. Device sizes are logical units of the
// device context, which in the default mapping mode are pixels.
//
// Every question to a device and to the user's locale goes through
// CDeviceMetrics, so tests give a page size, a resolution and a measurement
// system without a printer. Threading: any thread; the installed table is
// process-wide and swapped only while no placement runs.
struct CDeviceMetrics
{
    // GetDeviceCaps of a printer or screen context.
    int(WINAPI* getDeviceCaps)(HDC dc, int index) = nullptr;
    // The resolution of the screen: LOGPIXELSX and LOGPIXELSY of its context.
    bool (*getScreenDpi)(int* x, int* y) = nullptr;
    // True when the user's locale measures in metric units (LOCALE_IMEASURE
    // answers "0").
    bool (*isMetricLocale)() = nullptr;
};
const CDeviceMetrics& GetSystemDeviceMetrics();
const CDeviceMetrics& GetDeviceMetrics();
// Installs a table (null puts the system's back); answers the previous one.
// A table with an empty entry takes the system's answer for that entry.
const CDeviceMetrics* SetDeviceMetrics(const CDeviceMetrics* metrics);

// Finds the printable area and prints the image in it; 1.
int PrintImagePage(HDC dc, IImage* image, const CPrintOption* option);
// The page (HORZRES x VERTRES) less the option's margins; never inverted:
// margins larger than the page leave an empty area at the left and top
// margins.
void GetPrintableArea(HDC dc, RECT& area, const CPrintOption* option);
// The rectangle less the position's four offsets in device units.
void ApplyPositionOffsets(HDC dc, const RECT& rect, RECT& out, const CRelativePosition* position);
// Computes the placement and draws, matching the printer's colours when the
// settings ask for it; 1.
int PrintImageInArea(HDC dc, const RECT& area, IImage* image, const CPrintOption* option);
// The same with the colour matching given; 1.
int PrintImageInArea(HDC dc, const RECT& area, IImage* image, const CPrintOption* option, bool colorManaged);
// Where the image goes (dest) and which part of it (source; empty for the
// whole image).
void ComputePrintPlacement(HDC dc, const RECT& area, SIZE imageSize, RECT& dest, RECT& source,
                           const CPrintOption* option);
// Moves a rectangle that starts at the area's top-left corner to the
// position's alignment; centred without a position.
void AlignRectInArea(const RECT& area, RECT& rect, const CRelativePosition* position);
// The size at the rectangle's top-left corner, shrunk with its aspect kept
// when it does not fit; empty for a size with a zero or negative side.
void FitSizeInRect(const RECT& rect, SIZE size, RECT& out);
// The largest rectangle of the ratio (width / height) centred in the size;
// empty for a ratio or size that is not positive.
void GetCenteredAspectRect(double ratio, SIZE size, RECT& out);

// Logical pixels per inch of the device.
POINT GetDeviceDpi(HDC dc);
// The device's resolution divided by the screen's.
void GetDpiScale(HDC dc, double& x, double& y);
// Truncated products of the inches with the resolution.
SIZE InchesToDeviceUnits(HDC dc, float width, float height);
// Margins in the locale's units (1/100 mm or 1/1000 inch) to device units.
void MarginsToDeviceUnits(HDC dc, const RECT& margins, RECT& out);
struct CSizeF
{
    float width = 0.0f;
    float height = 0.0f;
};
CSizeF CentimetersToInches(CSizeF size);
CSizeF InchesToCentimeters(CSizeF size);

// Columns and rows of the images-per-page layouts (1 gives 2 images, 2 gives
// 4, ... 5 gives 32, any other 1); orientation 1 is portrait.
void GetImagesPerPageGrid(int layout, int orientation, int& columns, int& rows);
// The images on a page of the layout.
int GetImagesPerPage(int layout);
// The default printer's device mode block (a DEVMODEW owned by the printer
// manager), turned to landscape when the image is wider than high,
// else portrait; null without a printer.
HGLOBAL GetPrintDevModeForSize(SIZE imageSize);
