#pragma once
// Labels of the shape tools' option boxes ("Line Width: " is the pencil's
// too and lives in PaintFillResources.h). windres reads this header too, so
// it holds nothing but #defines.
#define IDS_PAINT_LABEL_FILL_MODE 77
#define IDS_PAINT_LABEL_ARROW_START 81
#define IDS_PAINT_LABEL_ARROW_END 82
#define IDS_PAINT_LABEL_ARROW_WIDTH 83
#define IDS_PAINT_LABEL_ARROW_LENGTH 84
#define IDS_PAINT_LABEL_POLYGON_TYPE 85
#define IDS_PAINT_LABEL_SIDES 86
#define IDS_PAINT_LABEL_INNER_RADIUS 87
#define IDS_PAINT_LABEL_SMOOTHING 101
#define IDS_PAINT_LABEL_CURVE_TYPE 114
#define IDS_PAINT_LABEL_ROUND_RADIUS 123
#define IDS_PAINT_LABEL_ARC_STYLE 144
