#pragma once
// Labels of the pencil's, the fill tool's and the magic wand's option boxes.
// "Line Width: " is also the shape boxes' label: they include this header.
// windres reads this header too, so it holds nothing but #defines.
#define IDS_PAINT_LABEL_LINE_WIDTH 76
#define IDS_PAINT_LABEL_TOLERANCE 79
