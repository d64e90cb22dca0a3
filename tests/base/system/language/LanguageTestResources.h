#pragma once

// Resource identifiers shared by the language test program, its language
// libraries and their resource scripts (windres reads this header too, so it
// holds nothing but #defines).

// The display name of each language, as the program's own record names it.
#define IDS_LANGUAGE_NAME 1104
#define IDS_GREETING 1105

// Block 13 (identifiers 192 to 207): the neutral table has both strings, the
// English table only the first.
#define IDS_NEUTRAL_AND_ENGLISH 200
#define IDS_NEUTRAL_ONLY_SLOT 201
// A block that only the neutral table has.
#define IDS_NEUTRAL_ONLY_BLOCK 768
// The sixteenth and last string of block 260, ending exactly at the block's end.
#define IDS_LAST_IN_BLOCK 4159

// String table blocks written as raw data, damaged on purpose (English).
// Block 257: one string whose length (5) runs past the 4-byte block.
#define IDS_DAMAGED_LENGTH_FIRST 4096
// Block 258: slot 0 empty, slot 1 "B", slot 2 claims 3 characters and has
// none, slot 3 lies past the end.
#define IDS_DAMAGED_BLOCK_BASE 4112
// Block 259: 3 bytes, a length of 1 and half a character.
#define IDS_DAMAGED_ODD_SIZE 4128

#define IDM_MAIN 300
#define IDM_OPEN 301

#define IDD_ABOUT 400

#define IDB_DATA 500
#define IDB_EMPTY 501
