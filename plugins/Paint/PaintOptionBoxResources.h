#pragma once

// Resource identifiers of the option boxes' labels (the resource compiler reads this header
// too, so it holds nothing but #defines).

// The labels drawn left of the common options of the painting tools.
#define IDS_PAINT_LABEL_SELECTION_MODE 78
#define IDS_PAINT_LABEL_DRAW_MODE 108
#define IDS_PAINT_LABEL_OPERATION 150
