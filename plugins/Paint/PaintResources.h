#pragma once

// String identifiers of the paint library's string tables (the resource
// compiler reads this header too, so it holds nothing but #defines).

// "English" in the English table: each table names its own language.
#define IDS_PAINT_LANGUAGE_NAME 33
#define IDS_PAINT_SERVICE_NAME 27
#define IDS_PAINT_SERVICE_DESCRIPTION 28
// Default layer names: "Layer" and a number, "Background" for the bottom one.
#define IDS_PAINT_LAYER_NAME 68
#define IDS_PAINT_BACKGROUND_NAME 69

#define IDI_PAINT 1
