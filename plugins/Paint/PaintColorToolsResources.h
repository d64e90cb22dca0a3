#pragma once
// Labels of the gradient tool's and the colour picker's option boxes.
// windres reads this header too, so it holds nothing but #defines.
#define IDS_PAINT_LABEL_GRADIENT_TYPE 80
#define IDS_PAINT_LABEL_PICKING_MODE 137
