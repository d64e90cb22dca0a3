#pragma once

// Resource identifiers of the tools' names, icons and cursors (the resource compiler reads this header
// too, so it holds nothing but #defines).

// Display names of the tools, one per row of the tool table (ToolInfo.h):
// the name of row r is IDS_TOOL_NAME_FIRST + r.
#define IDS_TOOL_NAME_FIRST 1200
#define IDS_TOOL_NAME_RECTANGLE_SELECTION 1200
#define IDS_TOOL_NAME_ELLIPSE_SELECTION 1201
#define IDS_TOOL_NAME_LASSO_SELECTION 1202
#define IDS_TOOL_NAME_WAND_SELECTION 1203
#define IDS_TOOL_NAME_MOVE_SELECTION 1204
#define IDS_TOOL_NAME_SELECTION_MOVE 1205
#define IDS_TOOL_NAME_COLOR_PICKER 1206
#define IDS_TOOL_NAME_PENCIL 1207
#define IDS_TOOL_NAME_BRUSH 1208
#define IDS_TOOL_NAME_ERASER 1209
#define IDS_TOOL_NAME_FILL 1210
#define IDS_TOOL_NAME_CLONE_STAMP 1211
#define IDS_TOOL_NAME_IMAGE 1212
#define IDS_TOOL_NAME_TEXT 1213
#define IDS_TOOL_NAME_LINE 1214
#define IDS_TOOL_NAME_CURVE 1215
#define IDS_TOOL_NAME_RECTANGLE 1216
#define IDS_TOOL_NAME_ROUND_RECTANGLE 1217
#define IDS_TOOL_NAME_ELLIPSE 1218
#define IDS_TOOL_NAME_ARC 1219
#define IDS_TOOL_NAME_FREE_SHAPE 1220
#define IDS_TOOL_NAME_REGULAR_POLYGON 1221
#define IDS_TOOL_NAME_ARROW 1222
#define IDS_TOOL_NAME_GRADIENT 1223
#define IDS_TOOL_NAME_PERSPECTIVE 1224
#define IDS_TOOL_NAME_DRAG 1225
#define IDS_TOOL_NAME_ZOOM 1226

// The tools' 24 x 24 icons of the tool box (drawn by pictures/make_tool_pictures.py).
#define IDI_TOOL_RECTANGLE_SELECTION 132
#define IDI_TOOL_ELLIPSE_SELECTION 161
#define IDI_TOOL_LASSO_SELECTION 164
#define IDI_TOOL_WAND_SELECTION 166
#define IDI_TOOL_MOVE_SELECTION 162
#define IDI_TOOL_SELECTION_MOVE 133
#define IDI_TOOL_COLOR_PICKER 139
#define IDI_TOOL_PENCIL 129
#define IDI_TOOL_BRUSH 177
#define IDI_TOOL_ERASER 136
#define IDI_TOOL_FILL 143
#define IDI_TOOL_CLONE_STAMP 200
#define IDI_TOOL_IMAGE 147
#define IDI_TOOL_TEXT 148
#define IDI_TOOL_LINE 152
#define IDI_TOOL_CURVE 183
#define IDI_TOOL_RECTANGLE 154
#define IDI_TOOL_ROUND_RECTANGLE 149
#define IDI_TOOL_ELLIPSE 150
#define IDI_TOOL_ARC 194
#define IDI_TOOL_FREE_SHAPE 163
#define IDI_TOOL_REGULAR_POLYGON 165
#define IDI_TOOL_ARROW 157
#define IDI_TOOL_GRADIENT 144
#define IDI_TOOL_PERSPECTIVE 191
#define IDI_TOOL_DRAG 142
#define IDI_TOOL_ZOOM 176

// The tools' 32 x 32 pointers over the image. Cursor and icon numbers share
// values (147 to 150) without clashing: they are resources of other types.
#define IDC_TOOL_CROSSHAIR 131
#define IDC_TOOL_PENCIL 130
#define IDC_TOOL_MOVE 134
#define IDC_TOOL_ERASER 137
#define IDC_TOOL_COLOR_PICKER 140
// The drag tool at rest, and the shape, selection and move tools over a
// control point.
#define IDC_TOOL_OPEN_HAND 141
#define IDC_TOOL_GRADIENT 145
#define IDC_TOOL_FILL 146
#define IDC_TOOL_MAGIC_WAND 147
#define IDC_TOOL_MOVE_SELECTION 148
// The drag tool while it drags.
#define IDC_TOOL_CLOSED_HAND 149
#define IDC_TOOL_ZOOM 150
#define IDC_TOOL_ZOOM_IN 151
#define IDC_TOOL_ZOOM_OUT 152
