#pragma once
// Labels of the free-hand tools' option box (brush, eraser, clone stamp).
// windres reads this header too, so it holds nothing but #defines.
#define IDS_PAINT_LABEL_BRUSH 99
#define IDS_PAINT_LABEL_SPACING 124
#define IDS_PAINT_LABEL_PRESSURE 125
