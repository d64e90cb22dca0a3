#pragma once

// The List service's picture (its source provider's icon).
#define IDI_LIST_SERVICE 225
