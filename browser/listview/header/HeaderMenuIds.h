#pragma once

// The menu resources of the details header; the resource script includes
// this, so the ids stay plain macros.
#define IDR_DETAIL_HEADER_MENU 350
